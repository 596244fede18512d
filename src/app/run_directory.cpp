#include "app/run_directory.h"

namespace lingxi {

std::u16string RunDirectoryOf(std::u16string_view programPath) {
    std::size_t slash = programPath.find_last_of(u'\\');
    return std::u16string(slash == std::u16string_view::npos ? programPath
                                                             : programPath.substr(0, slash));
}

std::u16string CurrentDirectoryFor(std::u16string_view runDirectory) {
    bool driveAlone = runDirectory.size() == 2 && runDirectory[1] == u':';
    return std::u16string(runDirectory) + (driveAlone ? u"\\" : u"");
}

}  // namespace lingxi
