// Counts the mutex locks taken (pthread_mutex_lock, which std::mutex, std::recursive_mutex and
// the framework's locks use) while a counter is alive. The test program replaces the function
// (LockCounter.cpp) and forwards to the C library's own.
#pragma once

#include <cstdint>

namespace y5test {

class LockCounter {
public:
    LockCounter();
    ~LockCounter();
    int64_t Count() const;
};

} // namespace y5test
