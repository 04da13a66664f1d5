// The four locks of the program. CJelMutex guards the shared compression stream, CJelCriticalSection
// is a plain recursive mutex, CJelUiLock holds the one process-wide UI lock for a scope, and
// CJelGuard is the host lock around the sound engine, taken on both the audio and the main thread
// (and, as a second instance, the host object's state lock, which the audio thread only tries).
// Calls out to the plug-in host wait until the calling thread holds no guard and not the UI lock
// (y5::RunOutsideLocks).
#pragma once

#include <atomic>
#include <cstdint>
#include <pthread.h>

// A recursive mutex that exists only between Create and Destroy. Lock before Create is not valid.
class CJelMutex {
public:
    CJelMutex();
    virtual ~CJelMutex() {}

    CJelMutex(const CJelMutex&) = delete;
    CJelMutex& operator=(const CJelMutex&) = delete;

    bool Create();
    bool Destroy();
    bool Lock(); // the same thread may lock again; each Lock needs its Unlock
    bool Unlock();

private:
    pthread_mutex_t mutex_;
    bool created_ = false;
};

// A recursive mutex for the object's lifetime. Enter and Leave return the platform result (0 = done).
class CJelCriticalSection {
public:
    CJelCriticalSection();
    virtual ~CJelCriticalSection();

    CJelCriticalSection(const CJelCriticalSection&) = delete;
    CJelCriticalSection& operator=(const CJelCriticalSection&) = delete;

    int Enter();
    int Leave();

private:
    pthread_mutex_t mutex_;
};

// Holds the process-wide UI lock from construction to destruction. The lock is recursive, so scopes
// nest on one thread. It serialises the GUI work of every plug-in instance and is never taken on
// the audio thread.
class CJelUiLock {
public:
    CJelUiLock();
    virtual ~CJelUiLock();

    CJelUiLock(const CJelUiLock&) = delete;
    CJelUiLock& operator=(const CJelUiLock&) = delete;
};

// The host lock. Lock returns false without doing anything when the calling thread already owns it,
// so that nested callers on one thread neither block nor release early: a caller unlocks only when
// its own Lock returned true. Errors of the underlying mutex other than that case throw the error
// code as an int. Threads get the lock in the order they asked for it: a thread that changes the
// state again and again cannot keep the render waiting for longer than the change in progress.
class CJelGuard {
public:
    CJelGuard();
    virtual ~CJelGuard();

    CJelGuard(const CJelGuard&) = delete;
    CJelGuard& operator=(const CJelGuard&) = delete;

    bool Lock();
    // Lock without waiting: kTaken when the guard was free and is now the caller's, kHeld when the
    // caller owns it already (nothing to unlock), kBusy when another thread holds it or waits
    // for it.
    enum class Try { kTaken, kHeld, kBusy };
    Try TryLock();
    void Unlock(); // does nothing unless the calling thread owns the guard
    bool HeldByCaller() const;
    // Called by the owning thread in Unlock, while it still holds the guard: the last thing done
    // under every hold, whoever held it. Set before the guard is shared between threads.
    void SetReleaseHook(void (*hook)(void* context), void* context) {
        releaseHook_ = hook;
        hookContext_ = context;
    }

private:
    pthread_mutex_t mutex_; // guards the two tickets
    pthread_cond_t turn_;   // signalled when the ticket served moves on
    uint64_t nextTicket_ = 0;
    uint64_t servedTicket_ = 0;
    std::atomic<pthread_t> owner_{};
    std::atomic<bool> owned_{false};
    void (*releaseHook_)(void*) = nullptr;
    void* hookContext_ = nullptr;
};

namespace y5 {

// A call out of the instrument to the plug-in host. The host's handler may take a lock of its own
// that its audio thread holds while that thread waits for one of ours, so such a call is never
// made while the calling thread holds a CJelGuard or the UI lock (RunOutsideLocks). Its values are
// copied; `run` makes the call.
struct OutsideLocksCall {
    void (*run)(const OutsideLocksCall& call) = nullptr;
    void* target = nullptr;
    int32_t opcode = 0;
    int32_t index = 0;
    intptr_t value = 0;
    float opt = 0.0f;
    // A call that may stand for an earlier one of the same run, target, opcode and index when too
    // many wait (an automation value, a display update): the earlier one then takes its values.
    bool foldable = false;
};

// Runs the call at once when the calling thread holds no guard and not the UI lock; otherwise it
// waits and runs on this thread as soon as the thread lets go of the last of them, after the calls
// that waited before it. A call made while waiting calls run waits its turn behind them.
void RunOutsideLocks(const OutsideLocksCall& call);
// Whether the calling thread holds a CJelGuard or the UI lock.
bool HoldsLocks();

// Takes a CJelGuard for a scope and releases it only when this scope took it: a nested scope on the
// thread that already holds the guard neither blocks nor releases early.
class GuardScope {
public:
    explicit GuardScope(CJelGuard& guard) : guard_(guard), locked_(guard.Lock()) {}
    ~GuardScope() { Release(); }
    // Lets go before the scope ends (what follows needs no lock); nothing when it took nothing.
    void Release() {
        if (locked_)
            guard_.Unlock();
        locked_ = false;
    }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    CJelGuard& guard_;
    bool locked_;
};

// Takes a CJelGuard for a scope only when no other thread holds it or waits for it: for the audio
// thread, which must not wait for what another thread does under the guard. Held() tells whether
// the caller holds the guard in the scope (taken here or already its own).
class TryGuardScope {
public:
    explicit TryGuardScope(CJelGuard& guard) : guard_(guard), result_(guard.TryLock()) {}
    ~TryGuardScope() {
        if (result_ == CJelGuard::Try::kTaken)
            guard_.Unlock();
    }
    bool Held() const { return result_ != CJelGuard::Try::kBusy; }
    TryGuardScope(const TryGuardScope&) = delete;
    TryGuardScope& operator=(const TryGuardScope&) = delete;

private:
    CJelGuard& guard_;
    CJelGuard::Try result_;
};

} // namespace y5
