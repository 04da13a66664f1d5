// The editor's event loop on the host's GUI thread: timers that fire from the host's idle calls
// and the pump of the platform's pending events. No thread of our own runs it.
#pragma once

namespace y5 {

using JelTimerProc = void (*)(void* data);
struct JelTimer;

// Seconds of a monotonic clock.
double JelNow();

// A timer that first fires `first` seconds after `now`, then every `interval` seconds. A fire
// that comes late is not repeated: the next one is the first due time after the late one.
JelTimer* JelInstallTimer(double first, double interval, JelTimerProc proc, void* data, double now);
void JelRemoveTimer(JelTimer* timer);
// Fires every installed timer that is due at `now`, each at most once.
void JelFireDueTimers(double now);
int JelTimerCount();

// One pass: pending platform events, due timers, then the draws they asked for.
void JelRunEventLoopOnce();

} // namespace y5
