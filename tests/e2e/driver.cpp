// End-to-end test driver: runs under Wine beside the program and looks at
// its windows from outside, as a user would see them. Prints UTF-8 on
// stdout; exits 0 on success, 1 when the window or control is not found,
// 2 on bad usage.
//
//   driver wait <timeout-ms>        wait for the main window; print its title
//   driver title                    print the main window's title
//   driver rect                     print the main window's left top width height
//   driver items <x> <y>            print the items of the list or combo box
//                                   at client point (x, y), one per line
//   driver close                    ask the main window to close
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr wchar_t kMainClass[] = L"LingxiMainWindow";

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

HWND MainWindow() {
    HWND window = FindWindowW(kMainClass, nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

std::wstring TitleOf(HWND window) {
    wchar_t text[1024];
    // WM_GETTEXT through SendMessageTimeout so that a busy program cannot
    // hang the driver.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 5000, &length)) {
        return {};
    }
    return std::wstring(text, length);
}

HWND ControlAt(HWND parent, int x, int y) {
    POINT point = {x, y};
    HWND child = ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
    return child == parent ? nullptr : child;
}

int PrintItems(HWND control) {
    wchar_t className[64];
    GetClassNameW(control, className, 64);
    bool combo = lstrcmpiW(className, L"ComboBox") == 0;
    UINT countMessage = combo ? CB_GETCOUNT : LB_GETCOUNT;
    UINT lengthMessage = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT textMessage = combo ? CB_GETLBTEXT : LB_GETTEXT;
    auto count = static_cast<int>(SendMessageW(control, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        auto length = SendMessageW(control, lengthMessage, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        length = SendMessageW(control, textMessage, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        Print(text);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return 2;
    }
    std::wstring command = argv[1];
    if (command == L"wait") {
        DWORD timeout = argc > 2 ? static_cast<DWORD>(_wtoi(argv[2])) : 20000;
        DWORD start = GetTickCount();
        while (MainWindow() == nullptr) {
            if (GetTickCount() - start > timeout) {
                return 1;
            }
            Sleep(50);
        }
        Print(TitleOf(MainWindow()));
        return 0;
    }
    HWND main = MainWindow();
    if (main == nullptr) {
        return 1;
    }
    if (command == L"title") {
        Print(TitleOf(main));
        return 0;
    }
    if (command == L"rect") {
        RECT frame;
        GetWindowRect(main, &frame);
        Print(std::to_wstring(frame.left) + L" " + std::to_wstring(frame.top) + L" " +
              std::to_wstring(frame.right - frame.left) + L" " +
              std::to_wstring(frame.bottom - frame.top));
        return 0;
    }
    if (command == L"items" && argc == 4) {
        HWND control = ControlAt(main, _wtoi(argv[2]), _wtoi(argv[3]));
        return control == nullptr ? 1 : PrintItems(control);
    }
    if (command == L"close") {
        PostMessageW(main, WM_CLOSE, 0, 0);
        return 0;
    }
    return 2;
}
