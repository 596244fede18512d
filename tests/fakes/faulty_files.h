// Files that forward every call to another Files (in memory, on disk, any)
// and make a chosen call fail: the nth call that can fail, counted from
// when `calls` was last set, fails with the failure the port promises
// (nullopt or false) and never reaches the files beneath, so nothing
// changes. It counts the calls, so a test can first learn how many an
// operation makes and then fail each in turn. Queries (Exists, IsDirectory)
// and Sleep never fail: they report or wait, not act.
#pragma once

#include "ports/files.h"

namespace lingxi::fakes {

class FaultyFiles : public Files {
public:
    explicit FaultyFiles(Files& base) : base_(base) {}

    int calls = 0;   // calls that could fail, made so far
    int failAt = 0;  // the call (counting from 1) that fails; 0 for none

    FileRead OpenAndReadAll(const FilePath& path) override {
        return Failing() ? FileRead{std::nullopt, FileError::Other} : base_.OpenAndReadAll(path);
    }
    void Sleep(int milliseconds) override { base_.Sleep(milliseconds); }
    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        return Failing() ? std::nullopt : base_.WriteTempFileBeside(path, bytes);
    }
    bool RenameOver(const FilePath& from, const FilePath& to) override {
        return !Failing() && base_.RenameOver(from, to);
    }
    bool Remove(const FilePath& path) override { return !Failing() && base_.Remove(path); }
    bool Exists(const FilePath& path) override { return base_.Exists(path); }
    std::optional<std::string> ReadFile(const FilePath& path) override {
        return Failing() ? std::nullopt : base_.ReadFile(path);
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        return !Failing() && base_.WriteFile(path, bytes);
    }
    bool IsDirectory(const FilePath& path) override { return base_.IsDirectory(path); }
    bool CreateDirectory(const FilePath& path) override {
        return !Failing() && base_.CreateDirectory(path);
    }

private:
    bool Failing() { return ++calls == failAt; }

    Files& base_;
};

}  // namespace lingxi::fakes
