#include "win32/main_window.h"

#include "app/application.h"
#include "win32/hotkey_window.h"
#include "win32/key_code_window.h"
#include "win32/main_window_layout.h"
#include "win32/ui_font.h"
#include "win32/wide.h"
#include "win32/win32_controls.h"
#include "win32/win32_desktop.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_direct_input.h"
#include "win32/win32_event_loop.h"
#include "win32/win32_files.h"
#include "win32/win32_input_hooks.h"
#include "win32/win32_session.h"
#include "win32/win32_top_windows.h"
#include "win32/window_class.h"

#include <array>
#include <span>

namespace lingxi::win32 {
namespace {

constexpr wchar_t kClassName[] = L"LingxiMainWindow";
// The window property that holds the key of the folder whose copy owns the
// window, by which a later copy in that folder finds it.
constexpr wchar_t kFolderProperty[] = L"LingxiFolder";

enum TimerId : UINT_PTR { k时钟获取坐标 = 1, k时钟运行脚本 = 2, k时钟输入设备1 = 3 };
// The timers of the runs beside the shown one take the ids from here on.
constexpr UINT_PTR kFirstSideRunTimer = 0x20;
constexpr std::size_t kSideRunTimers = 8;

// Posted by the hooks thread when the user pushes the mouse into the
// fail-safe corner.
constexpr UINT kFailSafeMessage = WM_APP + 1;
// Posted at creation: the command line is carried out once the window shows.
constexpr UINT kShownMessage = WM_APP + 2;
// The system menu's own items; Windows keeps the low four bits of its
// commands, so ours are multiples of 16 below 0xF000. The end-to-end driver
// sends them too.
constexpr UINT kOpenRunRecordCommand = 0x0110;
constexpr UINT kRestoreBackupCommand = 0x0120;
constexpr UINT kEditWholeScriptCommand = 0x0130;
constexpr UINT kCopyScriptCommand = 0x0140;
constexpr UINT kPasteScriptCommand = 0x0150;
constexpr UINT kExportScriptCommand = 0x0160;
constexpr UINT kImportScriptCommand = 0x0170;

// The application's call for each command of our menus, and its item's text.
struct MenuCommand {
    UINT id;
    void (Application::*call)();
    Text AppTexts::*text;
};

constexpr MenuCommand kMenuCommands[] = {
    {kRestoreBackupCommand, &Application::On恢复备份, &AppTexts::restoreMenuItem},
    {kOpenRunRecordCommand, &Application::OnOpenRunRecord, &AppTexts::runRecordMenuItem},
    {kEditWholeScriptCommand, &Application::OnEditWholeScript, &AppTexts::editWholeMenuItem},
    {kCopyScriptCommand, &Application::OnCopyScript, &AppTexts::copyScriptMenuItem},
    {kPasteScriptCommand, &Application::OnPasteScript, &AppTexts::pasteScriptMenuItem},
    {kExportScriptCommand, &Application::OnExportScript, &AppTexts::exportScriptMenuItem},
    {kImportScriptCommand, &Application::OnImportScript, &AppTexts::importScriptMenuItem},
};

// The commands of each list's own menu: the step list edits its script
// whole; the name list passes scripts to other users and takes them.
constexpr UINT kStepListMenu[] = {kEditWholeScriptCommand};
constexpr UINT kNameListMenu[] = {kCopyScriptCommand, kPasteScriptCommand, kExportScriptCommand,
                                  kImportScriptCommand};

// Which of the application's calls each control's notification makes.
struct ControlEvent {
    ControlId id;
    WORD notification;
    void (Application::*call)();
};

constexpr ControlEvent kControlEvents[] = {
    {k列表框脚本名称, LBN_SELCHANGE, &Application::On列表框脚本名称Selected},
    {k列表框脚本名称, LBN_DBLCLK, &Application::On列表框脚本名称DoubleClicked},
    {k列表框脚本内容, LBN_DBLCLK, &Application::On列表框脚本内容DoubleClicked},
    {k组合框选择热键, CBN_SELCHANGE, &Application::On组合框选择热键Selected},
    {k按钮选择脚本上移, BN_CLICKED, &Application::On按钮选择脚本上移},
    {k按钮选择脚本下移, BN_CLICKED, &Application::On按钮选择脚本下移},
    {k按钮选择脚本删除, BN_CLICKED, &Application::On按钮选择脚本删除},
    {k按钮说明, BN_CLICKED, &Application::On按钮说明},
    {k选择框运行, BN_CLICKED, &Application::On选择框运行},
    {k选择框录制, BN_CLICKED, &Application::On选择框录制},
    {k选择框获取坐标, BN_CLICKED, &Application::On选择框获取坐标},
    {k按钮脚本上移, BN_CLICKED, &Application::On按钮脚本上移},
    {k按钮脚本下移, BN_CLICKED, &Application::On按钮脚本下移},
    {k按钮删除, BN_CLICKED, &Application::On按钮删除},
    {k按钮保存, BN_CLICKED, &Application::On按钮保存},
    {k按钮增加脚本, BN_CLICKED, &Application::On按钮增加脚本},
    {k按钮区域截图, BN_CLICKED, &Application::On按钮区域截图},
    {k按钮热键管理, BN_CLICKED, &Application::On按钮热键管理},
};

struct TimerEvent {
    TimerId id;
    void (Application::*call)();
};

constexpr TimerEvent kTimerEvents[] = {
    {k时钟运行脚本, &Application::On时钟运行脚本},
    {k时钟获取坐标, &Application::On时钟获取坐标},
    {k时钟输入设备1, &Application::On时钟输入设备1},
};

struct CreateParams {
    const FilePath* runDirectory;
    std::uint64_t folderKey;
    WindowCount* windows;
    const CommandLine* commandLine;
    bool otherCopyHoldsFolder;
};

// The window's ports over its controls, the platform's ports and the
// application over them, made once the controls exist. The hooks outlive
// the application, which removes them first.
struct MainWindow {
    MainWindow(HWND window, const CreateParams& params)
        : window(window),
          windows(*params.windows),
          app(MainControls{title, 列表框脚本名称, 列表框脚本内容, 组合框选择热键, 组合框增加脚本,
                           选择框运行, 选择框获取坐标, 选择框延迟模式, 选择框录制, 编辑框1, 编辑框2,
                           编辑框3, 编辑框4, 时钟运行脚本, 时钟获取坐标, 时钟输入设备1,
                           SideRunTimers()},
              Platform{files, desktop, loop, dialogs, inputDevices, hooks, clock, workstation,
                       topWindows},
              WindowRequests{[this] { ShowHotkeyWindow(this->window, app); },
                             [this] { OpenKeyCodeWindow(windows); },
                             [window] { PostMessageW(window, kFailSafeMessage, 0, 0); },
                             [this](int exitCode) {
                                 windows.EndWith(exitCode);
                                 PostMessageW(this->window, WM_CLOSE, 0, 0);
                             }},
              *params.runDirectory, *params.commandLine, params.otherCopyHoldsFolder) {}

