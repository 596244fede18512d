// Registers a top-level window class of the program: arrow cursor, the
// dialog background, the program's icon. Registering it again later fails
// harmlessly.
#pragma once

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

// The resource id of the program's icon (lingxi.rc).
inline constexpr int kProgramIcon = 1;

inline void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace lingxi::win32
