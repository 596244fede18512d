// A target for scripts in end-to-end tests: a window over the whole screen
// that appends every click and typed character it receives to a log file,
// one line each: "<tick ms> <event> <x> <y>" or "<tick ms> char <code>".
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

FILE* logFile = nullptr;

void Log(const char* event, long a, long b) {
    std::fprintf(logFile, "%lu %s %ld %ld\n", GetTickCount(), event, a, b);
    std::fflush(logFile);
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
        // The class has no CS_DBLCLKS, so every press arrives as a press.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            ClientToScreen(window, &point);
            const char* names[] = {"left-down", "left-up", "", "right-down", "right-up"};
            Log(names[message - WM_LBUTTONDOWN], point.x, point.y);
            return 0;
        }
        case WM_CHAR:
            Log("char", static_cast<long>(wParam), 0);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || (logFile = _wfopen(argv[1], L"a")) == nullptr) {
        return 2;
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"LingxiTestTarget";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"LingxiTestTarget", L"target", WS_POPUP | WS_VISIBLE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(window);
    Log("ready", 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::fclose(logFile);
    return 0;
}
