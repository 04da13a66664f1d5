// The instance pointer and reference count of a process-wide object shared by all plug-in
// instances. The owner creates, counts and deletes the instance while it holds CountLock(): hosts
// make and close instances on any thread, several at once. Readers may take the pointer on any
// thread without the lock; it stays valid while their own instance holds a reference.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

template <typename T> class CJelSingleton {
public:
    static T* GetInstance() { return instance_.load(std::memory_order_acquire); }
    static int32_t GetReferenceCount() { return count_.load(std::memory_order_acquire); }

protected:
    static std::mutex& CountLock() { return countLock_; }

    static inline std::atomic<T*> instance_{nullptr};
    static inline std::atomic<int32_t> count_{0};

private:
    static inline std::mutex countLock_;
};
