#include "tests/engine/LockCounter.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

namespace {

// Constant-initialised, so that locks taken before the program's own initialisation find them.
std::atomic<int> gCounting{0};
std::atomic<int64_t> gLocks{0};

using LockFunction = int (*)(pthread_mutex_t*);
std::atomic<LockFunction> gNextLock{nullptr};

} // namespace

// Takes the place of the C library's function for the whole test program and forwards to the
// next definition (a sanitizer's, then the library's), looked up at the first call. The lookup
// takes the dynamic loader's own lock, which does not come back here.
extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
    if (gCounting.load(std::memory_order_relaxed) > 0)
        gLocks.fetch_add(1, std::memory_order_relaxed);
    LockFunction next = gNextLock.load(std::memory_order_acquire);
    if (next == nullptr) {
        next = reinterpret_cast<LockFunction>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        gNextLock.store(next, std::memory_order_release);
    }
    return next(mutex);
}

namespace y5test {

LockCounter::LockCounter() {
    gLocks = 0;
    ++gCounting;
}
LockCounter::~LockCounter() {
    --gCounting;
}
int64_t LockCounter::Count() const {
    return gLocks.load();
}

} // namespace y5test
