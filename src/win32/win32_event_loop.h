// The EventLoop port over the thread's message queue, a waitable timer and an event.
#pragma once

#include "ports/event_loop.h"

namespace lingxi::win32 {

class Win32EventLoop : public EventLoop {
public:
    WaitHandle CreateWaitableTimer() override;
    bool SetWaitableTimer(WaitHandle timer, std::int64_t dueTime) override;
    WaitHandle CreateEvent() override;
    void SetEvent(WaitHandle event) override;
    std::uint32_t MsgWaitForMultipleObjects(WaitHandle handle, std::uint32_t wakeMask) override;
    void CloseHandle(WaitHandle handle) override;
    bool PeekMessage() override;
    void PumpMessage() override;
};

}  // namespace lingxi::win32
