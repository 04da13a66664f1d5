#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/Locks.h"

namespace {

// True when another thread can take the guard within a short wait.
bool OtherThreadCanLock(CJelGuard& guard) {
    std::atomic<bool> locked{false};
    std::thread other([&] {
        if (guard.Lock()) {
            locked = true;
            guard.Unlock();
        }
    });
    for (int i = 0; i < 200 && !locked; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool result = locked;
    if (!result)
        guard.Unlock(); // let the other thread finish
    other.join();
    return result;
}

TEST(CJelGuard, NestedLockOnOneThreadIsReportedAndNeedsOnlyTheOuterUnlock) {
    CJelGuard guard;
    ASSERT_TRUE(guard.Lock());
    EXPECT_FALSE(guard.Lock()); // already held: no second hold to release
    guard.Unlock();
    EXPECT_TRUE(OtherThreadCanLock(guard));
}

TEST(CJelGuard, UnlockFromAnotherThreadChangesNothing) {
    CJelGuard guard;
    ASSERT_TRUE(guard.Lock());
    std::thread([&] { guard.Unlock(); }).join();
    EXPECT_FALSE(guard.Lock()); // still ours
    std::atomic<bool> otherGotIt{false};
    std::thread other([&] {
        if (guard.Lock()) {
            otherGotIt = true;
            guard.Unlock();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(otherGotIt);
    guard.Unlock();
    other.join();
    EXPECT_TRUE(otherGotIt);
}

// A thread that takes the guard again and again (a host loading programs as fast as it can) lets
// a waiting thread (the render) in after at most the hold in progress and the one it asked for
// before it.
TEST(CJelGuard, AWaitingThreadGetsItsTurnAgainstOneThatKeepsRetakingIt) {
    CJelGuard guard;
    std::atomic<bool> stop{false};
    std::atomic<int> holds{0};
    std::thread busy([&] {
        while (!stop) {
            if (guard.Lock()) {
                holds.fetch_add(1);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                guard.Unlock();
            }
        }
    });
    while (holds.load() < 3)
        std::this_thread::yield();
    for (int round = 0; round < 20; ++round) {
        const int before = holds.load();
        ASSERT_TRUE(guard.Lock());
        EXPECT_LE(holds.load() - before, 2);
        guard.Unlock();
    }
    stop = true;
    busy.join();
}

TEST(y5GuardScope, ReleasesOnlyWhatItTook) {
    CJelGuard guard;
    {
        y5::GuardScope outer(guard);
        { y5::GuardScope inner(guard); }
        EXPECT_FALSE(guard.Lock()); // the inner scope did not release the outer hold
    }
    EXPECT_TRUE(OtherThreadCanLock(guard));
}

TEST(CJelUiLock, NestsOnOneThreadAndExcludesOthers) {
    std::atomic<bool> otherEntered{false};
    std::thread other;
    {
        CJelUiLock outer;
        { CJelUiLock inner; }
        other = std::thread([&] {
            CJelUiLock lock;
            otherEntered = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(otherEntered);
    }
    other.join();
    EXPECT_TRUE(otherEntered);
}

TEST(CJelMutex, WorksOnlyBetweenCreateAndDestroy) {
    CJelMutex mutex;
    EXPECT_FALSE(mutex.Lock());
    ASSERT_TRUE(mutex.Create());
    EXPECT_TRUE(mutex.Lock());
    EXPECT_TRUE(mutex.Lock()); // recursive
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(mutex.Destroy());
    EXPECT_FALSE(mutex.Lock());
}

} // namespace
