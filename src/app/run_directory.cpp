/*
 * Derives the run directory from the program's path, and the current directory that stands for it.
 */
#include "app/run_directory.h"

namespace lingxi {

FilePath RunDirectoryOf(std::u16string_view programPath) {
    // Only a backslash ends the folder, so a path with none, such as "lingxi.exe", is returned
    // whole.
    std::size_t slash = programPath.find_last_of(u'\\');
    return FilePath(slash == std::u16string_view::npos ? programPath
                                                       : programPath.substr(0, slash));
}

FilePath CurrentDirectoryFor(std::u16string_view runDirectory) {
    bool driveAlone = runDirectory.size() == 2 && runDirectory[1] == u':';
    return FilePath(runDirectory) + (driveAlone ? u"\\" : u"");
}

}  // namespace lingxi
