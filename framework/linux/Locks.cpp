#include "framework/Locks.h"

#include <cstring>
#include <new>

namespace {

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
}

CJelUiLock::~CJelUiLock() {
    UiCriticalSection().Leave();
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
    return Try::kTaken;
}

void CJelGuard::Unlock() {
    if (!HeldByCaller())
        return;
    owned_.store(false, std::memory_order_release);
    pthread_mutex_lock(&mutex_);
    ++servedTicket_;
    pthread_cond_broadcast(&turn_);
    pthread_mutex_unlock(&mutex_);
}
