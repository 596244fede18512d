// The Files port over the W file functions.
#pragma once

#include "ports/files.h"

namespace lingxi::win32 {

class Win32Files : public Files {
public:
    std::optional<std::string> OpenAndReadAll(const std::string& path) override;
    std::optional<std::string> WriteTempFileBeside(const std::string& path,
                                                   std::string_view bytes) override;
    bool RenameOver(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool Exists(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool WriteFile(const std::string& path, std::string_view bytes) override;
    bool IsDirectory(const std::string& path) override;
    bool CreateDirectory(const std::string& path) override;
};

}  // namespace lingxi::win32
