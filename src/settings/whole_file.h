// Whole files over the Files port, handled so that the only copy of what a
// user keeps is never at risk: a file is replaced only by a complete new
// file renamed over it, never rewritten in place (a full disk or a kill
// during an in-place write leaves it cut or empty), the temporary files that
// a kill leaves behind are removed at the next start, and a file that
// another program holds for a moment is read once it is let go.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "ports/files.h"

namespace lingxi {

// Writes `bytes` to a new file beside `path` and renames it over `path`.
// false when either fails: the file at `path` is then as it was, byte for
// byte, and the new file is removed.
bool ReplaceWholeFile(Files& files, const FilePath& path, std::string_view bytes);

// Whether `name` is one the Files port gives its temporary files: "lx", one
// to four hexadecimal digits and ".tmp", letters in any case.
bool IsTemporaryFileName(std::u16string_view name);

// Removes the temporary files in `folder` that an earlier copy, killed while
// it saved, left behind. Only the copy that holds the folder calls it: no
// other copy saves there meanwhile.
void RemoveLeftoverTemporaryFiles(Files& files, const FilePath& folder);

// How long a file that another program holds is tried again, in all, and
// the pause between tries.
inline constexpr int kHeldFileWaitMs = 5000;
inline constexpr int kHeldFileRetryMs = 100;

// Calls `read` until it gives the bytes or fails for another reason than a
// file held by another program, pausing kHeldFileRetryMs (Files::Sleep)
// between tries while `waitLeft` lasts, and takes the pauses from it. A
// request on `stop` ends the tries after the pause in hand.
FileRead RetryWhileHeld(Files& files, int& waitLeft, const std::function<FileRead()>& read,
                        const std::stop_token& stop = {});

// All bytes of an existing file; while another program holds it, tried
// again for up to kHeldFileWaitMs. nullopt when it cannot be read.
std::optional<std::string> ReadFileOnceLetGo(Files& files, const FilePath& path);

}  // namespace lingxi
