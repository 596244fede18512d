#include "settings/settings_file.h"

#include "settings/settings_lines.h"

namespace lingxi {

FileRead SettingsFile::Load() {
    FileRead read = files_.OpenAndReadAll(path_);
    while (read.error == FileError::InUse && inUseWaitLeft_ > 0) {
        files_.Sleep(kInUseRetryMs);
        inUseWaitLeft_ -= kInUseRetryMs;
        read = files_.OpenAndReadAll(path_);
    }
    if (read.bytes) {
        inUseWaitLeft_ = kInUseWaitMs;
    }
    return read;
}

Text SettingsFile::ReadValue(std::string_view key) {
    return TryReadValue(key).value.value_or(Text());
}

ValueRead SettingsFile::TryReadValue(std::string_view key) {
    if (key.empty()) {
        return {Text()};
    }
    FileRead read = Load();
    if (!read.bytes) {
        return {std::nullopt, read.error};
    }
    std::string_view text(read.bytes->data(), ReadableLength(*read.bytes));
    int n = FindKeyLine(text, key);
    if (n == 0) {
        return {Text()};
    }
    std::string_view line = LineViewAt(text, n);
    // The value is what follows "[key]=": the last L - K - 3 bytes.
    int valueLength = static_cast<int>(line.size()) - static_cast<int>(key.size()) - 3;
    return {Right(line, valueLength)};
}

WriteResult SettingsFile::WriteValue(std::string_view key, std::string_view value) {
    FileRead read = Load();
    if (!read.bytes) {
        return read.error == FileError::InUse ? WriteResult::InUse : WriteResult::Failed;
    }
    std::string_view text(read.bytes->data(), ReadableLength(*read.bytes));
    int n = FindKeyLine(text, key);
    Text entry = EntryLine(key, value);
    if (value.empty() ? n == 0 : n > 0 && LineViewAt(text, n) == entry) {
        return WriteResult::Unchanged;
    }
    if (otherCopyHolds_) {
        return WriteResult::OtherCopy;
    }
    if (HoldsUnseenBytes(*read.bytes)) {
        return WriteResult::UnseenBytes;
    }
    if (read.readOnly) {
        return WriteResult::ReadOnly;
    }
    Text newText;
    if (value.empty()) {
        newText = DeleteLine(text, n);
    } else if (n > 0) {
        newText = ReplaceLine(text, n, entry);
    } else if (!text.empty()) {
        newText = InsertLine(text, 1, entry);
    } else {
        newText = entry.append(kLineBreak);
    }
    return Replace(newText) ? WriteResult::Written : WriteResult::Failed;
}

bool SettingsFile::SettingsFileExists() {
    return files_.Exists(path_);
}

bool SettingsFile::Replace(const Text& newText) {
    std::optional<FilePath> temp = files_.WriteTempFileBeside(path_, newText);
    if (!temp) {
        return files_.WriteFile(path_, newText);
    }
    if (!files_.RenameOver(*temp, path_)) {
        files_.Remove(*temp);
        return false;
    }
    return true;
}

}  // namespace lingxi
