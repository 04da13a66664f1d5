// Base of the editor's shared resource manager: one instance per process, created by the first
// plug-in instance and deleted after the last (the plug-in object holds the count), holding the
// bitmap sets that every editor of the process shares. Creation, loading, counting and release run
// under the global UI lock.
#pragma once

#include <cstdint>
#include <new>

#include "framework/Locks.h"

template <typename T> class CQRVResourceManager {
public:
    CQRVResourceManager() = default;
    virtual ~CQRVResourceManager() { ReleaseMainSet(); }

    CQRVResourceManager(const CQRVResourceManager&) = delete;
    CQRVResourceManager& operator=(const CQRVResourceManager&) = delete;

    // Each name table: the first name, with the count and the stride between names in bytes.
    virtual const char* GetMainBitmapNames(int64_t* count, int64_t* stride) = 0;
    virtual const char* GetCardBitmapNames(int64_t* count, int64_t* stride) = 0;
    virtual const char* GetAboutBitmapNames(int64_t* count, int64_t* stride) = 0;
    virtual int64_t GetMainLoadBufferSize() { return 0; }
    virtual int64_t GetCardLoadBufferSize() { return 0; }
    virtual int64_t GetAboutLoadBufferSize() { return 0; }

    // Loads the main set in table order, counting each load; a single missing bitmap is no failure.
    // False only when the set's storage cannot be made.
    bool LoadAll() {
        CJelUiLock lock;
        int64_t count = 0, stride = 0;
        const char* names = GetMainBitmapNames(&count, &stride);
        if (count < 0 || (count > 0 && (!names || stride <= 0)))
            return false;
        ReleaseMainSet();
        mainSet_ = new (std::nothrow) BitmapSlot[static_cast<size_t>(count) + 1];
        if (!mainSet_)
            return false;
        mainCount_ = count;
        for (int64_t i = 0; i < count; ++i) {
            mainSet_[i].name = names + i * stride;
            ++mainLoaded_;
        }
        return true;
    }

    // Releases the loaded entries from the last to the first, then the set itself.
    void UnloadAll() {
        CJelUiLock lock;
        ReleaseMainSet();
    }

    int64_t GetMainLoadedCount() const { return mainLoaded_; }
    // The name an id of the main set stands for; null when the id is not loaded.
    const char* GetMainBitmapName(int64_t id) const {
        return id >= 0 && id < mainLoaded_ ? mainSet_[id].name : nullptr;
    }

    // The process-wide instance and its reference count (kept by the plug-in objects).
    static T* GetInstance() { return instance_; }
    static int64_t GetReferenceCount() { return count_; }
    static void SetInstance(T* instance) { instance_ = instance; }
    static void SetReferenceCount(int64_t count) { count_ = count; }

private:
    // One entry of a set. The entries record the name they stand for; the bitmap itself is decoded
    // by the bitmap loader.
    struct BitmapSlot {
        const char* name = nullptr;
    };

    void ReleaseMainSet() {
        while (mainLoaded_ > 0)
            mainSet_[--mainLoaded_] = BitmapSlot{};
        delete[] mainSet_;
        mainSet_ = nullptr;
        mainCount_ = 0;
    }

    int64_t mainLoaded_ = 0;
    int64_t mainCount_ = 0;
    BitmapSlot* mainSet_ = nullptr;

    static inline T* instance_ = nullptr;
    static inline int64_t count_ = 0;
};
