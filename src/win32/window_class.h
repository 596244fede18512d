// Registers a top-level window class of the program: arrow cursor, the
// dialog background. Registering it again later fails harmlessly.
#pragma once

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

inline void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace lingxi::win32
