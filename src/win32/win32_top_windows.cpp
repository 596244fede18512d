#include "win32/win32_top_windows.h"

#include "win32/no_ansi_macros.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

#include "win32/window_answers.h"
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

// Another program's control answers WM_GETTEXT and WM_SETTEXT within this
// long, or is taken to have none: a program that hangs never holds a run.
constexpr UINT kControlAnswerMs = 1000;

std::u16string ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::u16string(reinterpret_cast<const char16_t*>(name),
                          static_cast<std::size_t>(std::max(length, 0)));
}

// No control's text is read past this many characters: another program
// may answer any length.
constexpr std::size_t kMostTextLength = std::size_t{1} << 16;

std::optional<std::u16string> AskedText(HWND control) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kControlAnswerMs,
                             &length)) {
        return std::nullopt;
    }
    std::wstring text(std::min<std::size_t>(length, kMostTextLength) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, text.size(),
                             reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kControlAnswerMs, &copied)) {
        return std::nullopt;
    }
    // The answer's count and its first NUL, whichever comes first.
    text.resize(std::min<std::size_t>(copied, text.size() - 1));
    text.resize(std::wcslen(text.c_str()));
    return std::u16string(text.begin(), text.end());
}

// The controls found so far; once one did not answer in time, the rest are
// listed without their texts, so that a busy window holds a look for one
// wait at most.
struct ControlListing {
    std::vector<ChildControl> controls;
    bool answering = true;
};

BOOL CALLBACK AddControl(HWND control, LPARAM param) {
    auto& listing = *reinterpret_cast<ControlListing*>(param);
    std::optional<std::u16string> text = listing.answering ? AskedText(control) : std::nullopt;
    listing.answering = listing.answering && text.has_value();
    listing.controls.push_back({Handle(control), ClassNameOf(control), text.value_or(u"")});
    return TRUE;
}

}  // namespace

std::u16string Win32TopWindows::ClassOf(WindowHandle window) {
    return IsWindow(Hwnd(window)) ? ClassNameOf(Hwnd(window)) : std::u16string();
}

std::u16string Win32TopWindows::ProgramOf(WindowHandle window) {
    DWORD id = 0;
    if (window == 0 || GetWindowThreadProcessId(Hwnd(window), &id) == 0) {
        return {};
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool read = QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    if (!read) {
        return {};
    }
    std::wstring_view whole(path, size);
    const std::size_t slash = whole.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? whole : whole.substr(slash + 1);
    return std::u16string(name.begin(), name.end());
}

void Win32TopWindows::Move(WindowHandle window, Point topLeft, std::optional<Extent> size) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (size ? 0U : static_cast<UINT>(SWP_NOSIZE));
    const Extent to = size.value_or(Extent{});
    SetWindowPos(Hwnd(window), nullptr, topLeft.x, topLeft.y, to.width, to.height, flags);
}

void Win32TopWindows::AskToClose(WindowHandle window) {
    PostMessageW(Hwnd(window), WM_CLOSE, 0, 0);
}

std::vector<ChildControl> Win32TopWindows::ControlsOf(WindowHandle window) {
    ControlListing listing;
    if (IsWindow(Hwnd(window))) {
        EnumChildWindows(Hwnd(window), AddControl, reinterpret_cast<LPARAM>(&listing));
    }
    return listing.controls;
}

// A button clicks itself (BM_CLICK, which check boxes and radio buttons
// take too); any other control gets the mouse messages of a click at its
// centre. Posted, so that a box the click opens never holds the run.
void Win32TopWindows::ClickControl(WindowHandle control) {
    HWND target = Hwnd(control);
    if (ClassNameOf(target) == u"Button") {
        PostMessageW(target, BM_CLICK, 0, 0);
        return;
    }
    RECT client = {};
    GetClientRect(target, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(target, WM_LBUTTONUP, 0, centre);
}

bool Win32TopWindows::SetControlText(WindowHandle control, const std::u16string& text) {
    const std::wstring wide(text.begin(), text.end());
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Hwnd(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                               SMTO_ABORTIFHUNG, kControlAnswerMs, &result) != 0;
}

std::optional<std::u16string> Win32TopWindows::ControlText(WindowHandle control) {
    return IsWindow(Hwnd(control)) ? AskedText(Hwnd(control)) : std::nullopt;
}

WindowHandle Win32TopWindows::ControlAt(Point point) {
    HWND window = WindowFromPoint(POINT{point.x, point.y});
    return Handle(window);
}

bool Win32TopWindows::Deliver(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    constexpr UINT kDeliverMs = 500;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Hwnd(window), message, wParam, lParam, SMTO_ABORTIFHUNG, kDeliverMs,
                               &result) != 0;
}

// Down through the children as a real click goes: the deepest child under
// the point gets it, in its own client coordinates, passing through what a
// click passes through (a group box's inside).
TopWindows::ControlPoint Win32TopWindows::ChildAt(WindowHandle window, Point inClient) {
    HWND at = Hwnd(window);
    POINT point{inClient.x, inClient.y};
    for (;;) {
        HWND child = RealChildWindowFromPoint(at, point);
        if (child == nullptr || child == at) {
            break;
        }
        MapWindowPoints(at, child, &point, 1);
        at = child;
    }
    return {Handle(at), {point.x, point.y}};
}

WindowHandle Win32TopWindows::FocusOf(WindowHandle window) {
    HWND top = Hwnd(window);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info) &&
        info.hwndFocus != nullptr && (info.hwndFocus == top || IsChild(top, info.hwndFocus))) {
        return Handle(info.hwndFocus);
    }
    return 0;
}

bool Win32TopWindows::TakesDoubleClicks(WindowHandle window) {
    return (GetClassLongPtrW(Hwnd(window), GCL_STYLE) & CS_DBLCLKS) != 0;
}

bool Win32TopWindows::Answers(WindowHandle window) {
    return AnswersWithin(Hwnd(window), kControlAnswerMs);
}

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
