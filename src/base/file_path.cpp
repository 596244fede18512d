#include "base/file_path.h"

#include "base/codepage.h"

namespace lingxi {

FilePath PathFromGbk(std::string_view gbk) {
    return GbkToUtf16(gbk);
}

FilePath JoinPath(const FilePath& folder, std::string_view gbkName) {
    return folder + u'\\' + GbkToUtf16(gbkName);
}

Text PathForDisplay(const FilePath& path) {
    return Utf16ToGbk(path);
}

namespace {

bool IsAsciiCaseBlind(std::string_view text, std::string_view name) {
    return text.size() == name.size() && StartsWith(text, name, true);
}

// Windows ignores what follows the first dot, and trailing spaces.
bool IsDeviceName(std::string_view part) {
    part = part.substr(0, part.find('.'));
    while (!part.empty() && part.back() == ' ') {
        part.remove_suffix(1);
    }
    for (std::string_view device : {"con", "prn", "aux", "nul"}) {
        if (IsAsciiCaseBlind(part, device)) {
            return true;
        }
    }
    return part.size() == 4 && (StartsWith(part, "com", true) || StartsWith(part, "lpt", true)) &&
           part[3] >= '1' && part[3] <= '9';
}

}  // namespace

bool NamesADevice(std::string_view gbkName) {
    // A GBK second byte can be 0x5C, a backslash: split at characters.
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= gbkName.size();) {
        if (pos == gbkName.size() || gbkName[pos] == '\\' || gbkName[pos] == '/') {
            if (IsDeviceName(gbkName.substr(start, pos - start))) {
                return true;
            }
            start = ++pos;
        } else {
            pos += CharLengthAt(gbkName, pos);
        }
    }
    return false;
}

namespace {

// The fault of the character that starts with byte `c`. Only first bytes
// are looked at: a second byte can be 0x5C or 0x7C, a backslash or a bar,
// as part of a character.
NameFault CharacterFault(char c, bool wildcards) {
    if (c == '\\' || c == '/' || c == ':') {
        return NameFault::Folder;
    }
    bool wildcard = c == '*' || c == '?';
    if (static_cast<unsigned char>(c) < 0x20 || (wildcard && !wildcards) || c == '<' || c == '>' ||
        c == '"' || c == '|') {
        return NameFault::Character;
    }
    return NameFault::None;
}

}  // namespace

NameFault FileNameFault(std::string_view gbkName, bool wildcards) {
    if (gbkName == "." || gbkName == "..") {
        return NameFault::Folder;
    }
    for (std::size_t pos = 0; pos < gbkName.size(); pos += CharLengthAt(gbkName, pos)) {
        if (NameFault fault = CharacterFault(gbkName[pos], wildcards); fault != NameFault::None) {
            return fault;
        }
    }
    // No second byte is a dot or a space.
    if (!gbkName.empty() && (gbkName.back() == '.' || gbkName.back() == ' ')) {
        return NameFault::Trimmed;
    }
    return NamesADevice(gbkName) ? NameFault::Device : NameFault::None;
}

}  // namespace lingxi
