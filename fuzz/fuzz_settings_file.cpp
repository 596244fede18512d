// The settings file: any bytes as the file, then a write of a key and a
// value taken from the input. Whatever the file holds, nothing crashes, a
// value the format can hold is read back, and the other keys keep theirs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

// The keys of the lines of the file, for checking that they keep their values.
std::vector<std::string> KeysOf(const std::string& file) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < file.size() && keys.size() < 4) {
        std::size_t end = file.find("\r\n", at);
        std::string line = file.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::size_t close = line.find("]=");
        if (line.size() > 1 && line[0] == '[' && close != std::string::npos &&
            Storable(line.substr(1, close - 1), true)) {
            keys.push_back(line.substr(1, close - 1));
        }
        if (end == std::string::npos) {
            break;
        }
        at = end + 2;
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
    bool written = settings.WriteValue(key, value);
    if (Storable(key, true) && Storable(value, false) && file.find('\0') == std::string::npos &&
        file.find('\x1A') == std::string::npos) {
        if (!written || settings.ReadValue(key) != value) {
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
