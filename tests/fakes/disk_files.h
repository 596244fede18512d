// The Files port over the real disk of the test machine, for tests and
// benchmarks that want real file I/O. Backslashes in paths count as folder
// separators, as they do for the program on Windows. It obeys the files
// contract (tests/contract/files_contract.h) as the Windows files do: the
// read-only mark (no owner write bit) keeps a file from being written,
// renamed over or removed even where POSIX would allow it (to root, or by
// the folder's rights), and a folder is never read or removed as a file.
// POSIX has no holding a file open without sharing: nothing is ever in use.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "ports/files.h"

namespace lingxi::fakes {

// Its only state is the counter for temporary names; every path goes through Native, which turns
// backslashes into slashes before std::filesystem sees it.
class DiskFiles : public Files {
public:
    FileRead OpenAndReadAll(const FilePath& path) override {
        std::filesystem::path file = Native(path);
        std::error_code error;
        // A folder is refused before any opening, so it is never read as a file.
        if (std::filesystem::is_directory(file, error)) {
            return {std::nullopt, FileError::Other};
        }
        // A missing file is created empty, and the temporary stream closes it at once, so the read
        // below gets no bytes rather than failing.
        if (!std::filesystem::exists(file, error)) {
            std::ofstream(file, std::ios::binary);
        }
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            return {std::nullopt, FileError::Other};
        }
        std::string bytes{std::istreambuf_iterator<char>(stream), {}};
        // The read-only mark is looked up after reading and goes out with the bytes.
        return {std::move(bytes), FileError::None, IsMarkedReadOnly(file)};
    }

    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        // As GetTempFileName names them: "lx", up to four hex digits, ".tmp",
        // in a name no file has yet.
        const FilePath folder = path.substr(0, path.find_last_of(u"\\/") + 1);
        FilePath temp;
        do {
            char name[16];
            // Masking keeps the name to at most four hex digits: the 65537th name is lx1.tmp
            // again, and the loop passes over names already taken.
            std::snprintf(name, sizeof name, "lx%X.tmp", ++counter_ & 0xFFFF);
            temp = folder + PathFromGbk(name);
        } while (Exists(temp));
        std::ofstream stream(Native(temp), std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream is checked only after closing, so a write that fails while flushing counts
        // too; the partial temporary is then removed.
        stream.close();
        if (!stream) {
            Remove(temp);
            return std::nullopt;
        }
        return temp;
    }

    bool RenameOver(const FilePath& from, const FilePath& to) override {
        // A read-only target is refused here. Without this check, POSIX rename would replace it,
        // given the rights on the folder.
        if (IsMarkedReadOnly(Native(to))) {
            return false;
        }
        std::error_code error;
        std::filesystem::rename(Native(from), Native(to), error);
        return !error;
    }

    bool Remove(const FilePath& path) override {
        std::filesystem::path file = Native(path);
        std::error_code error;
        // Folders and read-only files are refused before remove is tried; a missing file makes
        // remove return false.
        if (std::filesystem::is_directory(file, error) || IsMarkedReadOnly(file)) {
            return false;
        }
        return std::filesystem::remove(file, error);
    }

    bool Exists(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::exists(Native(path), error);
    }

    std::optional<std::string> ReadFile(const FilePath& path) override {
        // The error kind is dropped: only the bytes or nullopt remain.
        return ReadExisting(path).bytes;
    }
    FileRead ReadExisting(const FilePath& path) override {
        std::error_code error;
        if (std::filesystem::is_directory(Native(path), error)) {
            return {std::nullopt, FileError::Other};
        }
        // Unlike OpenAndReadAll, a missing file is not created here and comes back as Other.
        std::ifstream stream(Native(path), std::ios::binary);
        if (!stream) {
            return {std::nullopt, FileError::Other};
        }
        return {std::string(std::istreambuf_iterator<char>(stream), {})};
    }
    FileRead ReadStart(const FilePath& path, std::uint64_t count,
                       const std::stop_token& stop) override {
        // StampOf fails for anything but a regular file, so folders and missing files end here
        // with Other.
        std::optional<FileStamp> stamp = StampOf(path);
        std::ifstream stream(Native(path), std::ios::binary);
        if (!stamp || !stream) {
            return {std::nullopt, FileError::Other};
        }
        constexpr std::size_t kPiece = 64 * 1024;
        std::string bytes;
        // No more than the stamp's size is read: count 100 on a 40-byte file gives 40. Reading
        // goes in 64 KiB pieces, with the stop token checked before each; a stop returns no bytes
        // at all.
        const auto wanted = static_cast<std::size_t>(std::min(count, stamp->size));
        bytes.reserve(wanted);
        while (bytes.size() < wanted) {
            if (stop.stop_requested()) {
                return {std::nullopt, FileError::Other};
            }
            const std::size_t had = bytes.size();
            bytes.resize(std::min(wanted, had + kPiece));
            stream.read(bytes.data() + had, static_cast<std::streamsize>(bytes.size() - had));
            // The string is cut back to what was read; a piece that reads nothing, as when the
            // file shrank since its stamp, ends the loop with the shorter bytes.
            bytes.resize(had + static_cast<std::size_t>(stream.gcount()));
            if (bytes.size() == had) {
                break;
            }
        }
        return {std::move(bytes)};
    }

    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        if (IsMarkedReadOnly(Native(path))) {
            return false;
        }
        std::ofstream stream(Native(path), std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        return static_cast<bool>(stream);
    }

