// End-to-end test driver: runs under Wine beside the program and looks at
// and works its windows from outside, as a user would, by the places of the
// controls in the main window's client area at 96 DPI, scaled to the DPI of
// the window. Prints UTF-8 on stdout; exits 0 on success, 1 when a window or
// control is not found, 2 on bad usage. Actions are posted, so a box they
// open never blocks the driver. Screen points and rectangles are in pixels.
//
//   wait [ms]                  wait for the main window; print its title
//   count                      the number of visible main windows
//   title | rect               the main window's title / left top width height
//   dpi                        the main window's DPI
//   minimize | iconic          minimise the main window / print 1 if it is
//   client-origin              the screen point of the main window's client (0, 0)
//   client-rect                the main window's client area on the screen:
//                              left top width height
//   control-rect <x> <y>       the same for the control at (x, y)
//   memory                     the program's working set and its peak, in KB
//   click-loop <x1> <y1> <x2> <y2> <count> <ms>
//                              click the two buttons in turn, count times in
//                              all, ms apart (each click of 上移/下移 saves)
//   watch-titles <title> [ms]  print every title seen until <title> shows
//   watch-next <title> [ms]    the same, but <title> counts only once it shows
//                              after another title
//   title-latency <ms>         ask for the title every 5 ms for that long;
//                              print the slowest answer in ms, then each
//                              title seen
//   latency-watch <ms> [title] the same, but print "watching" first, once
//                              the first answer came, and end early once the
//                              title shows: started in the background before
//                              an action, it measures all of it
//   items <x> <y> [first]      the items of the list or combo box at (x, y),
//                              from `first` on
//   state <x> <y>              "checked enabled selected" of the control there
//   click <x> <y>              click the button or check box at (x, y)
//   select <x> <y> <i>         select item i of the list or combo box, as a user
//   dblclick <x> <y> <i>       select item i of the list box and double-click it
//   settext <x> <y> <text>     set the text of the control at (x, y)
//   dialog [ms]                wait for a message, input or list box; print its
//                              caption and texts (a list's items), one per line
//   answer ok|yes|no|cancel [text]  close the open box, typing text first
//   window-texts <class> [ms]  the texts of a top-level window of that class
//   window-rect <class>        left top width height of that window (frame included)
//   close [class]              ask the main window, or the window of that class,
//                              to close
//   in-box <command> ...       run a control command (items, state, click,
//                              select, settext, control-rect) on the open
//                              box's controls
//   enabled                    print 1 if the main window takes input (no
//                              task-modal box holds it), else 0
//   restore-menu               choose "恢复备份..." in the main window's system menu
//   edit-whole-menu            choose "编辑整个脚本..." in the main window's system menu
//   script-menu copy|paste|export|import
//                              choose "复制脚本", "粘贴为新脚本", "导出脚本..." or
//                              "导入脚本..." in the main window's system menu
//   set-clipboard <line>...    put the lines on the clipboard as text, each
//                              ended by a line break, as another program would
//   clipboard                  print the clipboard's text
//   answer-lines ok|cancel <line>...
//                              close the open box, its edit box holding the
//                              lines, each ended by a line break
//   choose <i>                 select item i of the open box's list and press OK
//   button-rect ok|yes|no|cancel
//                              the open box's button on the screen: left top
//                              width height
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kMainClass[] = L"LingxiMainWindow";
constexpr int kInputEditId = 101;
// The program's system-menu command "恢复备份..." (src/win32/main_window.cpp).
constexpr WPARAM kRestoreBackupCommand = 0x0120;
constexpr WPARAM kEditWholeScriptCommand = 0x0130;
// The commands that pass scripts between users, by the driver's word.
struct ScriptCommand {
    const wchar_t* word;
    WPARAM command;
};
constexpr ScriptCommand kScriptCommands[] = {
    {L"copy", 0x0140}, {L"paste", 0x0150}, {L"export", 0x0160}, {L"import", 0x0170}};

void Print(const std::wstring& text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                        nullptr, nullptr);
    utf8 += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()),
              &written, nullptr);
}

template <typename Find>
auto WaitFor(Find find, DWORD timeout) {
    DWORD start = GetTickCount();
    auto found = find();
    while (!found && GetTickCount() - start < timeout) {
        Sleep(20);
        found = find();
    }
    return found;
}

