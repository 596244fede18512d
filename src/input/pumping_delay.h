// Waiting without freezing the window: the thread sleeps on a waitable timer
// and wakes for every message that arrives, dispatching it, until the time
// is up. Handlers, timer ticks among them, therefore run nested inside the
// caller while it waits.
#pragma once

#include <cstdint>

#include "ports/event_loop.h"

namespace lingxi {

// 0 milliseconds, 1 seconds, 2 minutes, 3 hours.
enum DelayUnit { kMilliseconds = 0, kSeconds = 1, kMinutes = 2, kHours = 3 };

// The waitable timer's due time for a delay: -(duration x factor x 10000)
// in 100 ns units, computed in double precision and truncated toward zero.
std::int64_t DelayDueTime(int duration, int unit);

// Waits `duration` units while dispatching messages. Returns true when the
// time is up; false, at once, when the timer cannot be made or the wait
// fails, so that it always ends.
bool PumpingDelay(EventLoop& loop, int duration, int unit = kMilliseconds);

// Dispatches the messages already waiting and returns when none is left; a
// quit request stays queued for the main loop.
void ProcessPendingMessages(EventLoop& loop);

}  // namespace lingxi
