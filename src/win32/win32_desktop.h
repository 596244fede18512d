// The Desktop port over user32, the shell and kernel32. Texts and paths
// arrive as GBK and go to the W functions as UTF-16, so they work whatever
// the system's code page.
#pragma once

#include <memory>

#include "ports/desktop.h"

namespace lingxi::win32 {

// MapVirtualKey to the key's scan code in DirectInput's numbering: an
// extended key (0xE0 prefix) is its scan code plus 0x80; 0 when it has none.
int DirectInputScanCodeOf(std::uint32_t virtualKey);

// The bitmap that the in-memory capture fills, kept from one capture to the
// next (win32_screenshot.cpp).
class CaptureBitmap;

class Win32Desktop : public Desktop {
public:
    Win32Desktop();
    ~Win32Desktop() override;

    void SetCursorPos(Point point) override;
    Point GetCursorPos() override;
    void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                    std::uintptr_t extraInfo) override;
    int GetDoubleClickTime() override;
    void KeybdEvent(std::uint8_t virtualKey, bool up, std::uintptr_t extraInfo) override;
    int GetSystemMetrics(int index) override;
    int MonitorDpi(Point point) override;
    std::uint32_t GetTickCount() override;
    int ScanCodeOfVirtualKey(std::uint8_t virtualKey) override;
    int VkKeyScan(char16_t character) override;
    void SendInput(const std::vector<KeyInput>& events, std::uintptr_t extraInfo) override;
    bool OpenClipboard() override;
    void EmptyClipboard() override;
    bool SetClipboardText(const std::string& text) override;
    std::optional<std::u16string> ReadClipboardText() override;
    void CloseClipboard() override;
    bool CopyScreenToClipboard() override;
    std::optional<BitmapRows> ReadClipboardBitmap() override;
    const PixelRect* CaptureScreenPixels(CaptureBuffer buffer, Point topLeft, std::int32_t width,
                                         std::int32_t height) override;
    const PixelRect* CaptureWindowPixels(CaptureBuffer buffer, std::uintptr_t window, Point topLeft,
                                         std::int32_t width, std::int32_t height) override;
    void ShellExecute(const FilePath& path, const FilePath& directory) override;
    bool CreateProcess(const FilePath& path, const std::string& commandLine,
                       const FilePath& directory) override;

private:
    // A capture buffer: the bitmap, made for the first capture and again
    // only when the width changes, and the pixels it fills, whose memory
    // stays: fresh memory costs more than the copy itself (under Wine, 30 ms
    // for 1280 x 1024 pixels against 5 to copy the screen).
    struct Kept {
        std::unique_ptr<CaptureBitmap> bitmap;
        PixelRect pixels;
    };
    // One per CaptureBuffer, each used by its own thread only.
    Kept checkWorker_;
    Kept windowThread_;
};

}  // namespace lingxi::win32
