/*
 * Splits settings text into line views at CR LF, edits that list and joins it again, and decides
 * which part of the raw bytes a read sees. ReadableText is where reading starts: IsUtf8Text
 * chooses between converting with Utf8ToGbk and cutting at ReadableLength. HoldsUnseenBytes and
 * IsUtf8Text let a write refuse bytes that a rewrite would change. Each line helper splits the
 * text again, so a line number from FindKeyLine holds only for the same text.
 */
#include "settings/settings_lines.h"

#include <algorithm>

#include "base/codepage.h"

namespace lingxi {
namespace {

using Lines = std::vector<std::string_view>;

Lines LinesOf(std::string_view text) {
    return SplitViews(text, kLineBreak);
}

// No CR LF follows the last line, whatever the input ended with: {"a", "b"} gives "a\r\nb", an
// empty list the empty text.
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

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at `pos` (Unicode's table of
// well-formed byte sequences: no overlong forms, no surrogates, nothing past
// U+10FFFF), or 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t pos) {
    // Past the end it gives 0, so a sequence cut short fails the range checks below.
    auto at = [&](std::size_t i) {
        return pos + i < bytes.size() ? static_cast<unsigned char>(bytes[pos + i]) : 0u;
    };
    unsigned lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    unsigned low = 0x80;
    unsigned high = 0xBF;
    std::size_t length = 0;
    // The second byte's range keeps out overlong forms (E0 needs A0 to BF, F0 needs 90 to BF),
    // surrogates (ED limited to 80 to 9F) and values past U+10FFFF (F4 limited to 80 to 8F); C0,
    // C1, F5 and up and continuation bytes cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsWellFormedUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t length = Utf8SequenceAt(bytes, pos);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

bool InRange(const Lines& lines, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= lines.size();
}

}  // namespace

std::size_t ReadableLength(std::string_view fileBytes) {
    // Built with an explicit length so that the zero byte is part of the view.
    constexpr std::string_view kStopBytes("\0\x1A", 2);
    // Walk the characters only when a stop byte is there at all: most files
    // have none.
    if (fileBytes.find('\0') == std::string_view::npos &&
        fileBytes.find('\x1A') == std::string_view::npos) {
        return fileBytes.size();
    }
    std::size_t pos = 0;
    // Stepping by whole characters checks for a stop byte only at the start of a character; min
    // keeps the result within the bytes should the last step run past the end.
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
    // 0x80 and below stand alone; a lead 0x81 to 0xFE takes the next byte, which must be 0x40 to
    // 0xFE but not 0x7F. "\xB0\x41" passes, "\xB0\x20" and a lead as the last byte do not.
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

bool IsUtf8Text(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8Mark)) {
        return IsWellFormedUtf8(fileBytes.substr(kUtf8Mark.size()));
    }
    // Pure ASCII gives false: it reads the same as GBK.
    bool beyondAscii = std::any_of(fileBytes.begin(), fileBytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    return beyondAscii && IsWellFormedUtf8(fileBytes);
}

Text ReadableText(std::string_view fileBytes) {
    if (!IsUtf8Text(fileBytes)) {
        return Text(fileBytes.substr(0, ReadableLength(fileBytes)));
    }
    if (fileBytes.starts_with(kUtf8Mark)) {
        fileBytes.remove_prefix(kUtf8Mark.size());
    }
    // In UTF-8 a zero byte or 0x1A is never part of a longer character.
    return Utf8ToGbk(fileBytes.substr(0, fileBytes.find_first_of(std::string_view("\0\x1A", 2))));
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

// The first match wins, so a later line with the same key is never read or changed.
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

// The view points into `text`, which must outlive it.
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
    // n may be one past the last line, which appends; any other n out of range leaves the lines as
    // they were.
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
