/*
 * Implements the Desktop port with direct calls into the Win32 input, clipboard, monitor and
 * process functions. Keyboard and mouse input go out through the legacy event functions or through
 * SendInput, each carrying the caller's extra info. Clipboard text is written as GBK bytes, UTF-16
 * and a locale, but read back only as UTF-16. Writing needs the port's OpenClipboard and
 * EmptyClipboard first and CloseClipboard after. ReadClipboardText opens and closes the clipboard
 * on its own.
 */
#include "win32/win32_desktop.h"

#include "win32/no_ansi_macros.h"

#include <shellscalingapi.h>

#include <cstring>

#include "win32/scoped_handle.h"
#include "win32/wide.h"

namespace lingxi::win32 {
namespace {

// Copies `bytes` into movable global memory and hands it to the clipboard
// in `format`. false when nothing could be handed over.
bool PutOnClipboard(UINT format, const void* bytes, std::size_t size) {
    // The clipboard takes movable global memory for its formats.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (memory == nullptr) {
        return false;
    }
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory);
    // On success the clipboard owns the memory, so it is freed here only on failure.
    if (SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// An empty directory becomes null, so the started program gets the current directory rather than
// an empty one.
const wchar_t* OrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

// Returns the scan code's low byte, plus 0x80 when the high byte holds an extended prefix. E.g.
// right Ctrl maps to 0xE01D and becomes 0x1D | 0x80 = 0x9D.
int DirectInputScanCodeOf(std::uint32_t virtualKey) {
    UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC_EX);
    return static_cast<int>((scan & 0xFF) | ((scan & 0xFF00) != 0 ? 0x80 : 0));
}

void Win32Desktop::SetCursorPos(Point point) {
    ::SetCursorPos(point.x, point.y);
}

Point Win32Desktop::GetCursorPos() {
    POINT point = {0, 0};
    ::GetCursorPos(&point);
    return {point.x, point.y};
}

void Win32Desktop::MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                              std::uintptr_t extraInfo) {
    // dx and dy pass as DWORD bits, so negative relative moves keep their value.
    mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), 0, extraInfo);
}

int Win32Desktop::GetDoubleClickTime() {
    return static_cast<int>(::GetDoubleClickTime());
}

void Win32Desktop::KeybdEvent(std::uint8_t virtualKey, bool up, std::uintptr_t extraInfo) {
    keybd_event(virtualKey, 0, up ? KEYEVENTF_KEYUP : 0, extraInfo);
}

int Win32Desktop::GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

// Gives the effective DPI of the monitor nearest the point. When that cannot be read, the system
// DPI is used.
int Win32Desktop::MonitorDpi(Point point) {
    HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (monitor == nullptr || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) ||
        dpiX == 0) {
        return static_cast<int>(GetDpiForSystem());
    }
    return static_cast<int>(dpiX);
}

int Win32Desktop::VkKeyScan(char16_t character) {
    SHORT scan = VkKeyScanW(static_cast<wchar_t>(character));
    // VkKeyScanW gives -1 for a character that no key types. Any other result comes back as 0 to
    // 65535, with the shift state in the high byte and the key in the low.
    return scan == -1 ? -1 : static_cast<int>(static_cast<unsigned short>(scan));
}

void Win32Desktop::SendInput(const std::vector<KeyInput>& events, std::uintptr_t extraInfo) {
    std::vector<INPUT> inputs;
    inputs.reserve(events.size());
    for (const KeyInput& event : events) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        // A unicode event carries the character itself in wScan and leaves wVk 0; otherwise `code`
        // is a virtual key.
        if (event.unicode) {
            input.ki.wScan = event.code;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        } else {
            input.ki.wVk = event.code;
        }
        if (event.up) {
            input.ki.dwFlags |= KEYEVENTF_KEYUP;
        }
        input.ki.dwExtraInfo = extraInfo;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool Win32Desktop::OpenClipboard() {
    return ::OpenClipboard(nullptr) != 0;
}

void Win32Desktop::EmptyClipboard() {
    ::EmptyClipboard();
}

bool Win32Desktop::SetClipboardText(const std::string& text) {
    // CF_TEXT keeps the GBK bytes; CF_UNICODETEXT and the Chinese locale make
    // a paste give the right characters whatever the system's language.
    if (!PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1)) {
        return false;
    }
    std::wstring wide = Wide(text);
    // Failures of the two further formats are ignored, because the text is already on the
    // clipboard as CF_TEXT.
    PutOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    LCID chinese = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
    PutOnClipboard(CF_LOCALE, &chinese, sizeof chinese);
    return true;
}

std::optional<std::u16string> Win32Desktop::ReadClipboardText() {
    // Checked before opening, so a missing format costs no open and close.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::u16string> text;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    const auto* characters = memory ? static_cast<const char16_t*>(GlobalLock(memory)) : nullptr;
    if (characters != nullptr) {
        // The memory may hold no NUL at all: read no further than its size.
        const std::size_t most = GlobalSize(memory) / sizeof(char16_t);
        std::u16string_view all(characters, most);
        // Stops at the first NUL, or at the end of the block when it holds none.
        text = std::u16string(all.substr(0, all.find(u'\0')));
        GlobalUnlock(memory);
    }
    ::CloseClipboard();
    return text;
}

void Win32Desktop::CloseClipboard() {
    ::CloseClipboard();
}

// With no verb, the file opens with its default action.
void Win32Desktop::ShellExecute(const FilePath& path, const FilePath& directory) {
    std::wstring widePath = Wide(path);
    std::wstring wideDirectory = Wide(directory);
    ShellExecuteW(nullptr, nullptr, widePath.c_str(), nullptr, OrNull(wideDirectory),
                  SW_SHOWNORMAL);
}

bool Win32Desktop::CreateProcess(const FilePath& path, const std::string& commandLine,
                                 const FilePath& directory) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring widePath = Wide(path);
    std::wstring wideCommandLine = Wide(commandLine);  // CreateProcessW may write to it
    std::wstring wideDirectory = Wide(directory);
    BOOL started = CreateProcessW(widePath.c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE,
                                  0, nullptr, OrNull(wideDirectory), &startup, &process);
    // Both handles are closed at once, so the started program runs on its own and is never waited
    // for.
    if (started) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    return started != 0;
}

// Milliseconds since the system started, wrapping after about 49.7 days.
std::uint32_t Win32Desktop::GetTickCount() {
    return ::GetTickCount();
}

int Win32Desktop::ScanCodeOfVirtualKey(std::uint8_t virtualKey) {
    return DirectInputScanCodeOf(virtualKey);
}

}  // namespace lingxi::win32
