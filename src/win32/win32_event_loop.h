// The EventLoop port over the thread's message queue and a waitable timer.
#pragma once

#include "ports/event_loop.h"

namespace lingxi::win32 {

class Win32EventLoop : public EventLoop {
public:
    TimerHandle CreateWaitableTimer() override;
    bool SetWaitableTimer(TimerHandle timer, std::int64_t dueTime) override;
    std::uint32_t MsgWaitForMultipleObjects(TimerHandle timer, std::uint32_t wakeMask) override;
    void CloseHandle(TimerHandle timer) override;
    bool PeekMessage() override;
    void PumpMessage() override;
};

}  // namespace lingxi::win32
