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

// A file that a name stands for, with its stamp as the folder gave it.
struct NamedFile {
    FilePath path;
    FileStamp stamp;
};

// The existing files (not folders) of `folder` that `gbkName` stands for,
// in name order (letters in either case alike, then by code unit): the one
// it names, or those its wildcards fit, from one listing of the folder.
// Wildcards in a folder part of the name fit nothing. Called on the check
// worker: a folder of many files takes a while to list.
std::vector<NamedFile> PictureFilesNamed(Files& files, const FilePath& folder,
                                         std::string_view gbkName);

}  // namespace lingxi
