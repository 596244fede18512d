// A message queue and waitable timers on a virtual clock. Waiting advances
// the clock; the timer ticks and posted messages that fall due meanwhile are
// dispatched, one at a time and nested inside the waiting caller, as the real
// loop would. Nothing waits in real time, so every timing rule is tested in
// microseconds and always the same way.
//
// Like the real loop, a tick is only dispatched while somebody pumps: the
// top-level loop (RunFor, RunUntil) or a handler that waits or processes
// pending messages. A timer whose ticks fell due several times while nobody
// pumped ticks once (the system coalesces them).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "ports/controls.h"
#include "ports/event_loop.h"

namespace lingxi::fakes {

class FakeTimer;

class VirtualEventLoop : public EventLoop {
public:
    using Millis = std::int64_t;

    Millis Now() const { return now_; }

    // A message that arrives at the current time or at `time` (a click, a
    // trigger event); it is dispatched by the next pump after it arrived.
    void Post(std::function<void()> message) { PostAt(now_, std::move(message)); }
    void PostAt(Millis time, std::function<void()> message);

    WaitHandle CreateWaitableTimer() override;
    bool SetWaitableTimer(WaitHandle timer, std::int64_t dueTime) override;
    WaitHandle CreateEvent() override;
    void SetEvent(WaitHandle event) override;
    // A wait on an event takes no virtual time: messages already due are
    // dispatched, and otherwise the caller blocks, in real time, until
    // another thread sets the event.
    std::uint32_t MsgWaitForMultipleObjects(WaitHandle handle, std::uint32_t wakeMask) override;
    void CloseHandle(WaitHandle handle) override;
    bool PeekMessage() override { return HasDueEvent(); }
    void PumpMessage() override { DispatchOne(); }

    // The main loop: dispatches everything due up to and including `time`.
    void RunUntil(Millis time);
    void RunFor(Millis duration) { RunUntil(now_ + duration); }

    // Moves the clock without dispatching anything: a handler that keeps the
    // thread busy for that long.
    void Advance(Millis duration) { now_ += duration; }

    // Switches that make the waiting primitives fail.
    bool failCreateTimer = false;
    bool failCreateEvent = false;
    bool failWaits = false;
    // Waitable timers created and not closed.
    int OpenTimers() const { return static_cast<int>(waitableTimers_.size()); }
    // Events created and not closed.
    int OpenEvents() const;
    // How deep dispatching is nested right now, and the deepest it went.
    int nesting = 0;
    int deepestNesting = 0;

private:
    friend class FakeTimer;
    struct Posted {
        Millis time;
        std::uint64_t order;
        std::function<void()> message;
    };

    std::uint64_t NextOrder() { return ++order_; }
    void Register(FakeTimer* timer) { timers_.insert(timer); }
    void Unregister(FakeTimer* timer) { timers_.erase(timer); }
    // Dispatches the earliest event due at or before now; false when none.
    bool DispatchOne();
    bool HasDueEvent() const;
    // Time of the earliest future event, or -1 when there is none.
    Millis NextEventTime() const;

    Millis now_ = 0;
    std::uint64_t order_ = 0;
    std::set<FakeTimer*> timers_;
    std::vector<Posted> posted_;
    std::uint32_t WaitForTimer(std::map<WaitHandle, Millis>::iterator timer);
    std::uint32_t WaitForEvent(WaitHandle event);

    std::map<WaitHandle, Millis> waitableTimers_;  // handle -> time it fires, -1 unset
    WaitHandle nextHandle_ = 0;
    // Events are set from other threads.
    mutable std::mutex eventsMutex_;
    std::condition_variable eventSet_;
    std::map<WaitHandle, bool> events_;  // handle -> set
};

// A periodic timer on the virtual clock, obeying the toolkit's rules: the
// same period does nothing, another period restarts it, 0 or less stops it
// and reads back 0.
class FakeTimer : public Timer {
public:
    explicit FakeTimer(VirtualEventLoop& loop) : loop_(loop) { loop_.Register(this); }
    ~FakeTimer() override { loop_.Unregister(this); }

    int Period() const override { return period_; }
    void SetPeriod(int milliseconds) override;

    std::function<void()> onTick;
    int ticks = 0;

private:
    friend class VirtualEventLoop;
    VirtualEventLoop& loop_;
    int period_ = 0;
    VirtualEventLoop::Millis due_ = 0;
    std::uint64_t order_ = 0;
};

}  // namespace lingxi::fakes
