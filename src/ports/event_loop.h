// Port to the GUI thread's message loop, as seen from inside a handler.
#pragma once

#include "ports/port.h"

namespace lingxi {

class EventLoop : public Port {
public:
    // Dispatches the messages already waiting (timer ticks, clicks, painting),
    // one by one, and returns when none is left. A quit request stays queued
    // for the main loop.
    virtual void ProcessPendingMessages() = 0;

    // Waits `milliseconds` while dispatching every message that arrives, so
    // that handlers, timer ticks among them, run nested inside the caller.
    // Returns true when the time is up, false when the wait could not be
    // set up (it then returns at once).
    virtual bool WaitPumping(int milliseconds) = 0;
};

}  // namespace lingxi
