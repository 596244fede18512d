// The Files port over the real disk of the test machine, for tests and
// benchmarks that want real file I/O. Backslashes in paths count as folder
// separators, as they do for the program on Windows.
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
        auto permissions = std::filesystem::status(file, error).permissions();
        bool readOnly =
            (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
        return {std::move(bytes), FileError::None, readOnly};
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
        std::error_code error;
        std::filesystem::rename(Native(from), Native(to), error);
        return !error;
    }

    bool Remove(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::remove(Native(path), error);
    }

    bool Exists(const FilePath& path) override {
        std::error_code error;
        return std::filesystem::exists(Native(path), error);
    }

    std::optional<std::string> ReadFile(const FilePath& path) override {
        std::ifstream stream(Native(path), std::ios::binary);
        if (!stream) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    bool WriteFile(const FilePath& path, std::string_view bytes) override {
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

private:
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