    HWND Control(ControlId id) const { return GetDlgItem(window, id); }
    std::vector<Timer*> SideRunTimers() {
        std::vector<Timer*> timers;
        for (Win32Timer& timer : sideRunTimers) {
            timers.push_back(&timer);
        }
        return timers;
    }

    HWND window;
    WindowCount& windows;
    ScopedFont font = LayOut(window, GetDpiForWindow(window));
    Win32Window title{window};
    Win32ListBox 列表框脚本名称{Control(k列表框脚本名称)};
    Win32ListBox 列表框脚本内容{Control(k列表框脚本内容)};
    Win32ComboBox 组合框选择热键{Control(k组合框选择热键)};
    Win32ComboBox 组合框增加脚本{Control(k组合框增加脚本)};
    Win32CheckBox 选择框运行{Control(k选择框运行)};
    Win32CheckBox 选择框获取坐标{Control(k选择框获取坐标)};
    Win32CheckBox 选择框延迟模式{Control(k选择框延迟模式)};
    Win32CheckBox 选择框录制{Control(k选择框录制)};
    Win32EditBox 编辑框1{Control(k编辑框1)};
    Win32EditBox 编辑框2{Control(k编辑框2)};
    Win32EditBox 编辑框3{Control(k编辑框3)};
    Win32EditBox 编辑框4{Control(k编辑框4)};
    Win32Timer 时钟运行脚本{window, k时钟运行脚本};
    Win32Timer 时钟获取坐标{window, k时钟获取坐标};
    Win32Timer 时钟输入设备1{window, k时钟输入设备1};
    std::array<Win32Timer, kSideRunTimers> sideRunTimers{{{window, kFirstSideRunTimer},
                                                          {window, kFirstSideRunTimer + 1},
                                                          {window, kFirstSideRunTimer + 2},
                                                          {window, kFirstSideRunTimer + 3},
                                                          {window, kFirstSideRunTimer + 4},
                                                          {window, kFirstSideRunTimer + 5},
                                                          {window, kFirstSideRunTimer + 6},
                                                          {window, kFirstSideRunTimer + 7}}};
    Win32Files files;
    Win32Clock clock;
    Win32Workstation workstation;
    Win32TopWindows topWindows;
    Win32Desktop desktop;
    Win32EventLoop loop;
    Win32Dialogs dialogs{window};
    Win32DirectInput inputDevices;
    Win32InputHooks hooks;
    Application app;
    // Handlers of this window now on the stack: a close that arrives inside
    // one (a step that waits dispatches messages) frees nothing until the
    // outermost has returned.
    int handlersRunning = 0;
    bool destroyed = false;
};

void OnCommand(MainWindow& main, WORD id, WORD notification) {
    for (const ControlEvent& event : kControlEvents) {
        if (event.id == id && event.notification == notification) {
            return (main.app.*event.call)();
        }
    }
}

const MenuCommand* CommandOf(UINT id) {
    for (const MenuCommand& command : kMenuCommands) {
        if (command.id == id) {
            return &command;
        }
    }
    return nullptr;
}

void AppendCommand(HMENU menu, UINT id, const AppTexts& texts) {
    AppendMenuW(menu, MF_STRING, id, Wide(texts.*(CommandOf(id)->text)).c_str());
}

// A list's own menu at the point of a right click (or, from the keyboard,
// at the list's corner); the command chosen, or 0.
UINT ShowListMenu(HWND list, LPARAM at, std::span<const UINT> commands, const AppTexts& texts) {
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (point.x == -1 && point.y == -1) {
        RECT area;
        GetWindowRect(list, &area);
        point = {area.left, area.top};
    }
    HMENU menu = CreatePopupMenu();
    for (UINT id : commands) {
        AppendCommand(menu, id, texts);
    }
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, GetParent(list), nullptr));
    DestroyMenu(menu);
    return chosen;
}

