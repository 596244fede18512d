#include "settings/settings_lines.h"

namespace lingxi {
namespace {

Text JoinLines(const TextList& lines) {
    Text text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text.append(kLineBreak);
        }
        text.append(lines[i]);
    }
    return text;
}

bool InRange(const TextList& lines, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= lines.size();
}

}  // namespace

Text ReadableText(std::string_view fileBytes) {
    std::size_t pos = 0;
    while (pos < fileBytes.size() && fileBytes[pos] != '\0' && fileBytes[pos] != '\x1A') {
        pos += CharLengthAt(fileBytes, pos);
    }
    return Text(fileBytes.substr(0, pos));
}

Text BracketedKey(std::string_view key) {
    Text bracketed;
    bracketed.reserve(key.size() + 2);
    bracketed.append("[").append(key).append("]");
    return bracketed;
}

Text EntryLine(std::string_view key, std::string_view value) {
    return BracketedKey(key).append("=").append(value);
}

int FindKeyLine(std::string_view text, std::string_view key) {
    Text bracketed = BracketedKey(key);
    TextList lines = Split(text, kLineBreak);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Find(lines[i], bracketed, {.start = 1, .caseBlind = true}) == 1) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

Text LineAt(std::string_view text, int n) {
    TextList lines = Split(text, kLineBreak);
    return InRange(lines, n) ? lines[static_cast<std::size_t>(n - 1)] : Text();
}

Text ReplaceLine(std::string_view text, int n, std::string_view line) {
    TextList lines = Split(text, kLineBreak);
    if (InRange(lines, n)) {
        lines[static_cast<std::size_t>(n - 1)] = Text(line);
    }
    return JoinLines(lines);
}

Text InsertLine(std::string_view text, int n, std::string_view line) {
    TextList lines = Split(text, kLineBreak);
    if (n >= 1 && static_cast<std::size_t>(n) <= lines.size() + 1) {
        lines.insert(lines.begin() + (n - 1), Text(line));
    }
    return JoinLines(lines);
}

Text DeleteLine(std::string_view text, int n) {
    TextList lines = Split(text, kLineBreak);
    if (InRange(lines, n)) {
        lines.erase(lines.begin() + (n - 1));
    }
    return JoinLines(lines);
}

}  // namespace lingxi
