// Port to the file system. Paths are UTF-16 (base/file_path.h), so any
// folder name works; the bytes read and written are the files' own.
//
// Threads: the GUI thread calls every method. The check worker calls the
// queries and reads that a step's look at its picture files makes (Exists,
// StampOf, FilesIn, ReadStart, ReadExisting) and Sleep, while the GUI
// thread dispatches messages, so that a slow disk, a large folder or a
// large file leaves the window answering. An implementation keeps no state
// that these calls share with the others: the Windows files keep none, and
// two threads meet only in the file system, as two programs would.
#pragma once

#include "base/file_path.h"
#include "ports/port.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace lingxi {

// Why a file could not be opened.
enum class FileError {
    None,
    InUse,  // another program holds it open without sharing, or locked
    Other,  // anything else: a folder of that name, no rights, no disk
};

// What opening and reading a whole file gave.
struct FileRead {
    std::optional<std::string> bytes;   // all its bytes; nullopt when it could not be opened
    FileError error = FileError::None;  // why not
    bool readOnly = false;              // the file carries the read-only mark
};

// A file's size and the time it was last written: while neither changed,
// it is taken to hold the bytes it held.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;  // 100-nanosecond intervals since 1601 (a FILETIME)
    bool operator==(const FileStamp&) const = default;
};

// A file of a folder, as the folder's listing gives it.
struct FileEntry {
    std::u16string name;
    FileStamp stamp;
};

// Which file or folder on disk a path reaches: the same through every path
// to it (a symbolic link, a junction, a subst or mapped drive).
struct FileIdentity {
    std::uint32_t volumeSerial = 0;
    std::uint64_t fileIndex = 0;
    bool operator==(const FileIdentity&) const = default;
};

class Files : public Port {
public:
    // Opens `path` for reading, shared with other processes for reading,
    // writing and deleting, creating it empty when it is missing and never
    // truncating it, and returns all its bytes and whether it is marked
    // read-only. A read-only file can be read this way.
    virtual FileRead OpenAndReadAll(const FilePath& path) = 0;

    // Waits `milliseconds` without dispatching messages: the pause between
    // attempts at a file that another program holds. (The application's
    // files for the GUI thread dispatch messages meanwhile:
    // app/pumping_files.h.)
    virtual void Sleep(int milliseconds) = 0;

    // Writes `bytes` to a new, uniquely named file in the folder of `path`
    // and flushes it. Returns the new file's path, or nullopt, leaving no
    // file behind, when anything fails. The new file's name is "lx", one to
    // four hexadecimal digits and ".tmp" (GetTempFileName's names), so that
    // one left behind by a kill can be told from the user's files.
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
    // The same, and why not when it cannot be read: InUse while another
    // program holds it. Never creates the file; readOnly is not looked at.
    virtual FileRead ReadExisting(const FilePath& path) = 0;
    // The first `count` bytes of an existing file, or all of a shorter one,
    // opened as ReadExisting opens it: InUse while another program holds
    // it. No more than `count` bytes are read, however large the file. Once
    // `stop` is requested the read ends between two pieces of the file,
    // well under a millisecond apart, with nothing read (error Other).
    virtual FileRead ReadStart(const FilePath& path, std::uint64_t count,
                               const std::stop_token& stop) = 0;
    // Creates or truncates the file, unshared, and writes `bytes`. false when
    // it cannot be opened or written.
    virtual bool WriteFile(const FilePath& path, std::string_view bytes) = 0;
    // Opens the file, creating it when missing, shared for reading, and
    // writes `bytes` at its end. Returns its size afterwards, or nullopt
    // when it cannot be opened or written (held by another program, no
    // room): a note that may be lost, never a user's file.
    virtual std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                                      std::string_view bytes) = 0;
    virtual bool IsDirectory(const FilePath& path) = 0;
    virtual bool CreateDirectory(const FilePath& path) = 0;

    // The names of the files (not folders) in `folder`, in no set order;
    // none when it cannot be listed.
    virtual std::vector<std::u16string> FileNamesIn(const FilePath& folder) = 0;
    // The same files with their stamps, as the listing gives them (FindFirstFile
    // and FindNextFile): no file is opened.
    virtual std::vector<FileEntry> FilesIn(const FilePath& folder) = 0;
    // The stamp of the existing file (not folder) at `path`; nullopt when
    // there is none.
    virtual std::optional<FileStamp> StampOf(const FilePath& path) = 0;

    // The identity of the existing file or folder at `path` (opened with
    // FILE_FLAG_BACKUP_SEMANTICS, so that a folder opens too): its volume's
    // serial number and its file index. nullopt when it cannot be opened.
    virtual std::optional<FileIdentity> IdentityOf(const FilePath& path) = 0;
};

}  // namespace lingxi
