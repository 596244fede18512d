#include "win32/main_window.h"

#include <commctrl.h>

#include "app/app_texts.h"
#include "app/main_window_setup.h"
#include "scripts/script_store.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"
#include "triggers/trigger_selection.h"
#include "win32/wide.h"
#include "win32/win32_controls.h"
#include "win32/win32_files.h"

namespace lingxi::win32 {
namespace {

constexpr wchar_t kClassName[] = L"LingxiMainWindow";

// Layout at 96 DPI; every figure is scaled to the window's DPI.
struct Box {
    int left, top, width, height;
};
constexpr Box kWindowBox = {50, 50, 322, 525};
constexpr Box k列表框脚本名称 = {88, 8, 216, 260};
constexpr Box k组合框选择热键 = {8, 247, 75, 20};
constexpr Box k列表框脚本内容 = {88, 273, 216, 162};
constexpr int kComboDropHeight = 120;

// The main window's input device does not observe the system keyboard and
// mouse yet, so a chosen trigger is stored and restored but never fires.
class UnobservedTriggerDevice : public TriggerDevice {
public:
    bool Initialise(std::uintptr_t) override { return false; }
    bool SelectDevices(bool, bool, bool) override { return false; }
    bool SetPollInterval(int) override { return false; }
};

// Everything the window owns, made when it is created.
struct MainWindow {
    MainWindow(HWND window, AppState& state, const Text& runDirectory)
        : window(window),
          state(state),
          settings(files, SettingsFilePath(runDirectory, keys)),
          title(window) {}

    HWND window;
    AppState& state;
    AppTexts texts = AppTexts::Load();
    SettingsTexts keys = SettingsTexts::Load();
    Win32Files files;
    SettingsFile settings;
    Win32Window title;
    std::unique_ptr<Win32ListBox> 列表框脚本名称;
    std::unique_ptr<Win32ListBox> 列表框脚本内容;
    std::unique_ptr<Win32ComboBox> 组合框选择热键;
    std::unique_ptr<ScriptStore> store;
    UnobservedTriggerDevice triggerDevice;
    std::unique_ptr<TriggerSelection> triggers;
};

struct CreateParams {
    AppState* state;
    const Text* runDirectory;
};

int Scale(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), 96);
}

HFONT MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight = -Scale(12, dpi);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HWND MakeControl(HWND parent, const wchar_t* className, DWORD style, Box box, UINT dpi,
                 HFONT font) {
    HWND control = CreateWindowExW(WS_EX_CLIENTEDGE, className, L"", WS_CHILD | WS_VISIBLE | style,
                                   Scale(box.left, dpi), Scale(box.top, dpi), Scale(box.width, dpi),
                                   Scale(box.height, dpi), parent, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void CreateControls(MainWindow& main) {
    UINT dpi = GetDpiForWindow(main.window);
    HFONT font = MessageFont(dpi);
    DWORD listStyle = WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    main.列表框脚本名称 = std::make_unique<Win32ListBox>(
        MakeControl(main.window, WC_LISTBOXW, listStyle, k列表框脚本名称, dpi, font));
    main.列表框脚本内容 = std::make_unique<Win32ListBox>(
        MakeControl(main.window, WC_LISTBOXW, listStyle, k列表框脚本内容, dpi, font));
    Box combo = k组合框选择热键;
    combo.height = kComboDropHeight;
    main.组合框选择热键 = std::make_unique<Win32ComboBox>(MakeControl(
        main.window, WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, combo, dpi, font));
    for (const Text& item : TriggerItems()) {
        main.组合框选择热键->Add(item);
    }
}

void OnCreate(HWND window, const CreateParams& params) {
    auto* main = new MainWindow(window, *params.state, *params.runDirectory);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
    CreateControls(*main);
    main->store = std::make_unique<ScriptStore>(main->settings, main->keys.scriptsKey,
                                                main->state.ScriptTable, *main->列表框脚本名称);
    main->triggers =
        std::make_unique<TriggerSelection>(main->state, main->settings, main->keys,
                                           *main->组合框选择热键, main->triggerDevice, nullptr);
    OnMainWindowCreated(main->title, main->texts, *main->store, *main->triggers);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_CREATE: {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            OnCreate(window, *static_cast<CreateParams*>(create->lpCreateParams));
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            delete main;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND OpenMainWindow(HINSTANCE instance, AppState& state, const Text& runDirectory) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    UINT dpi = GetDpiForSystem();
    CreateParams params{&state, &runDirectory};
    HWND window = CreateWindowExW(
        0, kClassName, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        Scale(kWindowBox.left, dpi), Scale(kWindowBox.top, dpi), Scale(kWindowBox.width, dpi),
        Scale(kWindowBox.height, dpi), nullptr, nullptr, instance, &params);
    if (window != nullptr) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    return window;
}

}  // namespace lingxi::win32
