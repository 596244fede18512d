#include "settings/settings_lines.h"

#include <algorithm>

namespace lingxi {
namespace {

using Lines = std::vector<std::string_view>;

Lines LinesOf(std::string_view text) {
    return SplitViews(text, kLineBreak);
}

Text JoinLines(const Lines& lines) {
    std::size_t size = 0;
    for (std::string_view line : lines) {
        size += line.size() + kLineBreak.size();
    }
    Text text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text.append(kLineBreak);
        }
        text.append(lines[i]);
    }
    return text;
}

bool InRange(const Lines& lines, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= lines.size();
}

}  // namespace

std::size_t ReadableLength(std::string_view fileBytes) {
    constexpr std::string_view kStopBytes("\0\x1A", 2);
    // Walk the characters only when a stop byte is there at all: most files
    // have none.
    if (fileBytes.find('\0') == std::string_view::npos &&
        fileBytes.find('\x1A') == std::string_view::npos) {
        return fileBytes.size();
    }
    std::size_t pos = 0;
    while (pos < fileBytes.size() && kStopBytes.find(fileBytes[pos]) == std::string_view::npos) {
        pos += CharLengthAt(fileBytes, pos);
    }
    return std::min(pos, fileBytes.size());
}

bool HoldsUnseenBytes(std::string_view fileBytes) {
    // A stop byte hides what follows it, or stands where no GBK text has
    // one: as the second byte of a character (after 0x80 too, which the
    // reader pairs with the next byte).
    if (fileBytes.find('\0') != std::string_view::npos ||
        fileBytes.find('\x1A') != std::string_view::npos) {
        return true;
    }
    for (std::string_view mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        if (fileBytes.starts_with(mark)) {
            return true;
        }
    }
    for (std::size_t pos = 0; pos < fileBytes.size(); ++pos) {
        auto byte = static_cast<unsigned char>(fileBytes[pos]);
        if (byte == 0xFF) {
            return true;
        }
        if (byte < 0x81) {
            continue;
        }
        if (++pos == fileBytes.size()) {
            return true;
        }
        auto trail = static_cast<unsigned char>(fileBytes[pos]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) {
            return true;
        }
    }
    return false;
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
    Lines lines = LinesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (StartsWith(lines[i], bracketed, true)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

std::string_view LineViewAt(std::string_view text, int n) {
    Lines lines = LinesOf(text);
    return InRange(lines, n) ? lines[static_cast<std::size_t>(n - 1)] : std::string_view();
}

Text LineAt(std::string_view text, int n) {
    return Text(LineViewAt(text, n));
}

Text ReplaceLine(std::string_view text, int n, std::string_view line) {
    Lines lines = LinesOf(text);
    if (InRange(lines, n)) {
        lines[static_cast<std::size_t>(n - 1)] = line;
    }
    return JoinLines(lines);
}

Text InsertLine(std::string_view text, int n, std::string_view line) {
    Lines lines = LinesOf(text);
    if (n >= 1 && static_cast<std::size_t>(n) <= lines.size() + 1) {
        lines.insert(lines.begin() + (n - 1), line);
    }
    return JoinLines(lines);
}

Text DeleteLine(std::string_view text, int n) {
    Lines lines = LinesOf(text);
    if (InRange(lines, n)) {
        lines.erase(lines.begin() + (n - 1));
    }
    return JoinLines(lines);
}

}  // namespace lingxi