    std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                              std::string_view bytes) override {
        if (IsMarkedReadOnly(Native(path))) {
            return std::nullopt;
        }
        std::ofstream stream(Native(path), std::ios::binary | std::ios::app);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        std::error_code error;
        // The size after appending is returned: 5 bytes onto a 10-byte file give 15.
        std::uintmax_t size = std::filesystem::file_size(Native(path), error);
        if (!stream || error) {
            return std::nullopt;
        }
        return size;
    }

    bool IsDirectory(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::is_directory(Native(path), error);
    }

    bool CreateDirectory(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::create_directory(Native(path), error);
    }

    std::vector<std::u16string> FileNamesIn(const FilePath& folder) override {
        std::vector<std::u16string> names;
        std::error_code error;
        // Listing stops at the first error and keeps the names found so far; subfolders are not
        // entered.
        for (std::filesystem::directory_iterator entry(Native(folder), error), end;
             !error && entry != end; entry.increment(error)) {
            // is_directory follows links, so a link to a folder is left out as well.
            if (!entry->is_directory(error)) {
                names.push_back(entry->path().filename().u16string());
            }
        }
        return names;
    }

    std::vector<FileEntry> FilesIn(const FilePath& folder) override {
        std::vector<FileEntry> entries;
        for (std::u16string& name : FileNamesIn(folder)) {
            std::optional<FileStamp> stamp = StampOf(folder + u'\\' + name);
            // A name whose stamp cannot be had, because it is no regular file or is gone since the
            // listing, is left out.
            if (stamp) {
                entries.push_back({std::move(name), *stamp});
            }
        }
        return entries;
    }

    // The modification time in nanoseconds for the write time: finer than
    // Windows' and as good for telling a change.
    std::optional<FileStamp> StampOf(const FilePath& path) override {
        struct stat status;
        // stat follows links, so a link is stamped as the file it leads to.
        if (::stat(Native(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return std::nullopt;
        }
        // Seconds and nanoseconds are joined: 2 s and 5 ns give 2000000005.
        return FileStamp{static_cast<std::uint64_t>(status.st_size),
                         static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                             static_cast<std::uint64_t>(status.st_mtim.tv_nsec)};
    }

    std::optional<FileIdentity> IdentityOf(const FilePath& path) override {
        struct stat status;
        if (::stat(Native(path).c_str(), &status) != 0) {
            return std::nullopt;
        }
        // Device and inode together tell the same file under two paths; because stat follows
        // links, a link has its target's identity.
        return FileIdentity{static_cast<std::uint32_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino)};
    }

    // What the user does to mark a file read-only.
    static void MarkReadOnly(const FilePath& path) {
        std::error_code error;
        // All three write bits are taken away, and a failure is ignored.
        std::filesystem::permissions(Native(path),
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove, error);
    }

private:
    static bool IsMarkedReadOnly(const std::filesystem::path& file) {
        std::error_code error;
        std::filesystem::file_status status = std::filesystem::status(file, error);
        // Only the owner's write bit counts. A folder or a missing path is never marked, so
        // writing a new file goes ahead.
        return std::filesystem::is_regular_file(status) &&
               (status.permissions() & std::filesystem::perms::owner_write) ==
                   std::filesystem::perms::none;
    }

    static std::filesystem::path Native(FilePath path) {
        // Only backslashes change; the UTF-16 text is then handed to std::filesystem::path as it
        // is.
        for (char16_t& c : path) {
            if (c == u'\\') {
                c = u'/';
            }
        }
        return path;
    }

    // This grows with each temporary name that is tried, per instance.
    int counter_ = 0;
};

}  // namespace lingxi::fakes
