/*
 * Keeps one process-wide list of repeating timers and calls the due ones on the caller's thread,
 * between two pumps of platform events. The list owns its timers from installation to removal and
 * has no lock, so calls must not overlap across threads.
 */
#include "framework/EventLoop.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "framework/PlatformView.h"

namespace y5 {

struct JelTimer {
    double next;
    double interval;
    JelTimerProc proc;
    void* data;
};

namespace {

std::vector<JelTimer*>& Timers() {
    static std::vector<JelTimer*> timers;
    return timers;
}

bool Installed(JelTimer* timer) {
    auto& timers = Timers();
    return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

} // namespace

double JelNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

JelTimer* JelInstallTimer(double first, double interval, JelTimerProc proc, void* data, double now) {
    if (!proc || interval <= 0.0)
        return nullptr;
    auto* timer = new JelTimer{now + first, interval, proc, data};
    Timers().push_back(timer);
    return timer;
}

void JelRemoveTimer(JelTimer* timer) {
    auto& timers = Timers();
    auto it = std::find(timers.begin(), timers.end(), timer);
    if (it == timers.end())
        return;
    timers.erase(it);
    delete timer;
    if (timers.empty())
        timers.shrink_to_fit();
}

void JelFireDueTimers(double now) {
    // A copy: a timer's procedure may install or remove timers, its own included.
    const std::vector<JelTimer*> due = Timers();
    for (JelTimer* timer : due) {
        // Installed is asked first: an earlier procedure in this pass may have deleted the timer,
        // and its fields must not be read then.
        if (!Installed(timer) || timer->next > now)
            continue;
        // Advanced before the call, since the procedure may delete its own timer. With next 1.0,
        // interval 0.5 and now 2.2, next becomes 2.5 and the procedure runs once.
        do
            timer->next += timer->interval;
        while (timer->next <= now);
        timer->proc(timer->data);
    }
}

int JelTimerCount() {
    return static_cast<int>(Timers().size());
}

void JelRunEventLoopOnce() {
    PumpPlatformEvents();
    JelFireDueTimers(JelNow());
    PumpPlatformEvents();
}

} // namespace y5