// Carries out one of our menus' commands; false for another command.
bool RunMenuCommand(MainWindow& main, UINT id) {
    const MenuCommand* command = CommandOf(id);
    if (command == nullptr) {
        return false;
    }
    (main.app.*command->call)();
    return true;
}

LRESULT HandleMessage(MainWindow& main, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(main, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            for (const TimerEvent& event : kTimerEvents) {
                if (event.id == wParam) {
                    (main.app.*event.call)();
                }
            }
            if (wParam >= kFirstSideRunTimer && wParam < kFirstSideRunTimer + kSideRunTimers) {
                main.app.OnSideRunTimer(static_cast<int>(wParam - kFirstSideRunTimer));
            }
            return 0;
        case kFailSafeMessage:
            main.app.OnFailSafe();
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are the system's own.
            if (RunMenuCommand(main, static_cast<UINT>(wParam & 0xFFF0))) {
                return 0;
            }
            break;
        case WM_CONTEXTMENU: {
            HWND list = reinterpret_cast<HWND>(wParam);
            const int id = GetDlgCtrlID(list);
            if (id == k列表框脚本内容 || id == k列表框脚本名称) {
                const std::span<const UINT> commands =
                    id == k列表框脚本内容 ? std::span<const UINT>(kStepListMenu) : kNameListMenu;
                RunMenuCommand(main, ShowListMenu(list, lParam, commands, main.app.Texts()));
                return 0;
            }
            break;
        }
        case WM_HOTKEY:
            main.app.OnHotKey(static_cast<int>(wParam));
            return 0;
        case kShownMessage:
            main.app.OnShown();
            return 0;
        case WM_CLOSE:
            if (!main.app.OnCloseRequested()) {
                return 0;
            }
            break;
        // The end of the Windows session closes the program as a close
        // does: unsaved lines are asked about, and Cancel keeps it going.
        case WM_QUERYENDSESSION:
            return main.app.OnCloseRequested() ? TRUE : FALSE;
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(main.window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            main.font = LayOut(main.window, HIWORD(wParam));
            return 0;
        }
        case WM_NCDESTROY:
            SetWindowLongPtrW(main.window, GWLP_USERDATA, 0);
            RemovePropW(main.window, kFolderProperty);
            main.hooks.Uninstall();
            main.destroyed = true;
            break;
        default:
            break;
    }
    return DefWindowProcW(main.window, message, wParam, lParam);
}

