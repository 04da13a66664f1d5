// Base of the editor's shared resource manager: one instance per process, created by the first
// plug-in instance and deleted after the last (the plug-in object holds the count), holding the
// bitmap sets that every editor of the process shares. Creation, loading, counting and release run
// under the global UI lock.
//
// Three sets: the main set, loaded once per process with the manager and addressed by BitmapId;
// the card and About sets, loaded by the layers that show them. Two editors may show a card or
// About layer at the same time, so those sets count their users: the first user loads the set and
// the last one unloads it.
//
// Loading a set decodes nothing: each bitmap is decoded the first time a reader takes it by id (to
// draw it or to ask its size), under the UI lock, or ahead of that on background threads for a
// screen about to be drawn, and stays decoded, shared by every editor, until its set is unloaded
// or a screen that no longer shows it releases it. A host's scan, or a session whose editors stay
// closed, decodes no PNG.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapSet.h"
#include "framework/Locks.h"

template <typename T> class CQRVResourceManager {
public:
    CQRVResourceManager() = default;
    virtual ~CQRVResourceManager() {
        CJelUiLock lock;
        aboutSet_.Unload();
        cardSet_.Unload();
        mainSet_.Unload();
    }

    CQRVResourceManager(const CQRVResourceManager&) = delete;
    CQRVResourceManager& operator=(const CQRVResourceManager&) = delete;

    // Each name table: the first name, with the count and the stride between names in bytes.
    virtual const char* GetMainBitmapNames(int64_t* count, int64_t* stride) = 0;
    virtual const char* GetCardBitmapNames(int64_t* count, int64_t* stride) = 0;
    virtual const char* GetAboutBitmapNames(int64_t* count, int64_t* stride) = 0;
    virtual int64_t GetMainLoadBufferSize() { return 0; }
    virtual int64_t GetCardLoadBufferSize() { return 0; }
    virtual int64_t GetAboutLoadBufferSize() { return 0; }

    // Makes the main set's entries in table order; a missing or undecodable bitmap is no failure
    // (it stays empty once asked for). False only when the set's storage cannot be made.
    bool LoadAll() {
        CJelUiLock lock;
        int64_t count = 0, stride = 0;
        const char* names = GetMainBitmapNames(&count, &stride);
        return mainSet_.Load(names, count, stride);
    }

    // Releases the loaded entries from the last to the first, then the set itself.
    void UnloadAll() {
        CJelUiLock lock;
        mainSet_.Unload();
    }

    // The card layer's and the About layer's sets: each layer loads its set when it is made and
    // unloads it when it goes; the set stays loaded while any layer uses it.
    bool LoadCardSet() { return AddUser(cardSet_, &CQRVResourceManager::GetCardBitmapNames); }
    void UnloadCardSet() { RemoveUser(cardSet_); }
    bool LoadAboutSet() { return AddUser(aboutSet_, &CQRVResourceManager::GetAboutBitmapNames); }
    void UnloadAboutSet() { RemoveUser(aboutSet_); }

    // A bitmap of a set by index, decoded on the first call; null when the index is not loaded. An
    // entry whose file was missing or did not decode is an empty (0 x 0) bitmap, which draws
    // nothing. The pointer stays valid while the set is loaded.
    CJelBmp* GetMainBitmap(int64_t id) { return Decoded(mainSet_, id); }
    // Decodes those of ids not decoded yet side by side (BitmapSet::Decode), for a screen about to
    // draw them.
    void DecodeMainBitmaps(const int64_t* ids, int64_t count) {
        CJelUiLock lock;
        mainSet_.Decode(ids, count);
    }
    // Starts those decodes in the background and returns (BitmapSet::Prefetch): a reader that takes
    // one of them before it is done waits for it.
    void PrefetchMainBitmaps(const int64_t* ids, int64_t count) {
        CJelUiLock lock;
        mainSet_.Prefetch(ids, count);
    }
    // Frees the pixels of those of ids that are decoded (BitmapSet::Release): the next reader
    // decodes them again into the same bitmap, so a pointer taken before stays valid but draws
    // nothing until then.
    void ReleaseMainBitmaps(const int64_t* ids, int64_t count) {
        CJelUiLock lock;
        mainSet_.Release(ids, count);
    }
    CJelBmp* GetCardBitmap(int64_t index) { return Decoded(cardSet_, index); }
    CJelBmp* GetAboutBitmap(int64_t index) { return Decoded(aboutSet_, index); }
    // The size a main bitmap has or will have, read from its file's header while it is not decoded:
    // what a host may ask before any editor opens. False (0 x 0) when it cannot be read.
    bool GetMainBitmapSize(int64_t id, int32_t* width, int32_t* height) {
        CJelUiLock lock;
        return mainSet_.GetSize(id, width, height);
    }

    // What the three sets hold decoded: the number of bitmaps tried and the bytes of their pixels.
    int64_t GetDecodedCount() {
        CJelUiLock lock;
        return mainSet_.GetDecodedCount() + cardSet_.GetDecodedCount() + aboutSet_.GetDecodedCount();
    }
    int64_t GetDecodedBytes() {
        CJelUiLock lock;
        return mainSet_.GetDecodedBytes() + cardSet_.GetDecodedBytes() + aboutSet_.GetDecodedBytes();
    }

    int64_t GetMainLoadedCount() const { return mainSet_.GetLoadedCount(); }
    int64_t GetCardLoadedCount() const { return cardSet_.GetLoadedCount(); }
    int64_t GetAboutLoadedCount() const { return aboutSet_.GetLoadedCount(); }

    // The name an id of the main set stands for; null when the id is not loaded.
    const char* GetMainBitmapName(int64_t id) {
        int64_t count = 0, stride = 0;
        const char* names = GetMainBitmapNames(&count, &stride);
        return id >= 0 && id < mainSet_.GetLoadedCount() && id < count ? names + id * stride : nullptr;
    }

    // The process-wide instance and its reference count (kept by the plug-in objects).
    static T* GetInstance() { return instance_; }
    static int64_t GetReferenceCount() { return count_; }
    static void SetInstance(T* instance) { instance_ = instance; }
    static void SetReferenceCount(int64_t count) { count_ = count; }

private:
    using NameTable = const char* (CQRVResourceManager::*)(int64_t* count, int64_t* stride);

    bool AddUser(y5::BitmapSet& set, NameTable names) {
        CJelUiLock lock;
        int64_t count = 0, stride = 0;
        const char* first = (this->*names)(&count, &stride);
        return set.AddUser(first, count, stride);
    }
    void RemoveUser(y5::BitmapSet& set) {
        CJelUiLock lock;
        set.RemoveUser();
    }
    static CJelBmp* Decoded(y5::BitmapSet& set, int64_t index) {
        CJelUiLock lock;
        return set.Get(index);
    }

    y5::BitmapSet mainSet_;
    y5::BitmapSet cardSet_;
    y5::BitmapSet aboutSet_;

    static inline T* instance_ = nullptr;
    static inline int64_t count_ = 0;
};
