// Port to the file system. Paths are UTF-16 (base/file_path.h), so any
// folder name works; the bytes read and written are the files' own.
#pragma once

#include "base/file_path.h"
#include "ports/port.h"

#include <optional>
#include <string>
#include <string_view>

namespace lingxi {

class Files : public Port {
public:
    // Opens `path` for reading and writing, shared with other processes,
    // creating it empty when it is missing and never truncating it, and
    // returns all its bytes. nullopt when it cannot be opened that way.
    virtual std::optional<std::string> OpenAndReadAll(const FilePath& path) = 0;

    // Writes `bytes` to a new, uniquely named file in the folder of `path`
    // and flushes it. Returns the new file's path, or nullopt, leaving no
    // file behind, when anything fails.
    virtual std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                        std::string_view bytes) = 0;

    // Renames `from` to `to`, atomically replacing a file at `to`. false on
    // failure, with both files as they were.
    virtual bool RenameOver(const FilePath& from, const FilePath& to) = 0;

    // Deletes the file at `path`. false on failure.
    virtual bool Remove(const FilePath& path) = 0;

    // Whether FindFirstFile finds an entry at `path`: a file or a folder.
    virtual bool Exists(const FilePath& path) = 0;

    // All bytes of an existing file, opened for reading only; nullopt when
    // it cannot be opened.
    virtual std::optional<std::string> ReadFile(const FilePath& path) = 0;
    // Creates or truncates the file, unshared, and writes `bytes`. false when
    // it cannot be opened or written.
    virtual bool WriteFile(const FilePath& path, std::string_view bytes) = 0;
    virtual bool IsDirectory(const FilePath& path) = 0;
    virtual bool CreateDirectory(const FilePath& path) = 0;
};

}  // namespace lingxi
