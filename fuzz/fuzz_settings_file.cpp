// The settings file: any bytes as the file, then a write of a key and a
// value taken from the input. Whatever the file holds, nothing crashes; a
// write that is refused or finds the value already there leaves every byte
// as it was, and none drops bytes after a zero byte or 0x1A; a plain ASCII
// file takes every value the format can hold; once stored, the value is
// read back, the other keys keep theirs, and every other line of the file
// stays as it was, in its place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "fakes/memory_files.h"
#include "settings/settings_file.h"

namespace {

constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

// A key or value the format can hold: printable ASCII without the
// separators of a line.
bool Storable(const std::string& text, bool isKey) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7E || (isKey && (c == '[' || c == ']' || c == '='))) {
            return false;
        }
    }
    return !text.empty();
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// The file's lines as the program reads them: split at each CR LF that
// starts on a character boundary, no line after a last CR LF. Empty lines
// at the end are left out: lines are joined with no CR LF after the last,
// so a rewrite cannot keep them.
std::vector<std::string> LinesOf(const std::string& file) {
    std::vector<std::string> lines = lingxi::Split(file, "\r\n");
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

bool StartsWithKey(const std::string& line, const std::string& key) {
    return Lower(line.substr(0, key.size() + 2)) == Lower("[" + key + "]");
}

// Whether `after` is `before` with exactly the key's line changed: the
// entry replacing one line of the key, or put first when there was none, or
// the key's line removed for an empty value. Every other line is kept.
bool OnlyTheKeysLineChanged(const std::vector<std::string>& before,
                            const std::vector<std::string>& after, const std::string& key,
                            const std::string& value) {
    const std::string entry = "[" + key + "]=" + value;
    if (value.empty()) {
        if (after == before) {
            return true;
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            std::vector<std::string> less = before;
            less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
            if (StartsWithKey(before[i], key) && less == after) {
                return true;
            }
        }
        return false;
    }
    if (after.size() == before.size() + 1) {
        return after[0] == entry && std::equal(before.begin(), before.end(), after.begin() + 1);
    }
    if (after.size() != before.size()) {
        return false;
    }
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) {
            if (++changed > 1 || after[i] != entry || !StartsWithKey(before[i], key)) {
                return false;
            }
        }
    }
    return true;
}

// The keys of the lines of the file, for checking that they keep their values.
std::vector<std::string> KeysOf(const std::string& file) {
    std::vector<std::string> keys;
    for (const std::string& line : LinesOf(file)) {
        std::size_t close = line.find("]=");
        if (line.size() > 1 && line[0] == '[' && close != std::string::npos &&
            Storable(line.substr(1, close - 1), true)) {
            keys.push_back(line.substr(1, close - 1));
        }
        if (keys.size() == 4) {
            break;
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    // file \0 key \0 value
    std::size_t first = input.find('\0');
    std::size_t second = first == std::string::npos ? first : input.find('\0', first + 1);
    if (second == std::string::npos) {
        return 0;
    }
    std::string file = input.substr(0, first);
    std::string key = input.substr(first + 1, second - first - 1);
    std::string value = input.substr(second + 1);

    lingxi::fakes::MemoryFiles files;
    files.files[kPath] = file;
    lingxi::SettingsFile settings(files, kPath);
    std::vector<std::string> others;
    std::vector<std::string> before;
    for (const std::string& other : KeysOf(file)) {
        // Keys are matched without regard to ASCII case; a key inside
        // another is left out so that only independent lines are compared.
        std::string a = Lower(other);
        std::string b = Lower(key);
        if (a.find(b) == std::string::npos && b.find(a) == std::string::npos) {
            others.push_back(other);
            before.push_back(settings.ReadValue(other));
        }
    }
    lingxi::WriteResult result = settings.WriteValue(key, value);
    const std::string& now = files.files[kPath];
    if (result != lingxi::WriteResult::Written && now != file) {
        std::abort();  // a write that wrote nothing changed the file
    }
    bool plainFile = file.find('\0') == std::string::npos && file.find('\x1A') == std::string::npos;
    if (!plainFile && result == lingxi::WriteResult::Written) {
        std::abort();  // the bytes after the stop byte were dropped
    }
    bool ascii = std::all_of(file.begin(), file.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!plainFile || !Storable(key, true) || !(value.empty() || Storable(value, false))) {
        return 0;
    }
    if (ascii && !lingxi::IsStored(result)) {
        std::abort();  // a plain text file refused a value it can hold
    }
    if (!lingxi::IsStored(result)) {
        return 0;
    }
    if (!OnlyTheKeysLineChanged(LinesOf(file), LinesOf(now), key, value)) {
        std::abort();  // a line of another key, or of no key, changed
    }
    if (Storable(value, false)) {
        if (settings.ReadValue(key) != value) {
            std::abort();  // a value the format can hold was not read back
        }
        for (std::size_t i = 0; i < others.size(); ++i) {
            if (settings.ReadValue(others[i]) != before[i]) {
                std::abort();  // another key lost its value
            }
        }
    }
    return 0;
}
