#include "framework/Locks.h"

#include <array>
#include <cstring>
#include <new>

namespace {

// What the calling thread holds of the guards and the UI lock, and the calls out that wait for it
// to let go of them. Fixed storage, so that the audio thread, which holds the host lock for a
// block and may raise an automation value or a display update in it, allocates nothing.
struct ThreadLocks {
    static constexpr size_t kWaiting = 512;
    int held = 0;
    bool running = false; // the waiting calls are being made
    size_t first = 0;
    size_t count = 0;
    std::array<y5::OutsideLocksCall, kWaiting> waiting;
};

thread_local ThreadLocks tLocks;

y5::OutsideLocksCall& Waiting(size_t n) {
    return tLocks.waiting[(tLocks.first + n) % ThreadLocks::kWaiting];
}

// Makes the waiting calls, oldest first. A call may take and let go of locks itself: the calls it
// makes meanwhile wait their turn behind the others rather than run inside it.
void RunWaitingCalls() {
    ThreadLocks& t = tLocks;
    if (t.running)
        return;
    t.running = true;
    while (t.count > 0 && t.held == 0) {
        const y5::OutsideLocksCall call = Waiting(0);
        t.first = (t.first + 1) % ThreadLocks::kWaiting;
        --t.count;
        call.run(call);
    }
    t.running = false;
}

void TakeLock() {
    ++tLocks.held;
}

void LetGoOfLock() {
    if (--tLocks.held == 0 && tLocks.count > 0)
        RunWaitingCalls();
}

int InitRecursive(pthread_mutex_t* m) {
    pthread_mutexattr_t attr;
    int rc = pthread_mutexattr_init(&attr);
    if (rc != 0)
        return rc;
    rc = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    if (rc == 0)
        rc = pthread_mutex_init(m, &attr);
    pthread_mutexattr_destroy(&attr);
    return rc;
}

// The UI lock lives in static storage and is never destroyed: plug-in objects that a host never
// closes may still release shared resources while the process runs its exit handlers, and the
// lock must outlive every such use.
CJelCriticalSection& UiCriticalSection() {
    alignas(CJelCriticalSection) static unsigned char storage[sizeof(CJelCriticalSection)];
    static CJelCriticalSection* section = new (storage) CJelCriticalSection();
    return *section;
}

} // namespace

CJelMutex::CJelMutex() {
    std::memset(&mutex_, 0, sizeof(mutex_));
}

bool CJelMutex::Create() {
    if (created_)
        return true;
    created_ = InitRecursive(&mutex_) == 0;
    return created_;
}

bool CJelMutex::Destroy() {
    if (!created_)
        return false;
    if (pthread_mutex_destroy(&mutex_) != 0)
        return false;
    created_ = false;
    return true;
}

bool CJelMutex::Lock() {
    return created_ && pthread_mutex_lock(&mutex_) == 0;
}

bool CJelMutex::Unlock() {
    return created_ && pthread_mutex_unlock(&mutex_) == 0;
}

CJelCriticalSection::CJelCriticalSection() {
    int rc = InitRecursive(&mutex_);
    if (rc != 0)
        throw rc;
}

CJelCriticalSection::~CJelCriticalSection() {
    pthread_mutex_destroy(&mutex_);
}

int CJelCriticalSection::Enter() {
    return pthread_mutex_lock(&mutex_);
}

int CJelCriticalSection::Leave() {
    return pthread_mutex_unlock(&mutex_);
}

CJelUiLock::CJelUiLock() {
    UiCriticalSection().Enter();
    TakeLock();
}

CJelUiLock::~CJelUiLock() {
    UiCriticalSection().Leave();
    LetGoOfLock();
}

CJelGuard::CJelGuard() {
    int rc = pthread_mutex_init(&mutex_, nullptr);
    if (rc != 0)
        throw rc;
    rc = pthread_cond_init(&turn_, nullptr);
    if (rc != 0) {
        pthread_mutex_destroy(&mutex_);
        throw rc;
    }
}

CJelGuard::~CJelGuard() {
    pthread_cond_destroy(&turn_);
    pthread_mutex_destroy(&mutex_);
}

bool CJelGuard::HeldByCaller() const {
    // Only the owning thread can see itself as owner, so this read cannot race with a change
    // that matters to it.
    return owned_.load(std::memory_order_acquire) &&
           pthread_equal(owner_.load(std::memory_order_relaxed), pthread_self());
}

bool CJelGuard::Lock() {
    if (HeldByCaller())
        return false;
    int rc = pthread_mutex_lock(&mutex_);
    if (rc != 0)
        throw rc;
    // A ticket each, served in order: a plain mutex lets the thread that just let go take it
    // again before a waiting one wakes.
    const uint64_t ticket = nextTicket_++;
    while (ticket != servedTicket_)
        pthread_cond_wait(&turn_, &mutex_);
    pthread_mutex_unlock(&mutex_);
    owner_.store(pthread_self(), std::memory_order_relaxed);
    owned_.store(true, std::memory_order_release);
    TakeLock();
    return true;
}

CJelGuard::Try CJelGuard::TryLock() {
    if (HeldByCaller())
        return Try::kHeld;
    int rc = pthread_mutex_lock(&mutex_);
    if (rc != 0)
        throw rc;
    // Free only when every ticket given out has been served: a waiting thread keeps its turn.
    const bool free = nextTicket_ == servedTicket_ && !owned_.load(std::memory_order_relaxed);
    if (free)
        ++nextTicket_;
    pthread_mutex_unlock(&mutex_);
    if (!free)
        return Try::kBusy;
    owner_.store(pthread_self(), std::memory_order_relaxed);
    owned_.store(true, std::memory_order_release);
    TakeLock();
    return Try::kTaken;
}

void CJelGuard::Unlock() {
    if (!HeldByCaller())
        return;
    if (releaseHook_)
        releaseHook_(hookContext_);
    owned_.store(false, std::memory_order_release);
    pthread_mutex_lock(&mutex_);
    ++servedTicket_;
    pthread_cond_broadcast(&turn_);
    pthread_mutex_unlock(&mutex_);
    LetGoOfLock();
}

namespace y5 {

void RunOutsideLocks(const OutsideLocksCall& call) {
    ThreadLocks& t = tLocks;
    if (t.held == 0 && !t.running) {
        call.run(call);
        return;
    }
    if (t.count == ThreadLocks::kWaiting) {
        // Full: the newest waiting call of the same kind takes the values of this one; any other
        // is dropped (a thread makes a few between two releases of its locks).
        for (size_t n = t.count; call.foldable && n-- > 0;) {
            OutsideLocksCall& earlier = Waiting(n);
            if (earlier.run == call.run && earlier.target == call.target && earlier.opcode == call.opcode &&
                earlier.index == call.index) {
                earlier = call;
                return;
            }
        }
        return;
    }
    // Made while the waiting calls run, it waits its turn in their loop.
    Waiting(t.count++) = call;
}

bool HoldsLocks() {
    return tLocks.held > 0;
}

} // namespace y5
