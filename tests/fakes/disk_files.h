// The Files port over the real disk of the test machine, for tests and
// benchmarks that want real file I/O. Backslashes in paths count as folder
// separators, as they do for the program on Windows. It obeys the files
// contract (tests/contract/files_contract.h) as the Windows files do: the
// read-only mark (no owner write bit) keeps a file from being written,
// renamed over or removed even where POSIX would allow it (to root, or by
// the folder's rights), and a folder is never read or removed as a file.
// POSIX has no holding a file open without sharing: nothing is ever in use.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "ports/files.h"

namespace lingxi::fakes {

class DiskFiles : public Files {
public:
    FileRead OpenAndReadAll(const FilePath& path) override {
        std::filesystem::path file = Native(path);
        std::error_code error;
        if (std::filesystem::is_directory(file, error)) {
            return {std::nullopt, FileError::Other};
        }
        if (!std::filesystem::exists(file, error)) {
            std::ofstream(file, std::ios::binary);
        }
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            return {std::nullopt, FileError::Other};
        }
        std::string bytes{std::istreambuf_iterator<char>(stream), {}};
        return {std::move(bytes), FileError::None, IsMarkedReadOnly(file)};
    }

    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        FilePath temp = path + u".tmp" + PathFromGbk(std::to_string(++counter_));
        std::ofstream stream(Native(temp), std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        if (!stream) {
            Remove(temp);
            return std::nullopt;
        }
        return temp;
    }

    bool RenameOver(const FilePath& from, const FilePath& to) override {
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
        std::error_code error;
        if (std::filesystem::is_directory(Native(path), error)) {
            return std::nullopt;
        }
        std::ifstream stream(Native(path), std::ios::binary);
        if (!stream) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(stream), {});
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

    bool IsDirectory(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::is_directory(Native(path), error);
    }

    bool CreateDirectory(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::create_directory(Native(path), error);
    }

    // What the user does to mark a file read-only.
    static void MarkReadOnly(const FilePath& path) {
        std::error_code error;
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
        return std::filesystem::is_regular_file(status) &&
               (status.permissions() & std::filesystem::perms::owner_write) ==
                   std::filesystem::perms::none;
    }

    static std::filesystem::path Native(FilePath path) {
        for (char16_t& c : path) {
            if (c == u'\\') {
                c = u'/';
            }
        }
        return path;
    }

    int counter_ = 0;
};

}  // namespace lingxi::fakes
