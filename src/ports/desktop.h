// Port to the desktop: the system-wide pointer, keyboard, clipboard and the
// starting of other programs. One platform call per method, named after it;
// every rule about which calls to make, in which order and with which flags
// lives in the core. Texts are GBK; paths are UTF-16.
//
// Threads, method by method: CaptureScreenPixels with
// CaptureBuffer::CheckWorker is called by the check worker alone, and with
// CaptureBuffer::WindowThread by the GUI thread alone; an implementation
// keeps the two apart. Every other method is called on the GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap_rows.h"
#include "base/file_path.h"
#include "base/geometry.h"
#include "ports/port.h"

namespace lingxi {

// One keyboard event for SendInput: a virtual key, or a UTF-16 unit typed as
// a character when `unicode` is set.
struct KeyInput {
    std::uint16_t code = 0;
    bool unicode = false;
    bool up = false;
    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// Indexes of GetSystemMetrics that the core asks for.
inline constexpr int kScreenWidthMetric = 0;         // SM_CXSCREEN
inline constexpr int kScreenHeightMetric = 1;        // SM_CYSCREEN
inline constexpr int kDoubleClickWidthMetric = 36;   // SM_CXDOUBLECLK
inline constexpr int kDoubleClickHeightMetric = 37;  // SM_CYDOUBLECLK
inline constexpr int kVirtualLeftMetric = 76;        // SM_XVIRTUALSCREEN
inline constexpr int kVirtualTopMetric = 77;         // SM_YVIRTUALSCREEN
inline constexpr int kVirtualWidthMetric = 78;       // SM_CXVIRTUALSCREEN
inline constexpr int kVirtualHeightMetric = 79;      // SM_CYVIRTUALSCREEN

// Shift states in the high byte of VkKeyScan's answer.
inline constexpr int kShiftState = 1;
inline constexpr int kCtrlState = 2;
inline constexpr int kAltState = 4;

// The memory a capture fills, one per thread that captures, so that one
// thread never overwrites pixels that the other is reading.
enum class CaptureBuffer {
    CheckWorker,   // the rectangles of the picture and colour searches
    WindowThread,  // single pixels: the colour aid, the colour steps' pixel
};

class Desktop : public Port {
public:
    virtual void SetCursorPos(Point point) = 0;
    virtual Point GetCursorPos() = 0;
    // mouse_event with MOUSEEVENTF_* flags, dx, dy, data 0 and `extraInfo`
    // as its dwExtraInfo.
    virtual void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                            std::uintptr_t extraInfo) = 0;
    virtual int GetDoubleClickTime() = 0;
    // keybd_event with the virtual key, scan code 0, flags 0 or
    // KEYEVENTF_KEYUP, and `extraInfo` as its dwExtraInfo.
    virtual void KeybdEvent(std::uint8_t virtualKey, bool up, std::uintptr_t extraInfo) = 0;
    virtual int GetSystemMetrics(int index) = 0;
    // Milliseconds since the system started (wraps after 49 days).
    virtual std::uint32_t GetTickCount() = 0;
    // MapVirtualKey to the key's scan code, 0x80 added for an extended key
    // (the DirectInput numbering); 0 when the key has none.
    virtual int ScanCodeOfVirtualKey(std::uint8_t virtualKey) = 0;

    // VkKeyScan: the virtual key in the low byte and the shift state in the
    // high byte of the key that types `character`, or -1 when none does.
    virtual int VkKeyScan(char16_t character) = 0;
    // SendInput with one keyboard event per item, in order, each with
    // `extraInfo` as its dwExtraInfo.
    virtual void SendInput(const std::vector<KeyInput>& events, std::uintptr_t extraInfo) = 0;

    virtual bool OpenClipboard() = 0;  // no owner window
    virtual void EmptyClipboard() = 0;
    // Hands `text` to the clipboard in movable global memory, as CF_TEXT and
    // as CF_UNICODETEXT converted from GBK. false when no memory could be
    // allocated.
    virtual bool SetClipboardText(const std::string& text) = 0;
    // The clipboard's text as CF_UNICODETEXT gives it (Windows makes that
    // form from any text put there), up to its first NUL; nullopt when it
    // holds no text or it cannot be read. Opens and closes the clipboard
    // itself.
    virtual std::optional<std::u16string> ReadClipboardText() = 0;
    virtual void CloseClipboard() = 0;

    // Reads the whole desktop (every monitor) into a 24-bit bitmap and puts
    // it on the clipboard as CF_BITMAP, as Print Screen would. false on
    // failure.
    virtual bool CopyScreenToClipboard() = 0;
    // The clipboard's CF_BITMAP as 24-bit rows, or nullopt when it holds
    // none or it cannot be read.
    virtual std::optional<BitmapRows> ReadClipboardBitmap() = 0;
    // A GDI copy of the screen rectangle whose top-left pixel is `topLeft`
    // (virtual-desktop pixels) straight into memory that the desktop keeps
    // in `buffer` from one capture to the next: the pixels stay valid until
    // the next call with that buffer. The clipboard is not touched. nullptr
    // on failure. Each buffer belongs to one thread (see CaptureBuffer).
    virtual const PixelRect* CaptureScreenPixels(CaptureBuffer buffer, Point topLeft,
                                                 std::int32_t width, std::int32_t height) = 0;
    // As CaptureScreenPixels, but the rectangle is of the client area of
    // `window` (an HWND), counted from its top-left, as the window draws
    // itself for a picture of it (PrintWindow, with the full content where
    // Windows offers it): what covers the window is not in it. nullptr when
    // the window is gone, minimised or draws nothing.
    virtual const PixelRect* CaptureWindowPixels(CaptureBuffer buffer, std::uintptr_t window,
                                                 Point topLeft, std::int32_t width,
                                                 std::int32_t height) = 0;
    // The DPI of the monitor that shows `point`, or of the nearest one: 96
    // at 100 %, 144 at 150 %.
    virtual int MonitorDpi(Point point) = 0;

    // ShellExecute with no owner, no verb, no parameters and SW_SHOWNORMAL:
    // the file's default action. An empty `directory` is the current one.
    virtual void ShellExecute(const FilePath& path, const FilePath& directory) = 0;
    // CreateProcess with `path` as the application name, no inheritance, no
    // flags, the caller's environment; an empty `directory` inherits the
    // current one. Returns its success.
    virtual bool CreateProcess(const FilePath& path, const std::string& commandLine,
                               const FilePath& directory) = 0;
};

}  // namespace lingxi
