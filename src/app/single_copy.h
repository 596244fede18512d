// One copy of the program per folder. Every copy keeps all its scripts in
// memory and saves them whole, so two copies that saved into one settings
// file would each overwrite what the other stored. The first copy started
// in a folder holds it; what a later copy there does is decided here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "base/file_path.h"
#include "ports/files.h"

namespace lingxi {

enum class CopyStart {
    Alone,          // no other copy holds the folder: this one keeps its file
    WithoutSaving,  // another copy holds it: run the command line, store nothing
    HandOver,       // another copy holds it and nothing was asked: bring that
                    // copy's window to the front and end with exit code 0
};

// What a copy does, given whether another copy holds its folder and what
// its command line asks. A command line that asks anything (a run, or a
// form that is refused with its message) is carried out, without saving.
CopyStart DecideCopyStart(bool otherCopyHoldsFolder, const CommandLine& commandLine);

// Where the folder's identity is read: the run directory, and for a drive
// alone ("E:") its root, since "E:" opens the volume rather than a folder.
FilePath FolderToIdentify(const FilePath& runDirectory);

// The folder's key: one number for every path to the same folder on disk.
// With the folder's identity (ports/files.h) it is the identity's, so that a
// symbolic link, a junction, a subst or a mapped drive give the key of the
// folder they reach. Without it, it is the path text's: the same for
// spellings that differ only in the case of ASCII letters or a trailing
// backslash.
std::uint64_t FolderKey(const FilePath& runDirectory, const std::optional<FileIdentity>& identity);

// The name of the named mutex by which the first copy holds the folder: the
// program's prefix and the folder's key in hex (a name cannot hold a
// backslash, so the path itself is not used).
std::u16string FolderMutexName(std::uint64_t folderKey);

}  // namespace lingxi
