// An in-memory file system in which any call that can fail does fail at a
// chosen moment: the nth such call from now, with the failure the port
// promises (nullopt or false, nothing changed). It counts the calls, so a
// test can first learn how many an operation makes and then fail each in
// turn. Queries (Exists, IsDirectory) never fail: they report, not act.
#pragma once

#include "fakes/memory_files.h"

namespace lingxi::fakes {

class FaultyFiles : public MemoryFiles {
public:
    int calls = 0;   // calls that could fail, made so far
    int failAt = 0;  // the call (counting from 1) that fails; 0 for none

    FileRead OpenAndReadAll(const FilePath& path) override {
        return Failing() ? FileRead{std::nullopt, FileError::Other}
                         : MemoryFiles::OpenAndReadAll(path);
    }
    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        return Failing() ? std::nullopt : MemoryFiles::WriteTempFileBeside(path, bytes);
    }
    bool RenameOver(const FilePath& from, const FilePath& to) override {
        return !Failing() && MemoryFiles::RenameOver(from, to);
    }
    bool Remove(const FilePath& path) override { return !Failing() && MemoryFiles::Remove(path); }
    std::optional<std::string> ReadFile(const FilePath& path) override {
        return Failing() ? std::nullopt : MemoryFiles::ReadFile(path);
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        return !Failing() && MemoryFiles::WriteFile(path, bytes);
    }
    bool CreateDirectory(const FilePath& path) override {
        return !Failing() && MemoryFiles::CreateDirectory(path);
    }

private:
    bool Failing() { return ++calls == failAt; }
};

}  // namespace lingxi::fakes
