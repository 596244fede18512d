// In-memory file system for tests, obeying the files contract
// (tests/contract/files_contract.h) as the Windows files do: a read-only or
// held file is neither written, renamed over nor removed, and a folder is
// never taken for a file. Folders need not exist for the files in them.
// Switches make single operations fail so that tests can show what a
// failure leaves behind.
//
// The check worker reads through it while the GUI thread may write: each
// call holds a lock. A test sets its fields up while no check runs.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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
    // Files larger than the bytes kept of them, which are their first bytes:
    // the size their stamps give and a whole read counts, without the
    // memory.
    std::map<FilePath, std::uint64_t> sizes;
    // When each file was last written, by a count of the writes; 0 for a
    // file a test put into `files`.
    std::map<FilePath, std::uint64_t> lastWrites;
    // The bytes read of each file, by any read, in all.
    std::map<FilePath, std::uint64_t> bytesRead;

    FileRead OpenAndReadAll(const FilePath& path) override {
        std::lock_guard lock(mutex_);
        if (IsHeld(path)) {
            return {std::nullopt, FileError::InUse};
        }
        if (unopenable.count(path) != 0 || folders.count(path) != 0) {
            return {std::nullopt, FileError::Other};
        }
        if (files.count(path) == 0) {
            files.emplace(path, std::string());  // created empty
            Written(path);
        }
        bytesRead[path] += SizeOf(path);
        return {files[path], FileError::None, readOnly.count(path) != 0};
    }

    void Sleep(int milliseconds) override {
        std::lock_guard lock(mutex_);
        slept += milliseconds;
    }

    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        std::lock_guard lock(mutex_);
        if (failTempWrite) {
            return std::nullopt;
        }
        FilePath temp = FolderOf(path) + u"\\lx" + HexName(++tempFilesWritten) + u".tmp";
        files[temp] = std::string(bytes);
        Written(temp);
        return temp;
    }

    bool RenameOver(const FilePath& from, const FilePath& to) override {
        std::lock_guard lock(mutex_);
        if (failRename || files.count(from) == 0 || IsHeld(from) || !IsReplaceable(to)) {
            return false;
        }
        files[to] = files[from];
        lastWrites[to] = lastWrites[from];
        files.erase(from);
        return true;
    }

    bool Remove(const FilePath& path) override {
        std::lock_guard lock(mutex_);
        return IsReplaceable(path) && files.erase(path) != 0;
    }

    bool Exists(const FilePath& path) override {
        std::lock_guard lock(mutex_);
        return files.count(path) != 0 || folders.count(path) != 0;
    }

    std::optional<std::string> ReadFile(const FilePath& path) override {
        return ReadExisting(path).bytes;
    }
    FileRead ReadExisting(const FilePath& path) override { return ReadStart(path, UINT64_MAX, {}); }
    FileRead ReadStart(const FilePath& path, std::uint64_t count,
                       const std::stop_token& stop) override {
        std::lock_guard lock(mutex_);
        if (stop.stop_requested()) {
            return {std::nullopt, FileError::Other};
        }
        auto found = files.find(path);
        if (found != files.end() && IsHeld(path)) {
            return {std::nullopt, FileError::InUse};
        }
        if (found == files.end() || unopenable.count(path) != 0) {
            return {std::nullopt, FileError::Other};
        }
        bytesRead[path] += std::min(count, SizeOf(path));
        return {found->second.substr(0, std::min<std::uint64_t>(count, found->second.size()))};
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        std::lock_guard lock(mutex_);
        if (unopenable.count(path) != 0 || !IsReplaceable(path)) {
            return false;
        }
        files[path] = std::string(bytes);
        sizes.erase(path);
        Written(path);
        return true;
    }
    std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                              std::string_view bytes) override {
        std::lock_guard lock(mutex_);
        if (unopenable.count(path) != 0 || !IsReplaceable(path) || IsHeld(path)) {
            return std::nullopt;
        }
        std::string& file = files[path];
        file += bytes;
        Written(path);
        return file.size();
    }
    bool IsDirectory(const FilePath& path) override {
        std::lock_guard lock(mutex_);
        return folders.count(path) != 0;
    }
    bool CreateDirectory(const FilePath& path) override {
        std::lock_guard lock(mutex_);
        return files.count(path) == 0 && folders.insert(path).second;
    }
    std::optional<FileIdentity> IdentityOf(const FilePath& path) override {
        std::lock_guard lock(mutex_);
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
        for (FileEntry& entry : FilesIn(folder)) {
            names.push_back(std::move(entry.name));
        }
        return names;
    }
    std::vector<FileEntry> FilesIn(const FilePath& folder) override {
        std::lock_guard lock(mutex_);
        std::vector<FileEntry> entries;
        const FilePath prefix = folder + u'\\';
        for (const auto& [path, bytes] : files) {
            if (path.starts_with(prefix) && path.find(u'\\', prefix.size()) == FilePath::npos) {
                entries.push_back({path.substr(prefix.size()), StampAt(path)});
            }
        }
        return entries;
    }
    std::optional<FileStamp> StampOf(const FilePath& path) override {
        std::lock_guard lock(mutex_);
        if (files.count(path) == 0) {
            return std::nullopt;
        }
        return StampAt(path);
    }

private:
    std::uint64_t SizeOf(const FilePath& path) const {
        auto large = sizes.find(path);
        return large != sizes.end() ? large->second : files.at(path).size();
    }
    FileStamp StampAt(const FilePath& path) const {
        auto written = lastWrites.find(path);
        return {SizeOf(path), written != lastWrites.end() ? written->second : 0};
    }
    void Written(const FilePath& path) { lastWrites[path] = ++writes_; }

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

    std::recursive_mutex mutex_;
    std::uint64_t writes_ = 0;
};

}  // namespace lingxi::fakes
