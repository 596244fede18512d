#include "win32/win32_files.h"

#include "win32/no_ansi_macros.h"

#include <utility>

#include "win32/scoped_handle.h"
#include "win32/wide.h"

namespace lingxi::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring FolderOf(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// All bytes to the end, or the first `most` of them, or nullopt when a read
// fails (a range of the file locked by another program, say): part of a
// file is never taken for all.
// Once `stop` is requested, nullopt, between two pieces of 64 KB. Room
// for the whole file is taken first, so that no piece copies what came
// before it.
std::optional<std::string> ReadAll(HANDLE file, std::uint64_t most = UINT64_MAX,
                                   const std::stop_token& stop = {}) {
    std::string bytes;
    LARGE_INTEGER size = {};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        bytes.reserve(
            static_cast<std::size_t>(std::min(most, static_cast<std::uint64_t>(size.QuadPart))));
    }
    char buffer[64 * 1024];
    while (bytes.size() < most) {
        if (stop.stop_requested()) {
            SetLastError(ERROR_OPERATION_ABORTED);
            return std::nullopt;
        }
        DWORD wanted =
            static_cast<DWORD>(std::min<std::uint64_t>(sizeof buffer, most - bytes.size()));
        DWORD read = 0;
        if (!::ReadFile(file, buffer, wanted, &read, nullptr)) {
            return std::nullopt;
        }
        if (read == 0) {
            break;
        }
        bytes.append(buffer, read);
    }
    return bytes;
}

std::uint64_t Joined(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

FileStamp StampFrom(DWORD sizeHigh, DWORD sizeLow, const FILETIME& written) {
    return {Joined(sizeHigh, sizeLow), Joined(written.dwHighDateTime, written.dwLowDateTime)};
}

FileError ErrorOf(DWORD code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ? FileError::InUse
                                                                           : FileError::Other;
}

}  // namespace

FileRead Win32Files::OpenAndReadAll(const FilePath& path) {
    ScopedHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        return {std::nullopt, ErrorOf(GetLastError())};
    }
    BY_HANDLE_FILE_INFORMATION information = {};
    bool readOnly = GetFileInformationByHandle(file.Get(), &information) &&
                    (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    std::optional<std::string> bytes = ReadAll(file.Get());
    if (!bytes) {
        return {std::nullopt, ErrorOf(GetLastError()), readOnly};
    }
    return {std::move(bytes), FileError::None, readOnly};
}

void Win32Files::Sleep(int milliseconds) {
    ::Sleep(static_cast<DWORD>(std::max(milliseconds, 0)));
}

std::optional<FilePath> Win32Files::WriteTempFileBeside(const FilePath& path,
                                                        std::string_view bytes) {
    wchar_t temp[MAX_PATH + 16];
    if (GetTempFileNameW(FolderOf(Wide(path)).c_str(), L"lx", 0, temp) == 0) {
        return std::nullopt;
    }
    bool written = false;
    {
        ScopedHandle file(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        written = file.IsValid() && WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    }
    if (!written) {
        DeleteFileW(temp);
        return std::nullopt;
    }
    return PathOf(temp);
}

bool Win32Files::RenameOver(const FilePath& from, const FilePath& to) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32Files::Remove(const FilePath& path) {
    return DeleteFileW(Wide(path).c_str()) != 0;
}

bool Win32Files::Exists(const FilePath& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}

std::optional<std::string> Win32Files::ReadFile(const FilePath& path) {
    return ReadExisting(path).bytes;
}

FileRead Win32Files::ReadExisting(const FilePath& path) {
    return ReadStart(path, UINT64_MAX, {});
}

FileRead Win32Files::ReadStart(const FilePath& path, std::uint64_t count,
                               const std::stop_token& stop) {
    ScopedHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        return {std::nullopt, ErrorOf(GetLastError())};
    }
    std::optional<std::string> bytes = ReadAll(file.Get(), count, stop);
    if (!bytes) {
        return {std::nullopt, ErrorOf(GetLastError())};
    }
    return {std::move(bytes)};
}

bool Win32Files::WriteFile(const FilePath& path, std::string_view bytes) {
    ScopedHandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid() && WriteAll(file.Get(), bytes);
}

std::optional<std::uint64_t> Win32Files::AppendToFile(const FilePath& path,
                                                      std::string_view bytes) {
    ScopedHandle file(CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    if (!file.IsValid() || !WriteAll(file.Get(), bytes) || !GetFileSizeEx(file.Get(), &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool Win32Files::IsDirectory(const FilePath& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Files::CreateDirectory(const FilePath& path) {
    return CreateDirectoryW(Wide(path).c_str(), nullptr) != 0;
}

// The same listing as FilesIn, without the stamps.
std::vector<std::u16string> Win32Files::FileNamesIn(const FilePath& folder) {
    std::vector<std::u16string> names;
    for (FileEntry& entry : FilesIn(folder)) {
        names.push_back(std::move(entry.name));
    }
    return names;
}

std::vector<FileEntry> Win32Files::FilesIn(const FilePath& folder) {
    std::vector<FileEntry> entries;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Wide(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            entries.push_back(
                {PathOf(found.cFileName),
                 StampFrom(found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime)});
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

std::optional<FileStamp> Win32Files::StampOf(const FilePath& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return StampFrom(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
}

std::optional<FileIdentity> Win32Files::IdentityOf(const FilePath& path) {
    ScopedHandle file(CreateFileW(Wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file.IsValid() || !GetFileInformationByHandle(file.Get(), &information)) {
        return std::nullopt;
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace lingxi::win32
