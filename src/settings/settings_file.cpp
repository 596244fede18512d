#include "settings/settings_file.h"

#include "settings/settings_lines.h"

namespace lingxi {

std::optional<Text> SettingsFile::ReadText() {
    std::optional<std::string> bytes = files_.OpenAndReadAll(path_);
    if (bytes) {
        bytes->resize(ReadableLength(*bytes));
    }
    return bytes;
}

Text SettingsFile::ReadValue(std::string_view key) {
    return TryReadValue(key).value_or(Text());
}

std::optional<Text> SettingsFile::TryReadValue(std::string_view key) {
    if (key.empty()) {
        return Text();
    }
    std::optional<Text> text = ReadText();
    if (!text) {
        return std::nullopt;
    }
    if (text->empty()) {
        return Text();
    }
    int n = FindKeyLine(*text, key);
    if (n == 0) {
        return Text();
    }
    std::string_view line = LineViewAt(*text, n);
    // The value is what follows "[key]=": the last L - K - 3 bytes.
    int valueLength = static_cast<int>(line.size()) - static_cast<int>(key.size()) - 3;
    return Right(line, valueLength);
}

bool SettingsFile::WriteValue(std::string_view key, std::string_view value) {
    std::optional<Text> text = ReadText();
    if (!text) {
        return false;
    }
    int n = FindKeyLine(*text, key);
    Text entry = EntryLine(key, value);
    if (value.empty()) {
        return n == 0 || Replace(DeleteLine(*text, n));
    }
    if (n > 0) {
        return Replace(ReplaceLine(*text, n, entry));
    }
    if (!text->empty()) {
        return Replace(InsertLine(*text, 1, entry));
    }
    return Replace(entry.append(kLineBreak));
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
