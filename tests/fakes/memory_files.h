// In-memory file system for tests, obeying the files contract
// (tests/contract/files_contract.h) as the Windows files do: a read-only or
// held file is neither written, renamed over nor removed, and a folder is
// never taken for a file. Folders need not exist for the files in them.
// Switches make single operations fail so that tests can show what a
// failure leaves behind.
#pragma once

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    // The identities of paths that reach one file or folder by another
    // path; the others each have an identity of their own, and a missing
    // path none.
    std::map<FilePath, FileIdentity> identities;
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
        FilePath temp = FolderOf(path) + u"\\lx" + HexName(++tempFilesWritten) + u".tmp";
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
        return ReadExisting(path).bytes;
    }
    FileRead ReadExisting(const FilePath& path) override {
        auto found = files.find(path);
        if (found != files.end() && IsHeld(path)) {
            return {std::nullopt, FileError::InUse};
        }
        if (found == files.end() || unopenable.count(path) != 0) {
            return {std::nullopt, FileError::Other};
        }
        return {found->second};
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        if (unopenable.count(path) != 0 || !IsReplaceable(path)) {
            return false;
        }
        files[path] = std::string(bytes);
        return true;
    }
    std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                              std::string_view bytes) override {
        if (unopenable.count(path) != 0 || !IsReplaceable(path) || IsHeld(path)) {
            return std::nullopt;
        }
        std::string& file = files[path];
        file += bytes;
        return file.size();
    }
    bool IsDirectory(const FilePath& path) override { return folders.count(path) != 0; }
    bool CreateDirectory(const FilePath& path) override {
        return files.count(path) == 0 && folders.insert(path).second;
    }
    std::optional<FileIdentity> IdentityOf(const FilePath& path) override {
        if (auto set = identities.find(path); set != identities.end()) {
            return set->second;
        }
        if (!Exists(path)) {
            return std::nullopt;
        }
        return FileIdentity{1, std::hash<FilePath>{}(path)};
    }
    std::vector<std::u16string> FileNamesIn(const FilePath& folder) override {
        std::vector<std::u16string> names;
        const FilePath prefix = folder + u'\\';
        for (const auto& [path, bytes] : files) {
            if (path.starts_with(prefix) && path.find(u'\\', prefix.size()) == FilePath::npos) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        return names;
    }

private:
    static FilePath FolderOf(const FilePath& path) {
        return path.substr(0, std::min(path.find_last_of(u'\\'), path.size()));
    }
    // The hexadecimal digits of a temporary file's number, as Windows names
    // it: at most four.
    static FilePath HexName(int number) {
        static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        FilePath hex;
        for (unsigned value = static_cast<unsigned>(number) & 0xFFFFu; hex.empty() || value != 0;
             value >>= 4) {
            hex.insert(hex.begin(), kDigits[value & 0xFu]);
        }
        return hex;
    }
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
