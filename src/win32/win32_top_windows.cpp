#include "win32/win32_top_windows.h"

#include "win32/no_ansi_macros.h"

#include <vector>

#include "win32/window_text.h"

namespace lingxi::win32 {
namespace {

HWND Hwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

WindowHandle Handle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

std::u16string TextOf(HWND window) {
    std::wstring text = WindowTextOf(window);
    return {text.begin(), text.end()};
}

bool IsOwnProgram(HWND window) {
    DWORD process = 0;
    return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

BOOL CALLBACK AddVisible(HWND window, LPARAM param) {
    auto& windows = *reinterpret_cast<std::vector<TopWindow>*>(param);
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    std::u16string title = TextOf(window);
    if (title.empty()) {
        return TRUE;
    }
    windows.push_back({Handle(window), std::move(title), IsOwnProgram(window)});
    return TRUE;
}

// The integrity level's RID of a process token; -1 when it cannot be read.
long IntegrityOf(HANDLE token) {
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) {
        return -1;
    }
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
        return -1;
    }
    PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
    UCHAR count = *GetSidSubAuthorityCount(sid);
    return count == 0 ? -1 : static_cast<long>(*GetSidSubAuthority(sid, count - 1U));
}

// A token that cannot be read for want of rights belongs to a process of
// higher rights.
constexpr long kDenied = 0x7FFFFFFF;

long IntegrityOfProcess(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return GetLastError() == ERROR_ACCESS_DENIED ? kDenied : -1;
    }
    long level = IntegrityOf(token);
    CloseHandle(token);
    return level;
}

}  // namespace

std::vector<TopWindow> Win32TopWindows::Visible() {
    std::vector<TopWindow> windows;
    EnumWindows(AddVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void Win32TopWindows::BringToFront(WindowHandle window) {
    if (IsIconic(Hwnd(window))) {
        ShowWindow(Hwnd(window), SW_RESTORE);
    }
    SetForegroundWindow(Hwnd(window));
}

std::optional<Corners> Win32TopWindows::ClientArea(WindowHandle window) {
    RECT client = {};
    POINT origin = {0, 0};
    if (!IsWindow(Hwnd(window)) || !GetClientRect(Hwnd(window), &client) ||
        !ClientToScreen(Hwnd(window), &origin)) {
        return std::nullopt;
    }
    return Corners{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

bool Win32TopWindows::IsMinimised(WindowHandle window) {
    return IsIconic(Hwnd(window)) != FALSE;
}

WindowHandle Win32TopWindows::At(Point point) {
    HWND window = WindowFromPoint(POINT{point.x, point.y});
    return window == nullptr ? 0 : Handle(GetAncestor(window, GA_ROOT));
}

WindowHandle Win32TopWindows::UnderCursor() {
    POINT cursor = {};
    return GetCursorPos(&cursor) ? At({cursor.x, cursor.y}) : 0;
}

WindowHandle Win32TopWindows::Foreground() {
    return Handle(GetForegroundWindow());
}

std::u16string Win32TopWindows::TitleOf(WindowHandle window) {
    return TextOf(Hwnd(window));
}

bool Win32TopWindows::OwnProgram(WindowHandle window) {
    return window != 0 && IsOwnProgram(Hwnd(window));
}

std::optional<Corners> Win32TopWindows::WindowArea(WindowHandle window) {
    RECT area = {};
    if (!IsWindow(Hwnd(window)) || !GetWindowRect(Hwnd(window), &area)) {
        return std::nullopt;
    }
    return Corners{area.left, area.top, area.right, area.bottom};
}

// A process of higher rights cannot be opened for its token at all, or
// shows a higher integrity level than this one's.
bool Win32TopWindows::HasHigherRights(WindowHandle window) {
    DWORD id = 0;
    if (window == 0 || GetWindowThreadProcessId(Hwnd(window), &id) == 0) {
        return false;
    }
    long ours = IntegrityOfProcess(GetCurrentProcess());
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    long theirs = IntegrityOfProcess(process);
    CloseHandle(process);
    return ours >= 0 && theirs > ours;
}

}  // namespace lingxi::win32
