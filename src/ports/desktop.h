// Port to the desktop: the system-wide pointer, keyboard, clipboard and the
// starting of other programs. One platform call per method, named after it;
// every rule about which calls to make, in which order and with which flags
// lives in the core. Texts and paths are GBK.
#pragma once

#include "ports/port.h"

#include <cstdint>
#include <string>

namespace lingxi {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An opaque window handle; 0 is no window.
using WindowHandle = std::uintptr_t;

class Desktop : public Port {
public:
    virtual void SetCursorPos(Point point) = 0;
    virtual Point GetCursorPos() = 0;
    // Converts a point of `window`'s client area to screen coordinates.
    virtual Point ClientToScreen(WindowHandle window, Point point) = 0;
    // One mouse_event call: MOUSEEVENTF_* flags, dx, dy, data 0, extra 0.
    virtual void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) = 0;
    virtual int GetDoubleClickTime() = 0;
    // One keybd_event call: virtual-key code, scan code 0, flags 0 or
    // KEYEVENTF_KEYUP, extra 0.
    virtual void KeybdEvent(std::uint8_t virtualKey, bool up) = 0;
    virtual int GetSystemMetrics(int index) = 0;

    // Puts `text` on the clipboard in place of its content (opening,
    // emptying and closing it). false when the clipboard could not be opened
    // or the memory not allocated.
    virtual bool SetClipboardText(const std::string& text) = 0;

    // ShellExecute with no owner and no verb: the file's default action.
    virtual void ShellExecute(const std::string& path, const std::string& directory) = 0;
    // CreateProcess with `path` as the application name; an empty
    // `directory` inherits the current one. Returns its success.
    virtual bool CreateProcess(const std::string& path, const std::string& commandLine,
                               const std::string& directory) = 0;
    // Whether anything exists at `path`, as FindFirstFile finds it.
    virtual bool PathExists(const std::string& path) = 0;
};

}  // namespace lingxi