bool SetClipboardText(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    bool put = false;
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), size);
        GlobalUnlock(memory);
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!put) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return put;
}

std::optional<std::wstring> ClipboardText() {
    if (!OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (const auto* characters =
            memory ? static_cast<const wchar_t*>(GlobalLock(memory)) : nullptr) {
        text = characters;
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

HWND MainWindow() {
    HWND window = FindWindowW(kMainClass, nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

// The main window once it is shown, holds its controls and answers messages:
// what a test needs before it acts on the window.
HWND ReadyMainWindow() {
    HWND window = MainWindow();
    DWORD_PTR answer = 0;
    if (window == nullptr || GetWindow(window, GW_CHILD) == nullptr ||
        !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer)) {
        return nullptr;
    }
    return window;
}

BOOL CALLBACK CountMainWindow(HWND window, LPARAM count) {
    wchar_t className[64];
    if (IsWindowVisible(window) && GetClassNameW(window, className, 64) != 0 &&
        lstrcmpW(className, kMainClass) == 0) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

std::wstring TextOf(HWND window) {
    wchar_t text[4096];
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 5000, &length)) {
        return {};
    }
    return std::wstring(text, length);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    GetClassNameW(window, name, 64);
    return name;
}

// The control at a place of the window's client area designed at 96 DPI.
HWND ControlAtNow(HWND parent, int x, int y) {
    const int dpi = static_cast<int>(GetDpiForWindow(parent));
    x = MulDiv(x, dpi, 96);
    y = MulDiv(y, dpi, 96);
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT box;
        GetWindowRect(child, &box);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
            return child;
        }
    }
    return nullptr;
}

// The control at a point, waited for a while: a window that has just shown
// may still be laying its controls out on a busy machine.
HWND ControlAt(HWND parent, int x, int y) {
    return WaitFor([&] { return ControlAtNow(parent, x, y); }, 5000);
}

bool IsCombo(HWND control) {
    return lstrcmpiW(ClassOf(control).c_str(), L"ComboBox") == 0;
}

// The items from `first` on: a long list is read in part, since each item
// is two messages to another process.
void PrintItems(HWND control, int first) {
    bool combo = IsCombo(control);
    auto count = static_cast<int>(SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = first; i < count; ++i) {
        auto length = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        length = SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i,
                              reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        Print(text);
    }
}

void PrintRect(const RECT& box) {
    Print(std::to_wstring(box.left) + L" " + std::to_wstring(box.top) + L" " +
          std::to_wstring(box.right - box.left) + L" " + std::to_wstring(box.bottom - box.top));
}

void Notify(HWND control, WORD code) {
    PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// A message or input box of the program: a dialog-class window of its
// process that is visible.
HWND OpenBox() {
    HWND main = MainWindow();
    DWORD process = 0;
    if (main == nullptr) {
        return nullptr;
    }
    GetWindowThreadProcessId(main, &process);
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* search = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->process && IsWindowVisible(window) &&
                ClassOf(window) == L"#32770") {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PrintTexts(HWND window) {
    Print(TextOf(window));
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring className = ClassOf(child);
        if (lstrcmpiW(className.c_str(), L"Static") == 0 ||
            lstrcmpiW(className.c_str(), L"Edit") == 0) {
            std::wstring text = TextOf(child);
            if (!text.empty()) {
                Print(text);
            }
        } else if (lstrcmpiW(className.c_str(), L"ListBox") == 0) {
            PrintItems(child, 0);
        }
    }
}

int ButtonId(const std::wstring& button) {
    return button == L"ok" ? IDOK : button == L"yes" ? IDYES : button == L"no" ? IDNO : IDCANCEL;
}

int Answer(const std::wstring& button, const wchar_t* text) {
    HWND box = WaitFor(OpenBox, 5000);
    if (box == nullptr) {
        return 1;
    }
    if (text != nullptr) {
        SetDlgItemTextW(box, kInputEditId, text);
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(ButtonId(button), BN_CLICKED), 0);
    // Wait until the box has gone, so that the next command sees its effect.
    WaitFor([box] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
    return 0;
}

int ControlCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
    HWND control = ControlAt(main, _wtoi(argv[2]), _wtoi(argv[3]));
    if (control == nullptr) {
        return 1;
    }
    if (command == L"items") {
        PrintItems(control, argc >= 5 ? _wtoi(argv[4]) : 0);
    } else if (command == L"state") {
        bool combo = IsCombo(control);
        LRESULT selected = SendMessageW(control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        Print(std::to_wstring(checked) + L" " + std::to_wstring(IsWindowEnabled(control) != 0) +
              L" " + std::to_wstring(static_cast<int>(selected)));
    } else if (command == L"click") {
        PostMessageW(control, BM_CLICK, 0, 0);
    } else if ((command == L"select" || command == L"dblclick") && argc == 5) {
        int index = _wtoi(argv[4]);
        bool combo = IsCombo(control);
        SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
        Notify(control, combo ? CBN_SELCHANGE : LBN_SELCHANGE);
        if (command == L"dblclick") {
            Notify(control, LBN_DBLCLK);
        }
    } else if (command == L"control-rect") {
        RECT box;
        GetWindowRect(control, &box);
        PrintRect(box);
    } else if (command == L"count") {
        Print(std::to_wstring(SendMessageW(control, LB_GETCOUNT, 0, 0)));
    } else if (command == L"settext" && argc == 5) {
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]));
    } else {
        return 2;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Window places and sizes in the screen's own pixels, whatever the DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2) {
        return 2;
    }
    std::wstring command = argv[1];
    DWORD timeout = 20000;
    if (command == L"wait") {
        HWND main = WaitFor(ReadyMainWindow, argc > 2 ? _wtoi(argv[2]) : timeout);
        if (main == nullptr) {
            return 1;
        }
        Print(TextOf(main));
        return 0;
    }
    if (command == L"count") {
        int count = 0;
        EnumWindows(CountMainWindow, reinterpret_cast<LPARAM>(&count));
        Print(std::to_wstring(count));
        return 0;
    }
    if (command == L"close") {
        HWND window = argc > 2 ? FindWindowW(argv[2], nullptr) : MainWindow();
        return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    // Another program's window: no need for ours.
    if (command == L"window-rect" && argc == 3) {
        HWND window = FindWindowW(argv[2], nullptr);
        RECT area = {};
        if (window == nullptr || !GetWindowRect(window, &area)) {
            return 1;
        }
        Print(std::to_wstring(area.left) + L" " + std::to_wstring(area.top) + L" " +
              std::to_wstring(area.right - area.left) + L" " +
              std::to_wstring(area.bottom - area.top));
        return 0;
    }
    // The user's side of the screen while runs work in the background: the
    // pointer and the window in front are sampled every 5 ms for `ms`; the
    // first line ("<x> <y> <front title>") says the watch has begun, and
    // each change is printed as it is seen.
    if (command == L"watch-user" && argc == 3) {
        const DWORD limit = static_cast<DWORD>(_wtoi(argv[2]));
        auto now = [] {
            POINT pointer = {};
            GetCursorPos(&pointer);
            return std::to_wstring(pointer.x) + L" " + std::to_wstring(pointer.y) + L" " +
                   TextOf(GetForegroundWindow());
        };
        std::wstring last = now();
        Print(last);
        for (const DWORD start = GetTickCount(); GetTickCount() - start < limit;) {
            Sleep(5);
            const std::wstring seen = now();
            if (seen != last) {
                Print(seen);
                last = seen;
            }
        }
        return 0;
    }
    if (command == L"window-texts" && argc >= 3) {
        HWND window = WaitFor([&] { return FindWindowW(argv[2], nullptr); },
                              argc > 3 ? _wtoi(argv[3]) : timeout);
        if (window == nullptr) {
            return 1;
        }
        PrintTexts(window);
        return 0;
    }
    HWND main = MainWindow();
    if (main == nullptr) {
        return 1;
    }
    if (command == L"title") {
        Print(TextOf(main));
        return 0;
    }
    // The window minimises itself, as its minimise box would make it.
    if (command == L"minimize") {
        return PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
    }
    // The test target as a window: moved to a place, minimised, restored, or
    // asked whether it is minimised and in front ("<iconic> <foreground>").
    if (command == L"move-target" && argc == 4) {
        HWND target = FindWindowW(L"LingxiTestTargetWindow", nullptr);
        return target != nullptr && SetWindowPos(target, nullptr, _wtoi(argv[2]), _wtoi(argv[3]), 0,
                                                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (command == L"minimize-target" || command == L"restore-target") {
        HWND target = FindWindowW(L"LingxiTestTargetWindow", nullptr);
        WPARAM how = command == L"minimize-target" ? SC_MINIMIZE : SC_RESTORE;
        return target != nullptr && PostMessageW(target, WM_SYSCOMMAND, how, 0) ? 0 : 1;
    }
    if (command == L"target-state") {
        HWND target = FindWindowW(L"LingxiTestTargetWindow", nullptr);
        if (target == nullptr) {
            return 1;
        }
        Print(std::wstring(IsIconic(target) ? L"1" : L"0") +
              (GetForegroundWindow() == target ? L" 1" : L" 0"));
        return 0;
    }
    if (command == L"target-client-origin") {
        HWND target = FindWindowW(L"LingxiTestTargetWindow", nullptr);
        POINT origin = {0, 0};
        if (target == nullptr || !ClientToScreen(target, &origin)) {
            return 1;
        }
        Print(std::to_wstring(origin.x) + L" " + std::to_wstring(origin.y));
        return 0;
    }
    // A command of the system menu, as choosing its item sends it.
    if (command == L"system-command" && argc == 3) {
        return PostMessageW(main, WM_SYSCOMMAND, static_cast<WPARAM>(_wtoi(argv[2])), 0) ? 0 : 1;
    }
    if (command == L"iconic") {
        Print(IsIconic(main) ? L"1" : L"0");
        return 0;
    }
    if (command == L"rect") {
        RECT frame;
        GetWindowRect(main, &frame);
        PrintRect(frame);
        return 0;
    }
    if (command == L"client-rect") {
        RECT client;
        GetClientRect(main, &client);
        MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
        PrintRect(client);
        return 0;
    }
    if (command == L"dpi") {
        Print(std::to_wstring(GetDpiForWindow(main)));
        return 0;
    }
    if (command == L"click-loop" && argc == 8) {
        HWND first = ControlAt(main, _wtoi(argv[2]), _wtoi(argv[3]));
        HWND second = ControlAt(main, _wtoi(argv[4]), _wtoi(argv[5]));
        for (int i = 0; i < _wtoi(argv[6]) && first != nullptr && second != nullptr; ++i) {
            SendMessageTimeoutW(i % 2 == 0 ? first : second, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                                nullptr);
            Sleep(static_cast<DWORD>(_wtoi(argv[7])));
        }
        return 0;
    }
    if (command == L"memory") {
        DWORD id = 0;
        GetWindowThreadProcessId(main, &id);
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (process == nullptr || !K32GetProcessMemoryInfo(process, &counters, sizeof counters)) {
            return 1;
        }
        CloseHandle(process);
        Print(std::to_wstring(counters.WorkingSetSize / 1024) + L" " +
              std::to_wstring(counters.PeakWorkingSetSize / 1024));
        return 0;
    }
    if (command == L"client-origin") {
        POINT origin = {0, 0};
        ClientToScreen(main, &origin);
        Print(std::to_wstring(origin.x) + L" " + std::to_wstring(origin.y));
        return 0;
    }
    if ((command == L"watch-titles" || command == L"watch-next") && argc >= 3) {
        const std::wstring until = argv[2];
        const DWORD limit = argc > 3 ? _wtoi(argv[3]) : timeout;
        const DWORD start = GetTickCount();
        // The first line says that the watch has begun. For watch-next the
        // title at that moment does not count: the watch is started before
        // the action whose titles it waits for, and the title may still be
        // the one that an earlier run left.
        std::wstring last = TextOf(main);
        Print(last);
        if (last == until && command == L"watch-titles") {
            return 0;
        }
        while (GetTickCount() - start < limit) {
            Sleep(5);
            std::wstring title = TextOf(main);
            if (title != last) {
                Print(title);
                last = title;
                if (title == until) {
                    return 0;
                }
            }
        }
        return 1;
    }
    if ((command == L"title-latency" && argc == 3) ||
        (command == L"latency-watch" && (argc == 3 || argc == 4))) {
        const ULONGLONG started = GetTickCount64();
        const std::wstring until = argc == 4 ? argv[3] : L"";
        ULONGLONG slowest = 0;
        std::vector<std::wstring> seen;
        while (GetTickCount64() - started < static_cast<ULONGLONG>(_wtoi(argv[2])) &&
               (until.empty() || seen.empty() || seen.back() != until)) {
            const ULONGLONG asked = GetTickCount64();
            std::wstring title = TextOf(main);
            slowest = std::max(slowest, GetTickCount64() - asked);
            if (seen.empty() || seen.back() != title) {
                if (seen.empty() && command == L"latency-watch") {
                    Print(L"watching");
                }
                seen.push_back(title);
            }
            Sleep(5);
        }
        Print(std::to_wstring(slowest));
        for (const std::wstring& title : seen) {
            Print(title);
        }
        return 0;
    }
    // select-and-time <list x y> <index> <other list x y> <count>: selects the
    // item as a user would and prints the milliseconds until the other list
    // holds `count` items.
    if (command == L"select-and-time" && argc == 8) {
        HWND list = ControlAt(main, _wtoi(argv[2]), _wtoi(argv[3]));
        HWND other = ControlAt(main, _wtoi(argv[5]), _wtoi(argv[6]));
        if (list == nullptr || other == nullptr) {
            return 1;
        }
        LRESULT count = _wtoi(argv[7]);
        ULONGLONG started = GetTickCount64();
        SendMessageW(list, LB_SETCURSEL, _wtoi(argv[4]), 0);
        Notify(list, LBN_SELCHANGE);
        if (WaitFor([&] { return SendMessageW(other, LB_GETCOUNT, 0, 0) == count; }, timeout)) {
            Print(std::to_wstring(GetTickCount64() - started));
            return 0;
        }
        return 1;
    }
    if (command == L"dialog") {
        HWND box = WaitFor(OpenBox, argc > 2 ? _wtoi(argv[2]) : timeout);
        if (box == nullptr) {
            return 1;
        }
        PrintTexts(box);
        return 0;
    }
    if (command == L"answer" && argc >= 3) {
        return Answer(argv[2], argc > 3 ? argv[3] : nullptr);
    }
    if (command == L"answer-lines" && argc >= 3) {
        std::wstring lines;
        for (int i = 3; i < argc; ++i) {
            lines += std::wstring(argv[i]) + L"\r\n";
        }
        return Answer(argv[2], lines.c_str());
    }
    if (command == L"enabled") {
        Print(IsWindowEnabled(main) ? L"1" : L"0");
        return 0;
    }
    if (command == L"restore-menu") {
        PostMessageW(main, WM_SYSCOMMAND, kRestoreBackupCommand, 0);
        return 0;
    }
    if (command == L"script-menu" && argc == 3) {
        for (const ScriptCommand& item : kScriptCommands) {
            if (argv[2] == std::wstring(item.word)) {
                PostMessageW(main, WM_SYSCOMMAND, item.command, 0);
                return 0;
            }
        }
        return 2;
    }
    if (command == L"set-clipboard") {
        std::wstring text;
        for (int i = 2; i < argc; ++i) {
            text += std::wstring(argv[i]) + L"\r\n";
        }
        return SetClipboardText(text) ? 0 : 1;
    }
    if (command == L"clipboard") {
        std::optional<std::wstring> text = ClipboardText();
        if (!text) {
            return 1;
        }
        Print(*text);
        return 0;
    }
    if (command == L"edit-whole-menu") {
        PostMessageW(main, WM_SYSCOMMAND, kEditWholeScriptCommand, 0);
        return 0;
    }
    if (command == L"choose" && argc == 3) {
        HWND box = WaitFor(OpenBox, timeout);
        HWND list = box == nullptr ? nullptr : FindWindowExW(box, nullptr, L"ListBox", nullptr);
        if (list == nullptr) {
            return 1;
        }
        SendMessageW(list, LB_SETCURSEL, _wtoi(argv[2]), 0);
        return Answer(L"ok", nullptr);
    }
    if (command == L"button-rect" && argc == 3) {
        HWND box = WaitFor(OpenBox, timeout);
        HWND button = box == nullptr ? nullptr : GetDlgItem(box, ButtonId(argv[2]));
        if (button == nullptr) {
            return 1;
        }
        RECT rect;
        GetWindowRect(button, &rect);
        PrintRect(rect);
        return 0;
    }
    if (command == L"in-box" && argc >= 5) {
        HWND box = WaitFor(OpenBox, timeout);
        return box == nullptr ? 1 : ControlCommand(box, argv[2], argc - 1, argv + 1);
    }
    if (argc >= 4) {
        return ControlCommand(main, command, argc, argv);
    }
    return 2;
}
