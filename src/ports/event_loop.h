// Port to the GUI thread's message queue and the waitable timer with which
// the program waits without freezing its window, and the event with which
// the worker says that a check has ended. One platform call per
// method; the waiting loop itself is the core's (input/pumping_delay.h).
//
// Threads: SetEvent is called by the check worker, when its check has
// ended; every other method on the GUI thread only.
#pragma once

#include <cstdint>

#include "ports/port.h"

namespace lingxi {

class EventLoop : public Port {
public:
    using WaitHandle = std::uintptr_t;                        // 0 is none
    static constexpr std::uint32_t kSignalled = 0;            // WAIT_OBJECT_0
    static constexpr std::uint32_t kMessageArrived = 1;       // WAIT_OBJECT_0 + 1
    static constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;  // WAIT_FAILED

    // CreateWaitableTimer: auto-reset, unnamed. 0 on failure.
    virtual WaitHandle CreateWaitableTimer() = 0;
    // SetWaitableTimer: fires once at `dueTime`, in 100 ns units, negative
    // for a time relative to now. false on failure.
    virtual bool SetWaitableTimer(WaitHandle timer, std::int64_t dueTime) = 0;
    // CreateEvent: manual-reset, not signalled, unnamed. 0 on failure.
    virtual WaitHandle CreateEvent() = 0;
    // SetEvent; any thread may call it.
    virtual void SetEvent(WaitHandle event) = 0;
    // MsgWaitForMultipleObjects on the timer or event alone, without
    // time-out, waking for the kinds of message in `wakeMask` (QS_* flags).
    // Returns kSignalled, kMessageArrived or kWaitFailed.
    virtual std::uint32_t MsgWaitForMultipleObjects(WaitHandle handle, std::uint32_t wakeMask) = 0;
    virtual void CloseHandle(WaitHandle handle) = 0;

    // PeekMessage without removing: whether a message other than the quit
    // request waits in the thread's queue.
    virtual bool PeekMessage() = 0;
    // Takes the first waiting message and lets the toolkit pre-translate,
    // translate and dispatch it.
    virtual void PumpMessage() = 0;
};

}  // namespace lingxi
