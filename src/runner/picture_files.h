// The picture files a find step's name stands for: the one file it names,
// or, when its last part holds the wildcards * (any characters, none
// included) or ? (any one character), which no Windows file name can hold,
// every file of that folder whose name fits, in name order.
#pragma once

#include <string_view>
#include <vector>

#include "base/file_path.h"
#include "ports/files.h"

namespace lingxi {

bool HasWildcards(std::string_view gbkName);

// Whether `name` fits `pattern`; letters A to Z match in either case, as
// Windows' file names do.
bool FitsWildcards(std::u16string_view pattern, std::u16string_view name);

// The files of `folder` that `gbkName` stands for, in name order (letters in
// either case alike, then by code unit). A name without wildcards stands
// for its one path, whether it exists or not; wildcards in a folder part of
// the name fit nothing.
std::vector<FilePath> PictureFilesNamed(Files& files, const FilePath& folder,
                                        std::string_view gbkName);

}  // namespace lingxi
