// The Files port over the real disk of the test machine, for tests and
// benchmarks that want real file I/O. Backslashes in paths count as folder
// separators, as they do for the program on Windows.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ports/files.h"

namespace lingxi::fakes {

class DiskFiles : public Files {
public:
    std::optional<std::string> OpenAndReadAll(const FilePath& path) override {
        std::filesystem::path file = Native(path);
        if (std::filesystem::is_directory(file)) {
            return std::nullopt;
        }
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        if (!stream) {
            stream.open(file, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
        }
        if (!stream) {
            return std::nullopt;
        }
        stream.seekg(0, std::ios::end);
        std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
        stream.seekg(0);
        stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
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
