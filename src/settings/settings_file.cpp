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
    if (key.empty()) {
        return {};
    }
    std::optional<Text> text = ReadText();
    if (!text || text->empty()) {
        return {};
    }
    int n = FindKeyLine(*text, key);
    if (n == 0) {
        return {};
    }
    std::string_view line = LineViewAt(*text, n);
    // The value is what follows "[key]=": the last L - K - 3 bytes.
    int valueLength = static_cast<int>(line.size()) - static_cast<int>(key.size()) - 3;
    return Right(line, valueLength);
}

void SettingsFile::WriteValue(std::string_view key, std::string_view value) {
    std::optional<Text> text = ReadText();
    if (!text) {
        return;
    }
    int n = FindKeyLine(*text, key);
    Text entry = EntryLine(key, value);
    if (value.empty()) {
        if (n == 0) {
            return;
        }
        Replace(DeleteLine(*text, n));
    } else if (n > 0) {
        Replace(ReplaceLine(*text, n, entry));
    } else if (!text->empty()) {
        Replace(InsertLine(*text, 1, entry));
    } else {
        Replace(entry.append(kLineBreak));
    }
}

bool SettingsFile::SettingsFileExists() {
    return files_.Exists(path_);
}

void SettingsFile::Replace(const Text& newText) {
    std::optional<std::string> temp = files_.WriteTempFileBeside(path_, newText);
    if (!temp) {
        return;
    }
    if (!files_.RenameOver(*temp, path_)) {
        files_.Remove(*temp);
    }
}

}  // namespace lingxi