void AddSystemMenuItems(HWND window, const AppTexts& texts) {
    HMENU menu = GetSystemMenu(window, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const MenuCommand& command : kMenuCommands) {
        AppendCommand(menu, command.id, texts);
    }
}

void OnCreate(HWND window, const CreateParams& params) {
    CreateControls(window);
    // Only the copy that holds the folder is found by later copies.
    if (!params.otherCopyHoldsFolder) {
        SetPropW(window, kFolderProperty,
                 reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(params.folderKey)));
    }
    auto* main = new MainWindow(window, params);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
    main->windows.Opened();
    main->app.OnCreated();
    AddSystemMenuItems(window, main->app.Texts());
    PostMessageW(window, kShownMessage, 0, 0);
}

// Frees the window's objects once no handler of it is left on the stack.
void FreeWhenIdle(MainWindow* main) {
    if (main->handlersRunning > 0 || !main->destroyed) {
        return;
    }
    WindowCount& windows = main->windows;
    delete main;
    windows.Closed();
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        OnCreate(window, *static_cast<CreateParams*>(create->lpCreateParams));
        return 0;
    }
    if (main == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    ++main->handlersRunning;
    LRESULT result = HandleMessage(*main, message, wParam, lParam);
    --main->handlersRunning;
    FreeWhenIdle(main);
    return result;
}

}  // namespace

HWND OpenMainWindow(HINSTANCE instance, const FilePath& runDirectory, std::uint64_t folderKey,
                    WindowCount& windows, const CommandLine& commandLine,
                    bool otherCopyHoldsFolder) {
    RegisterWindowClass(instance, kClassName, WindowProc);

    UINT dpi = GetDpiForSystem();
    CreateParams params{&runDirectory, folderKey, &windows, &commandLine, otherCopyHoldsFolder};
    HWND window =
        CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        Scale(kWindowLeft, dpi), Scale(kWindowTop, dpi), Scale(kWindowWidth, dpi),
                        Scale(kWindowHeight, dpi), nullptr, nullptr, instance, &params);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    return window;
}

namespace {

struct FolderWindowSearch {
    HANDLE key;
    HWND found = nullptr;
};

BOOL CALLBACK FindFolderWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<FolderWindowSearch*>(parameter);
    wchar_t className[64];
    if (GetClassNameW(window, className, 64) != 0 && lstrcmpW(className, kClassName) == 0 &&
        GetPropW(window, kFolderProperty) == search->key) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool BringFolderWindowToFront(std::uint64_t folderKey, DWORD timeoutMs) {
    FolderWindowSearch search{reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(folderKey))};
    DWORD start = GetTickCount();
    for (;;) {
        EnumWindows(FindFolderWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            break;
        }
        if (GetTickCount() - start >= timeoutMs) {
            return false;
        }
        Sleep(100);
    }
    if (IsIconic(search.found)) {
        ShowWindow(search.found, SW_RESTORE);
    }
    SetForegroundWindow(search.found);
    return true;
}

}  // namespace lingxi::win32
