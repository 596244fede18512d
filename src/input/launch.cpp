#include "input/launch.h"

namespace lingxi {
namespace {
// The fixed length of the file-name part that LaunchWithCommandLine cuts off.
constexpr int kCutBytes = 17;
}  // namespace

Text FolderOfPath(std::string_view path) {
    int lastBackslash = FindLast(path, "\\");
    return lastBackslash < 0 ? Text() : Left(path, lastBackslash);
}

void LaunchFile(Desktop& desktop, const Text& path) {
    desktop.ShellExecute(PathFromGbk(path), PathFromGbk(FolderOfPath(path)));
}

bool LaunchWithCommandLine(Desktop& desktop, Files& files, const Text& path) {
    FilePath file = PathFromGbk(path);
    if (!files.Exists(file)) {
        return false;
    }
    Text directory = Left(path, static_cast<int>(path.size()) - kCutBytes);
    return desktop.CreateProcess(file, Text(kFixedCommandLine), PathFromGbk(directory));
}

}  // namespace lingxi
