#include "settings/whole_file.h"

namespace lingxi {
namespace {

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualsAsciiCaseBlind(std::u16string_view text, std::u16string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReplaceWholeFile(Files& files, const FilePath& path, std::string_view bytes) {
    std::optional<FilePath> temp = files.WriteTempFileBeside(path, bytes);
    if (!temp) {
        return false;
    }
    if (!files.RenameOver(*temp, path)) {
        files.Remove(*temp);
        return false;
    }
    return true;
}

bool IsTemporaryFileName(std::u16string_view name) {
    constexpr std::u16string_view kPrefix = u"lx";
    constexpr std::u16string_view kSuffix = u".tmp";
    if (name.size() < kPrefix.size() + 1 + kSuffix.size() ||
        name.size() > kPrefix.size() + 4 + kSuffix.size() ||
        !EqualsAsciiCaseBlind(name.substr(0, kPrefix.size()), kPrefix) ||
        !EqualsAsciiCaseBlind(name.substr(name.size() - kSuffix.size()), kSuffix)) {
        return false;
    }
    std::u16string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    for (char16_t c : digits) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

FileRead RetryWhileHeld(Files& files, int& waitLeft, const std::function<FileRead()>& read,
                        const std::stop_token& stop) {
    FileRead result = read();
    while (result.error == FileError::InUse && waitLeft > 0 && !stop.stop_requested()) {
        files.Sleep(kHeldFileRetryMs);
        waitLeft -= kHeldFileRetryMs;
        if (stop.stop_requested()) {
            break;
        }
        result = read();
    }
    return result;
}

std::optional<std::string> ReadFileOnceLetGo(Files& files, const FilePath& path) {
    int waitLeft = kHeldFileWaitMs;
    return RetryWhileHeld(files, waitLeft, [&] { return files.ReadExisting(path); }).bytes;
}

void RemoveLeftoverTemporaryFiles(Files& files, const FilePath& folder) {
    for (const std::u16string& name : files.FileNamesIn(folder)) {
        if (IsTemporaryFileName(name)) {
            FilePath leftover = folder;
            leftover += u'\\';
            leftover += name;
            files.Remove(leftover);
        }
    }
}

}  // namespace lingxi
