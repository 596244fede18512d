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

}  // namespace lingxi
