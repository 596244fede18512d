// Files that forward every call to another Files (in memory, on disk, any)
// and make calls fail.
//
// The nth call that can fail, counted from when `calls` was last set, fails
// with the failure the port promises (nullopt or false) and never reaches
// the files beneath, so nothing changes. It counts the calls, so a test can
// first learn how many an operation makes and then fail each in turn.
// Queries (Exists, IsDirectory, FileNamesIn, FilesIn, StampOf, IdentityOf)
// and Sleep never fail: they report or wait, not act.
//
// Two switches stand for a disk that takes no new file, as long as they
// are set:
//  - `noNewFiles`: a folder where no new file can be made. No temporary
//    file, folder or new file is made; an existing file can still be
//    rewritten in place.
//  - `fullDisk`: a disk without room. Nothing new is made either, and a
//    file rewritten in place is cut: it is left empty and the write fails,
//    which is what an in-place write did on a full disk.
#pragma once

#include "ports/files.h"

namespace lingxi::fakes {

class FaultyFiles : public Files {
public:
    explicit FaultyFiles(Files& base) : base_(base) {}

    int calls = 0;   // calls that could fail, made so far
    int failAt = 0;  // the call (counting from 1) that fails; 0 for none
    bool noNewFiles = false;
    bool fullDisk = false;

    FileRead OpenAndReadAll(const FilePath& path) override {
        if (Failing() || (NoRoom() && !base_.Exists(path))) {
            return FileRead{std::nullopt, FileError::Other};
        }
        return base_.OpenAndReadAll(path);
    }
    void Sleep(int milliseconds) override { base_.Sleep(milliseconds); }
    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        return Failing() || NoRoom() ? std::nullopt : base_.WriteTempFileBeside(path, bytes);
    }
    bool RenameOver(const FilePath& from, const FilePath& to) override {
        return !Failing() && base_.RenameOver(from, to);
    }
    bool Remove(const FilePath& path) override { return !Failing() && base_.Remove(path); }
    bool Exists(const FilePath& path) override { return base_.Exists(path); }
    std::optional<std::string> ReadFile(const FilePath& path) override {
        return Failing() ? std::nullopt : base_.ReadFile(path);
    }
    FileRead ReadExisting(const FilePath& path) override {
        return Failing() ? FileRead{std::nullopt, FileError::Other} : base_.ReadExisting(path);
    }
    FileRead ReadStart(const FilePath& path, std::uint64_t count,
                       const std::stop_token& stop) override {
        return Failing() ? FileRead{std::nullopt, FileError::Other}
                         : base_.ReadStart(path, count, stop);
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        if (Failing() || (NoRoom() && !base_.Exists(path))) {
            return false;
        }
        if (fullDisk) {
            base_.WriteFile(path, "");
            return false;
        }
        return base_.WriteFile(path, bytes);
    }
    std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                              std::string_view bytes) override {
        if (Failing() || (NoRoom() && !base_.Exists(path)) || fullDisk) {
            return std::nullopt;
        }
        return base_.AppendToFile(path, bytes);
    }
    bool IsDirectory(const FilePath& path) override { return base_.IsDirectory(path); }
    bool CreateDirectory(const FilePath& path) override {
        return !Failing() && !NoRoom() && base_.CreateDirectory(path);
    }
    std::vector<std::u16string> FileNamesIn(const FilePath& folder) override {
        return base_.FileNamesIn(folder);
    }
    std::vector<FileEntry> FilesIn(const FilePath& folder) override {
        return base_.FilesIn(folder);
    }
    std::optional<FileStamp> StampOf(const FilePath& path) override { return base_.StampOf(path); }
    std::optional<FileIdentity> IdentityOf(const FilePath& path) override {
        return base_.IdentityOf(path);
    }

private:
    bool Failing() { return ++calls == failAt; }
    bool NoRoom() const { return noNewFiles || fullDisk; }

    Files& base_;
};

}  // namespace lingxi::fakes
