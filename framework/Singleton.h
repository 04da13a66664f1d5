// The instance pointer and reference count of a process-wide object shared by all plug-in
// instances. The owner creates, counts and deletes the instance; this base only holds the two.
// Creation and release run on the host's main thread (or under the UI lock), never concurrently.
#pragma once

#include <cstdint>

template <typename T> class CJelSingleton {
public:
    static T* GetInstance() { return instance_; }
    static int32_t GetReferenceCount() { return count_; }

protected:
    static inline T* instance_ = nullptr;
    static inline int32_t count_ = 0;
};
