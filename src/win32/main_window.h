// The main window: creates its controls, wires them to the core and runs
// the creation handler.
#pragma once

#include "win32/no_ansi_macros.h"

#include <memory>

#include "app/app_state.h"
#include "app/command_line.h"
#include "base/file_path.h"
#include "base/text.h"
#include "win32/window_count.h"

namespace lingxi::win32 {

// Registers the window class and opens the main window, whose files live in
// `runDirectory`, and carries out the command line once it is shown.
// Returns the window, or nullptr when it could not be made.
HWND OpenMainWindow(HINSTANCE instance, AppState& state, const FilePath& runDirectory,
                    WindowCount& windows, const CommandLine& commandLine);

}  // namespace lingxi::win32
