// The main window: makes its controls, hands them to the application and
// passes each control's events and each timer's ticks on to it.
#pragma once

#include "win32/no_ansi_macros.h"

#include <cstdint>

#include "app/command_line.h"
#include "base/file_path.h"
#include "win32/window_count.h"

namespace lingxi::win32 {

// Registers the window class and opens the main window, whose files live in
// `runDirectory`, and carries out the command line once it is shown. With
// `otherCopyHoldsFolder` the window stores nothing (another copy keeps the
// folder's settings file); without, later copies find it by `folderKey`
// (app/single_copy.h). Returns the window, or nullptr when it could not be
// made.
HWND OpenMainWindow(HINSTANCE instance, const FilePath& runDirectory, std::uint64_t folderKey,
                    WindowCount& windows, const CommandLine& commandLine,
                    bool otherCopyHoldsFolder);

// Brings the main window of the copy that holds the folder of `folderKey` to
// the front, waiting up to `timeoutMs` for it to appear. false when none
// appeared.
bool BringFolderWindowToFront(std::uint64_t folderKey, DWORD timeoutMs);

}  // namespace lingxi::win32
