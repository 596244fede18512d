// In-memory file system for tests. Switches make single operations fail so
// that tests can show what a failure leaves behind.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ports/files.h"

namespace lingxi::fakes {

class MemoryFiles : public Files {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::set<std::string> unopenable;  // paths that OpenAndReadAll refuses
    std::set<std::string> readOnly;    // files that can be read but not replaced
    bool failTempWrite = false;
    bool failRename = false;
    int tempFilesWritten = 0;

    std::optional<std::string> OpenAndReadAll(const std::string& path) override {
        if (unopenable.count(path) != 0 || folders.count(path) != 0) {
            return std::nullopt;
        }
        return files[path];  // creates an empty file when missing
    }

    std::optional<std::string> WriteTempFileBeside(const std::string& path,
                                                   std::string_view bytes) override {
        if (failTempWrite) {
            return std::nullopt;
        }
        std::string temp = path + ".tmp" + std::to_string(++tempFilesWritten);
        files[temp] = std::string(bytes);
        return temp;
    }

    bool RenameOver(const std::string& from, const std::string& to) override {
        if (failRename || files.count(from) == 0 || readOnly.count(to) != 0) {
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        return true;
    }

    bool Remove(const std::string& path) override { return files.erase(path) != 0; }

    bool Exists(const std::string& path) override {
        return files.count(path) != 0 || folders.count(path) != 0;
    }

    std::optional<std::string> ReadFile(const std::string& path) override {
        auto found = files.find(path);
        if (found == files.end() || unopenable.count(path) != 0) {
            return std::nullopt;
        }
        return found->second;
    }
    bool WriteFile(const std::string& path, std::string_view bytes) override {
        if (unopenable.count(path) != 0 || folders.count(path) != 0 || readOnly.count(path) != 0) {
            return false;
        }
        files[path] = std::string(bytes);
        return true;
    }
    bool IsDirectory(const std::string& path) override { return folders.count(path) != 0; }
    bool CreateDirectory(const std::string& path) override { return folders.insert(path).second; }
};

}  // namespace lingxi::fakes
