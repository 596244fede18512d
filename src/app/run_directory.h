// The run directory: the folder that holds the program file, without a
// trailing backslash, where the settings file and the picture folder lie.
#pragma once

#include <string_view>

#include "base/file_path.h"

namespace lingxi {

// The folder of the program's full path: everything before its last
// backslash ("E:" for "E:\lingxi.exe").
FilePath RunDirectoryOf(std::u16string_view programPath);

// What to make the current directory so that it is the run directory. A
// drive alone ("E:") would name that drive's remembered folder, not its
// root, so it becomes "E:\".
FilePath CurrentDirectoryFor(std::u16string_view runDirectory);

}  // namespace lingxi
