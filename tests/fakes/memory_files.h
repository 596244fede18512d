// In-memory file system for tests, obeying the files contract
// (tests/contract/files_contract.h) as the Windows files do: a read-only or
// held file is neither written, renamed over nor removed, and a folder is
// never taken for a file. Folders need not exist for the files in them.
// Switches make single operations fail so that tests can show what a
// failure leaves behind.
#pragma once

#include <climits>
#include <map>
#include <set>
#include <string>

#include "ports/files.h"

namespace lingxi::fakes {

class MemoryFiles : public Files {
public:
    std::map<FilePath, std::string> files;
    std::set<FilePath> folders;
    std::set<FilePath> unopenable;  // paths that OpenAndReadAll refuses
    std::set<FilePath> readOnly;    // files that can be read but not replaced
    // Files another program holds, until Sleep has waited this many ms in
    // all (kForever: never let go).
    std::map<FilePath, int> inUseUntil;
    static constexpr int kForever = INT_MAX;
    int slept = 0;  // ms waited in Sleep
    bool failTempWrite = false;
    bool failRename = false;
    int tempFilesWritten = 0;

    FileRead OpenAndReadAll(const FilePath& path) override {
        if (IsHeld(path)) {
            return {std::nullopt, FileError::InUse};
        }
        if (unopenable.count(path) != 0 || folders.count(path) != 0) {
            return {std::nullopt, FileError::Other};
        }
        return {files[path], FileError::None,  // creates an empty file when missing
                readOnly.count(path) != 0};
    }

    void Sleep(int milliseconds) override { slept += milliseconds; }

    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        if (failTempWrite) {
            return std::nullopt;
        }
        FilePath temp = path + u".tmp" + PathFromGbk(std::to_string(++tempFilesWritten));
        files[temp] = std::string(bytes);
        return temp;
    }

    bool RenameOver(const FilePath& from, const FilePath& to) override {
        if (failRename || files.count(from) == 0 || IsHeld(from) || !IsReplaceable(to)) {
            return false;
        }
        files[to] = files[from];
        files.erase(from);
        return true;
    }

    bool Remove(const FilePath& path) override {
        return IsReplaceable(path) && files.erase(path) != 0;
    }

    bool Exists(const FilePath& path) override {
        return files.count(path) != 0 || folders.count(path) != 0;
    }

    std::optional<std::string> ReadFile(const FilePath& path) override {
        auto found = files.find(path);
        if (found == files.end() || unopenable.count(path) != 0 || IsHeld(path)) {
            return std::nullopt;
        }
        return found->second;
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        if (unopenable.count(path) != 0 || !IsReplaceable(path)) {
            return false;
        }
        files[path] = std::string(bytes);
        return true;
    }
    bool IsDirectory(const FilePath& path) override { return folders.count(path) != 0; }
    bool CreateDirectory(const FilePath& path) override {
        return files.count(path) == 0 && folders.insert(path).second;
    }

private:
    bool IsHeld(const FilePath& path) const {
        auto held = inUseUntil.find(path);
        return held != inUseUntil.end() && slept < held->second;
    }
    // Whether a file may be put or taken at `path`: no folder is there, and
    // no file that is read-only or held.
    bool IsReplaceable(const FilePath& path) const {
        return folders.count(path) == 0 && readOnly.count(path) == 0 && !IsHeld(path);
    }
};

}  // namespace lingxi::fakes
