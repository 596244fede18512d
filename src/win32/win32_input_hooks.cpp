#include "win32/win32_input_hooks.h"

#include "win32/scoped_handle.h"
#include "win32/win32_desktop.h"

namespace lingxi::win32 {
namespace {

HookSink* sink = nullptr;

// Events are stamped with the clock at the hook's call rather than with
// their own `time`: under Wine, mouse and key events carry times of
// different origins, and the hook is called as the event happens.

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window != nullptr && process == GetCurrentProcessId();
}

LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        // Only a button asks which window it is aimed at: a move must stay
        // cheap, as one comes for every pixel the mouse crosses.
        bool button = message != WM_MOUSEMOVE;
        sink->OnMouse({static_cast<std::uint32_t>(message),
                       {event->pt.x, event->pt.y},
                       event->dwExtraInfo,
                       GetTickCount(),
                       button && IsOwnWindow(WindowFromPoint(event->pt))});
    }
    return CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        sink->OnKey({event->vkCode, event->scanCode, (event->flags & LLKHF_EXTENDED) != 0,
                     (event->flags & LLKHF_UP) != 0, event->dwExtraInfo,
                     DirectInputScanCodeOf(event->vkCode), GetTickCount(),
                     IsOwnWindow(GetForegroundWindow())});
    }
    return CallNextHookEx(nullptr, code, message, data);
}

struct ThreadStart {
    HANDLE installed;  // set once the hooks are in, or have failed
    bool succeeded = false;
};

DWORD WINAPI HooksThread(void* parameter) {
    auto* start = static_cast<ThreadStart*>(parameter);
    HINSTANCE module = GetModuleHandleW(nullptr);
    HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, MouseHook, module, 0);
    HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, module, 0);
    start->succeeded = mouse != nullptr && keyboard != nullptr;
    bool run = start->succeeded;
    MSG message;
    // Makes the thread's message queue, so that Uninstall's WM_QUIT arrives.
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    SetEvent(start->installed);  // `start` is gone from here on
    while (run && GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    if (mouse != nullptr) {
        UnhookWindowsHookEx(mouse);
    }
    if (keyboard != nullptr) {
        UnhookWindowsHookEx(keyboard);
    }
    return 0;
}

}  // namespace

bool Win32InputHooks::Install(HookSink& target) {
    if (thread_ != nullptr || sink != nullptr) {
        return false;
    }
    ScopedHandle installed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!installed.IsValid()) {
        return false;
    }
    sink = &target;
    ThreadStart start{installed.Get()};
    thread_ = CreateThread(nullptr, 0, HooksThread, &start, 0, &threadId_);
    if (thread_ == nullptr) {
        sink = nullptr;
        return false;
    }
    WaitForSingleObject(installed.Get(), INFINITE);
    if (!start.succeeded) {
        Uninstall();
        return false;
    }
    return true;
}

void Win32InputHooks::Uninstall() {
    if (thread_ == nullptr) {
        return;
    }
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    sink = nullptr;
}

}  // namespace lingxi::win32
