#include "settings/settings_file.h"

#include "settings/settings_lines.h"
#include "settings/whole_file.h"

namespace lingxi {

FileRead SettingsFile::Load() {
    if (loading_) {
        return {std::nullopt, FileError::InUse};
    }
    loading_ = true;
    FileRead read =
        RetryWhileHeld(files_, inUseWaitLeft_, [this] { return files_.OpenAndReadAll(path_); });
    loading_ = false;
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
    const Text text = ReadableText(*read.bytes);
    const bool utf8Text = IsUtf8Text(*read.bytes);
    int n = FindKeyLine(text, key);
    if (n == 0) {
        return {Text(), FileError::None, utf8Text};
    }
    std::string_view line = LineViewAt(text, n);
    // The value is what follows "[key]=": the last L - K - 3 bytes.
    int valueLength = static_cast<int>(line.size()) - static_cast<int>(key.size()) - 3;
    return {Right(line, valueLength), FileError::None, utf8Text};
}

WriteResult SettingsFile::WriteValue(std::string_view key, std::string_view value) {
    FileRead read = Load();
    if (!read.bytes) {
        return read.error == FileError::InUse ? WriteResult::InUse : WriteResult::Failed;
    }
    const Text text = ReadableText(*read.bytes);
    int n = FindKeyLine(text, key);
    Text entry = EntryLine(key, value);
    if (value.empty() ? n == 0 : n > 0 && LineViewAt(text, n) == entry) {
        return WriteResult::Unchanged;
    }
    if (otherCopyHolds_) {
        return WriteResult::OtherCopy;
    }
    if (IsUtf8Text(*read.bytes)) {
        return WriteResult::Utf8Text;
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
    return ReplaceWholeFile(files_, path_, newText) ? WriteResult::Written : WriteResult::Failed;
}

bool SettingsFile::SettingsFileExists() {
    return files_.Exists(path_);
}

}  // namespace lingxi
