// Port to the GUI thread's message queue and the waitable timer with which
// the program waits without freezing its window. One platform call per
// method; the waiting loop itself is the core's (input/pumping_delay.h).
#pragma once

#include <cstdint>

#include "ports/port.h"

namespace lingxi {

class EventLoop : public Port {
public:
    using TimerHandle = std::uintptr_t;                       // 0 is no timer
    static constexpr std::uint32_t kTimerFired = 0;           // WAIT_OBJECT_0
    static constexpr std::uint32_t kMessageArrived = 1;       // WAIT_OBJECT_0 + 1
    static constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;  // WAIT_FAILED

    // CreateWaitableTimer: auto-reset, unnamed. 0 on failure.
    virtual TimerHandle CreateWaitableTimer() = 0;
    // SetWaitableTimer: fires once at `dueTime`, in 100 ns units, negative
    // for a time relative to now. false on failure.
    virtual bool SetWaitableTimer(TimerHandle timer, std::int64_t dueTime) = 0;
    // MsgWaitForMultipleObjects on the timer alone, without time-out, waking
    // for the kinds of message in `wakeMask` (QS_* flags). Returns
    // kTimerFired, kMessageArrived or kWaitFailed.
    virtual std::uint32_t MsgWaitForMultipleObjects(TimerHandle timer, std::uint32_t wakeMask) = 0;
    virtual void CloseHandle(TimerHandle timer) = 0;

    // PeekMessage without removing: whether a message other than the quit
    // request waits in the thread's queue.
    virtual bool PeekMessage() = 0;
    // Takes the first waiting message and lets the toolkit pre-translate,
    // translate and dispatch it.
    virtual void PumpMessage() = 0;
};

}  // namespace lingxi
