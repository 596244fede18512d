#include "win32/hotkey_window.h"

#include <memory>

#include "triggers/hotkey_manager.h"
#include "triggers/input_device.h"
#include "win32/dialog_template.h"
#include "win32/ui_font.h"
#include "win32/win32_controls.h"
#include "win32/win32_direct_input.h"

namespace lingxi::win32 {
namespace {

enum ControlId : int { k编辑框热键输入 = 201, k编辑框热键名称, k选择框捕获热键, k超级按钮1 };
constexpr UINT_PTR kPollTimer = 1;

struct ChildPlace {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    int left, top, width, height;
};

// Client pixels at 96 DPI.
constexpr ChildPlace kChildren[] = {
    {0, L"STATIC", L"热键代码:", SS_LEFT, 8, 14, 56, 24},
    {k编辑框热键输入, L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 64, 16, 128, 20},
    {0, L"STATIC", L"热键名称:", SS_LEFT, 8, 48, 56, 20},
    {k编辑框热键名称, L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 64, 48, 128, 20},
    {k选择框捕获热键, L"BUTTON", L"捕获热键", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 88, 72, 24},
    {k超级按钮1, L"BUTTON", L"增加/修改", BS_PUSHBUTTON | WS_TABSTOP, 120, 80, 72, 32},
};
constexpr int kOuterWidth = 208;
constexpr int kOuterHeight = 143;

struct HotkeyWindow {
    explicit HotkeyWindow(Application& application) : application(application) {}
    Application& application;
    HWND dialog = nullptr;
    ScopedFont font;
    std::unique_ptr<Win32EditBox> codes;
    std::unique_ptr<Win32EditBox> name;
    std::unique_ptr<Win32CheckBox> capture;
    std::unique_ptr<Win32Timer> pollTimer;
    Win32DirectInput system;
    std::unique_ptr<InputDevice> device;
    std::unique_ptr<HotkeyManager> manager;
};

void Build(HotkeyWindow& window) {
    HWND dialog = window.dialog;
    UINT dpi = GetDpiForWindow(dialog);
    window.font = CreateUiFont(dpi);
    for (const ChildPlace& child : kChildren) {
        HWND control =
            CreateWindowExW(0, child.className, child.text, WS_CHILD | WS_VISIBLE | child.style,
                            Scale(child.left, dpi), Scale(child.top, dpi), Scale(child.width, dpi),
                            Scale(child.height, dpi), dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)),
                            GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(window.font.Get()), FALSE);
    }
    SetWindowPos(dialog, nullptr, 0, 0, Scale(kOuterWidth, dpi), Scale(kOuterHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER);
    window.codes = std::make_unique<Win32EditBox>(GetDlgItem(dialog, k编辑框热键输入));
    window.name = std::make_unique<Win32EditBox>(GetDlgItem(dialog, k编辑框热键名称));
    window.capture = std::make_unique<Win32CheckBox>(GetDlgItem(dialog, k选择框捕获热键));
    window.pollTimer = std::make_unique<Win32Timer>(dialog, kPollTimer);
    window.device = std::make_unique<InputDevice>(window.system, *window.pollTimer);
    window.manager = window.application.NewHotkeyManager(
        HotkeyControls{*window.codes, *window.name, *window.capture}, *window.device,
        [dialog] { PostMessageW(dialog, WM_CLOSE, 0, 0); });
    HotkeyManager* manager = window.manager.get();
    window.device->onKey = [manager](int code, KeyState state) { manager->OnKey(code, state); };
}

INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<HotkeyWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            window = reinterpret_cast<HotkeyWindow*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            window->dialog = dialog;
            Build(*window);
            return TRUE;
        case WM_TIMER:
            if (wParam == kPollTimer) {
                window->device->Tick();
            }
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == k选择框捕获热键 && HIWORD(wParam) == BN_CLICKED) {
                window->manager->OnCaptureBoxClicked();
            } else if (LOWORD(wParam) == k超级按钮1 && HIWORD(wParam) == BN_CLICKED) {
                window->manager->OnStoreClicked();
            }
            // IDCANCEL, which the dialog manager makes of Esc, is ignored:
            // here Esc is a key to capture like any other (code 27), and
            // the window closes only by its close box or by storing.
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, IDOK);
            return TRUE;
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_DESTROY:
            // The window's device ends with it.
            window->manager.reset();
            window->device.reset();
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void ShowHotkeyWindow(HWND owner, Application& application) {
    DialogTemplate form(L"管理热键", 100, 60);
    HotkeyWindow window(application);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.Get(), owner, Proc,
                            reinterpret_cast<LPARAM>(&window));
}

}  // namespace lingxi::win32
