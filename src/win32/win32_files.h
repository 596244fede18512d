// The Files port over the W file functions.
#pragma once

#include "ports/files.h"

namespace lingxi::win32 {

class Win32Files : public Files {
public:
    FileRead OpenAndReadAll(const FilePath& path) override;
    void Sleep(int milliseconds) override;
    std::optional<FilePath> WriteTempFileBeside(const FilePath& path,
                                                std::string_view bytes) override;
    bool RenameOver(const FilePath& from, const FilePath& to) override;
    bool Remove(const FilePath& path) override;
    bool Exists(const FilePath& path) override;
    std::optional<std::string> ReadFile(const FilePath& path) override;
    FileRead ReadExisting(const FilePath& path) override;
    FileRead ReadStart(const FilePath& path, std::uint64_t count,
                       const std::stop_token& stop) override;
    bool WriteFile(const FilePath& path, std::string_view bytes) override;
    std::optional<std::uint64_t> AppendToFile(const FilePath& path,
                                              std::string_view bytes) override;
    bool IsDirectory(const FilePath& path) override;
    bool CreateDirectory(const FilePath& path) override;
    std::vector<std::u16string> FileNamesIn(const FilePath& folder) override;
    std::vector<FileEntry> FilesIn(const FilePath& folder) override;
    std::optional<FileStamp> StampOf(const FilePath& path) override;
    std::optional<FileIdentity> IdentityOf(const FilePath& path) override;
};

}  // namespace lingxi::win32
