// The files the application hands its core objects: every call goes to the
// platform's files, but the pause between tries at a file that another
// program holds waits while dispatching messages (input/pumping_delay.h).
// A save that waits for a held file thus leaves the window answering
// instead of freezing it for seconds. Whoever waits must expect handlers to
// run meanwhile (see SettingsFile). Only the GUI thread uses these: the
// check worker reads the picture files through the platform's own files,
// whose pause dispatches nothing.
#pragma once

#include "input/pumping_delay.h"
#include "ports/event_loop.h"
#include "ports/files.h"

namespace lingxi {

class PumpingFiles : public Files {
public:
    PumpingFiles(Files& files, EventLoop& loop) : files_(files), loop_(loop) {}

    // Falls back to the platform's pause when the waitable timer cannot be
    // made, so that a pause always lasts its time.
    void Sleep(int milliseconds) override {
        if (!PumpingDelay(loop_, milliseconds)) {
            files_.Sleep(milliseconds);
        }
    }

    FileRead OpenAndReadAll(const FilePath& path) override { return files_.OpenAndReadAll(path); }
    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override {
        return files_.WriteTempFileBeside(path, bytes);
    }
    bool RenameOver(const FilePath& from, const FilePath& to) override {
        return files_.RenameOver(from, to);
    }
    bool Remove(const FilePath& path) override { return files_.Remove(path); }
    bool Exists(const FilePath& path) override { return files_.Exists(path); }
    std::optional<std::string> ReadFile(const FilePath& path) override {
        return files_.ReadFile(path);
    }
    FileRead ReadExisting(const FilePath& path) override { return files_.ReadExisting(path); }
    FileRead ReadStart(const FilePath& path, std::uint64_t count,
                       const std::stop_token& stop) override {
        return files_.ReadStart(path, count, stop);
    }
    bool WriteFile(const FilePath& path, std::string_view bytes) override {
        return files_.WriteFile(path, bytes);
    }
    std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                              std::string_view bytes) override {
        return files_.AppendToFile(path, bytes);
    }
    bool IsDirectory(const FilePath& path) override { return files_.IsDirectory(path); }
    bool CreateDirectory(const FilePath& path) override { return files_.CreateDirectory(path); }
    std::vector<std::u16string> FileNamesIn(const FilePath& folder) override {
        return files_.FileNamesIn(folder);
    }
    std::vector<FileEntry> FilesIn(const FilePath& folder) override {
        return files_.FilesIn(folder);
    }
    std::optional<FileStamp> StampOf(const FilePath& path) override { return files_.StampOf(path); }
    std::optional<FileIdentity> IdentityOf(const FilePath& path) override {
        return files_.IdentityOf(path);
    }

private:
    Files& files_;
    EventLoop& loop_;
};

}  // namespace lingxi
