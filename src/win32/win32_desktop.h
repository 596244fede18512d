// The Desktop port over user32, the shell, COM and kernel32. Texts and paths
// arrive as GBK and go to the W functions as UTF-16, so they work whatever
// the system's code page.
#pragma once

#include "ports/desktop.h"

namespace lingxi::win32 {

class Win32Desktop : public Desktop {
public:
    void SetCursorPos(Point point) override;
    Point GetCursorPos() override;
    Point ClientToScreen(WindowHandle window, Point point) override;
    void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override;
    int GetDoubleClickTime() override;
    void KeybdEvent(std::uint8_t virtualKey, bool up) override;
    int GetSystemMetrics(int index) override;
    std::uint32_t GetTickCount() override;
    int ScanCodeOfVirtualKey(std::uint8_t virtualKey) override;
    bool ShellSendKeys(const std::string& keys) override;
    int VkKeyScan(char16_t character) override;
    void SendInput(const std::vector<KeyInput>& events) override;
    bool OpenClipboard() override;
    void EmptyClipboard() override;
    bool SetClipboardText(const std::string& text) override;
    void CloseClipboard() override;
    bool CopyScreenToClipboard() override;
    std::optional<BitmapRows> ReadClipboardBitmap() override;
    void ShellExecute(const std::string& path, const std::string& directory) override;
    bool CreateProcess(const std::string& path, const std::string& commandLine,
                       const std::string& directory) override;
    bool PathExists(const std::string& path) override;
};

}  // namespace lingxi::win32
