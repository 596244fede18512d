// The hotkey window 管理热键, shown modally over the main window.
#pragma once

#include "win32/no_ansi_macros.h"

#include "app/application.h"

namespace lingxi::win32 {

// Returns when the window has closed.
void ShowHotkeyWindow(HWND owner, Application& application);

}  // namespace lingxi::win32
