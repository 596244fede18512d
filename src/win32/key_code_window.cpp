#include "win32/key_code_window.h"

#include <memory>

#include "app/key_code_texts.h"
#include "win32/ui_font.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace lingxi::win32 {
namespace {

constexpr wchar_t kClassName[] = L"LingxiKeyCodeWindow";

struct KeyCodeWindow {
    WindowCount* windows;
    ScopedFont font;
};

HWND openWindow = nullptr;

HWND MakeChild(HWND parent, const wchar_t* className, DWORD style, int x, int y, int width,
               int height, HFONT font, UINT dpi) {
    HWND child = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, Scale(x, dpi),
                                 Scale(y, dpi), Scale(width, dpi), Scale(height, dpi), parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void Fill(HWND window, KeyCodeWindow& state) {
    UINT dpi = GetDpiForWindow(window);
    state.font = CreateUiFont(dpi);
    KeyCodeTexts texts = KeyCodeTexts::Load();
    HWND rules = MakeChild(window, L"STATIC", SS_LEFT, 8, 8, 320, 136, state.font.Get(), dpi);
    SetWindowTextW(rules, Wide(texts.rules).c_str());
    HWND codes = MakeChild(window, L"EDIT",
                           WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                           0, 152, 328, 224, state.font.Get(), dpi);
    SendMessageW(codes, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(codes, Wide(texts.codes).c_str());
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<KeyCodeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE: {
            // The window owns its state from its first message on: a creation
            // that fails after this point ends with WM_NCDESTROY, which
            // deletes it; one that fails before leaves it with the caller.
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* owner = static_cast<std::unique_ptr<KeyCodeWindow>*>(create->lpCreateParams);
            state = owner->release();
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
            state->windows->Opened();
            break;
        }
        case WM_CREATE:
            Fill(window, *state);
            return 0;
        case WM_CTLCOLORSTATIC:
            // Keep the static text on the window's own background.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_NCDESTROY:
            if (state != nullptr) {
                WindowCount* windows = state->windows;
                delete state;
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                openWindow = nullptr;
                windows->Closed();
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void OpenKeyCodeWindow(WindowCount& windows) {
    if (openWindow != nullptr) {
        ShowWindow(openWindow, SW_SHOWNORMAL);
        SetForegroundWindow(openWindow);
        return;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, kClassName, WindowProc);

    UINT dpi = GetDpiForSystem();
    KeyCodeTexts texts = KeyCodeTexts::Load();
    // Handed to the window at its first message; deleted here when the
    // window could not even begin.
    auto state = std::make_unique<KeyCodeWindow>(KeyCodeWindow{&windows, ScopedFont()});
    openWindow = CreateWindowExW(0, kClassName, Wide(texts.caption).c_str(),
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, Scale(336, dpi), Scale(405, dpi),
                                 nullptr, nullptr, instance, &state);
    if (openWindow != nullptr) {
        ShowWindow(openWindow, SW_SHOWNORMAL);
    }
}

}  // namespace lingxi::win32
