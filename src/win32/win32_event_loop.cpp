#include "win32/win32_event_loop.h"

#include "win32/no_ansi_macros.h"

#include "win32/message_pump.h"

namespace lingxi::win32 {
namespace {
HANDLE AsHandle(EventLoop::WaitHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}
}  // namespace

EventLoop::WaitHandle Win32EventLoop::CreateWaitableTimer() {
    return reinterpret_cast<WaitHandle>(CreateWaitableTimerW(nullptr, FALSE, nullptr));
}

bool Win32EventLoop::SetWaitableTimer(WaitHandle timer, std::int64_t dueTime) {
    LARGE_INTEGER due;
    due.QuadPart = dueTime;
    return ::SetWaitableTimer(AsHandle(timer), &due, 0, nullptr, nullptr, FALSE) != 0;
}

EventLoop::WaitHandle Win32EventLoop::CreateEvent() {
    return reinterpret_cast<WaitHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

void Win32EventLoop::SetEvent(WaitHandle event) {
    ::SetEvent(AsHandle(event));
}

std::uint32_t Win32EventLoop::MsgWaitForMultipleObjects(WaitHandle handle, std::uint32_t wakeMask) {
    HANDLE object = AsHandle(handle);
    DWORD result = ::MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, wakeMask);
    if (result == WAIT_OBJECT_0) {
        return kSignalled;
    }
    return result == WAIT_OBJECT_0 + 1 ? kMessageArrived : kWaitFailed;
}

void Win32EventLoop::CloseHandle(WaitHandle handle) {
    ::CloseHandle(AsHandle(handle));
}

bool Win32EventLoop::PeekMessage() {
    MSG message;
    return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT;
}

void Win32EventLoop::PumpMessage() {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        return;
    }
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // it belongs to the main loop
        return;
    }
    DispatchWithDialogKeys(message);
}

}  // namespace lingxi::win32
