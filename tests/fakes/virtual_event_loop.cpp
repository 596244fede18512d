/*
 * Runs a queue of posted messages, the FakeTimer objects registered with the loop and handle-based
 * waitable timers and events, all against one virtual clock `now_` that only waits, RunUntil and
 * Advance move. DispatchOne is the single place where work runs: it picks the earliest due posted
 * message or timer tick, ordered by time and then by a shared order counter, and runs it one level
 * deeper in `nesting`. Waiting on a waitable timer moves the clock from event to event and returns
 * as soon as something is due, so the caller's message pump runs handlers inside the wait. Events
 * alone are guarded by a mutex, because other threads set them.
 */
#include "fakes/virtual_event_loop.h"

#include <algorithm>

namespace lingxi::fakes {

// A time already past is raised to now, so with now at 100, PostAt(40, m) queues m at 100, behind
// anything else due at 100 that has a lower order.
void VirtualEventLoop::PostAt(Millis time, std::function<void()> message) {
    posted_.push_back({std::max(time, now_), NextOrder(), std::move(message)});
}

bool VirtualEventLoop::DispatchOne() {
    // The earliest due event wins; among equal times, the one set up first.
    auto earliestPosted =
        std::min_element(posted_.begin(), posted_.end(), [](const Posted& a, const Posted& b) {
            return a.time != b.time ? a.time < b.time : a.order < b.order;
        });
    FakeTimer* earliestTimer = nullptr;
    for (FakeTimer* timer : timers_) {
        // Only running timers (period above 0) that are already due are candidates; a stopped
        // timer keeps its old `due_`, and only the period check keeps it out.
        if (timer->period_ > 0 && timer->due_ <= now_ &&
            (earliestTimer == nullptr || timer->due_ < earliestTimer->due_ ||
             (timer->due_ == earliestTimer->due_ && timer->order_ < earliestTimer->order_))) {
            earliestTimer = timer;
        }
    }
    bool postedDue = earliestPosted != posted_.end() && earliestPosted->time <= now_;
    // A posted message goes first when it is due and either due earlier than the timer or due at
    // the same time with a lower order; otherwise the timer ticks, or nothing runs.
    bool postedFirst =
        postedDue && (earliestTimer == nullptr || earliestPosted->time < earliestTimer->due_ ||
                      (earliestPosted->time == earliestTimer->due_ &&
                       earliestPosted->order < earliestTimer->order_));
    std::function<void()> handler;
    if (postedFirst) {
        // The handler is moved out and the entry erased before it runs, so a handler that posts or
        // pumps again cannot see or rerun its own message.
        handler = std::move(earliestPosted->message);
        posted_.erase(earliestPosted);
    } else if (earliestTimer != nullptr) {
        FakeTimer& timer = *earliestTimer;
        // Period 50, due 100, now 230: 150 is still past, so due becomes 280 and the ticks at 150,
        // 200 and 250 fold into this one tick.
        timer.due_ += timer.period_;
        if (timer.due_ <= now_) {
            timer.due_ = now_ + timer.period_;  // missed ticks are coalesced
        }
        // A fresh order puts the next tick behind messages already posted for that same time.
        timer.order_ = NextOrder();
        ++timer.ticks;
        handler = timer.onTick;
    } else {
        return false;
    }
    // `nesting` counts this handler as one level deeper while it runs, so a handler that waits or
    // pumps shows as depth 2 in `deepestNesting`.
    ++nesting;
    deepestNesting = std::max(deepestNesting, nesting);
    if (handler) {
        handler();
    }
    --nesting;
    return true;
}

// The earliest time is returned even when it is already past, which HasDueEvent relies on.
VirtualEventLoop::Millis VirtualEventLoop::NextEventTime() const {
    Millis next = -1;
    for (const Posted& message : posted_) {
        if (next < 0 || message.time < next) {
            next = message.time;
        }
    }
    for (const FakeTimer* timer : timers_) {
        if (timer->period_ > 0 && (next < 0 || timer->due_ < next)) {
            next = timer->due_;
        }
    }
    return next;
}

bool VirtualEventLoop::HasDueEvent() const {
    Millis next = NextEventTime();
    return next >= 0 && next <= now_;
}

VirtualEventLoop::WaitHandle VirtualEventLoop::CreateWaitableTimer() {
    if (failCreateTimer) {
        return 0;
    }
    // Timers and events draw on one handle counter, so a handle is found in at most one of the two
    // maps; -1 marks a timer not yet set.
    waitableTimers_[++nextHandle_] = -1;
    return nextHandle_;
}

// Only negative due times, which are relative, are accepted: -15000 (1.5 ms) fires (15000 + 9999)
// / 10000 = 2 ms after now.
bool VirtualEventLoop::SetWaitableTimer(WaitHandle timer, std::int64_t dueTime) {
    auto found = waitableTimers_.find(timer);
    if (found == waitableTimers_.end() || dueTime > 0) {
        return false;  // only relative times are modelled
    }
    // 100 ns units to milliseconds, rounded up: the timer never fires early.
    found->second = now_ + (-dueTime + 9999) / 10000;
    return true;
}

VirtualEventLoop::WaitHandle VirtualEventLoop::CreateEvent() {
    if (failCreateEvent) {
        return 0;
    }
    // Creating takes the lock because another thread may be setting an event in the same map.
    std::lock_guard lock(eventsMutex_);
    events_[++nextHandle_] = false;
    return nextHandle_;
}

void VirtualEventLoop::SetEvent(WaitHandle event) {
    std::lock_guard lock(eventsMutex_);
    if (auto found = events_.find(event); found != events_.end()) {
        found->second = true;
        eventSet_.notify_all();
    }
}

int VirtualEventLoop::OpenEvents() const {
    std::lock_guard lock(eventsMutex_);
    return static_cast<int>(events_.size());
}

std::uint32_t VirtualEventLoop::MsgWaitForMultipleObjects(WaitHandle handle, std::uint32_t) {
    if (failWaits) {
        return kWaitFailed;
    }
    if (auto timer = waitableTimers_.find(handle); timer != waitableTimers_.end()) {
        return WaitForTimer(timer);
    }
    return WaitForEvent(handle);
}

std::uint32_t VirtualEventLoop::WaitForTimer(std::map<WaitHandle, Millis>::iterator timer) {
    // Without this check a timer that was never set would make the wait return at once as
    // signalled.
    if (timer->second < 0) {
        return kWaitFailed;  // an unset timer would never fire
    }
    for (;;) {
        // A signalled timer wins over waiting messages, as the lowest index
        // does for the real call.
        if (timer->second <= now_) {
            timer->second = -1;
            return kSignalled;
        }
        if (HasDueEvent()) {
            return kMessageArrived;
        }
        Millis next = NextEventTime();
        // The clock jumps to whichever comes first, the next event or the timer's firing, and
        // never moves back.
        now_ = (next < 0 || next > timer->second) ? timer->second : std::max(next, now_);
    }
}

std::uint32_t VirtualEventLoop::WaitForEvent(WaitHandle event) {
    std::unique_lock lock(eventsMutex_);
    auto found = events_.find(event);
    if (found == events_.end()) {
        return kWaitFailed;
    }
    if (found->second) {
        return kSignalled;
    }
    // Messages already due are reported before blocking, so the caller can pump them first.
    if (HasDueEvent()) {
        return kMessageArrived;
    }
    // No virtual time passes here, and messages posted meanwhile are not dispatched until the
    // event is set.
    eventSet_.wait(lock, [&found] { return found->second; });
    return kSignalled;
}

void VirtualEventLoop::CloseHandle(WaitHandle handle) {
    waitableTimers_.erase(handle);
    std::lock_guard lock(eventsMutex_);
    events_.erase(handle);
}

// With now at 0, RunUntil(100) and a 30 ms timer: ticks at 30, 60 and 90, then the clock rests at
// 100.
void VirtualEventLoop::RunUntil(Millis time) {
    for (;;) {
        // A handler that waits may carry the clock past `time`.
        while (now_ <= time && DispatchOne()) {
        }
        // A handler that waited may have carried the clock past `time`; the run stops there
        // without pulling it back.
        if (now_ > time) {
            return;
        }
        Millis next = NextEventTime();
        if (next < 0 || next > time) {
            now_ = std::max(now_, time);
            return;
        }
        now_ = std::max(next, now_);
    }
}

// A negative period is stored as 0, which stops the timer; the same period returns early so the
// running schedule is not restarted.
void FakeTimer::SetPeriod(int milliseconds) {
    int period = std::max(milliseconds, 0);
    if (period == period_) {
        return;
    }
    period_ = period;
    due_ = loop_.Now() + period;
    order_ = loop_.NextOrder();
}

}  // namespace lingxi::fakes
