#include "base/text.h"

#include <algorithm>

namespace lingxi {
namespace {

bool IsAsciiLetter(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

unsigned char FoldCase(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Whether `sought` matches `text` at byte `pos`. Bytes of two-byte characters
// are always compared exactly; only single-byte ASCII letters may be folded.
bool MatchesAt(std::string_view text, std::size_t pos, std::string_view sought, bool caseBlind) {
    if (pos + sought.size() > text.size()) {
        return false;
    }
    if (!caseBlind) {
        return text.compare(pos, sought.size(), sought) == 0;
    }
    for (std::size_t i = 0; i < sought.size(); ++i) {
        auto want = static_cast<unsigned char>(sought[i]);
        auto have = static_cast<unsigned char>(text[pos + i]);
        if (IsLeadByte(sought[i])) {
            bool sameChar =
                want == have && (i + 1 == sought.size() || sought[i + 1] == text[pos + i + 1]);
            if (!sameChar) {
                return false;
            }
            ++i;
        } else if (IsAsciiLetter(want) ? FoldCase(want) != FoldCase(have) : want != have) {
            return false;
        }
    }
    return true;
}

// Whether byte `pos` starts a character, given that `known` (not after
// `pos`) does. A byte without the high bit always ends a character, and
// from there on the high-bit bytes pair up, so only the run of high-bit
// bytes just before `pos` needs counting.
bool IsCharBoundary(std::string_view text, std::size_t known, std::size_t pos) {
    std::size_t run = 0;
    while (pos - run > known && IsLeadByte(text[pos - run - 1])) {
        ++run;
    }
    return run % 2 == 0;
}

// Byte position of the first case-blind match of `sought` at or after
// `from`, whatever the character boundaries, or npos.
std::size_t FindCaseBlind(std::string_view text, std::string_view sought, std::size_t from) {
    for (std::size_t pos = from; pos + sought.size() <= text.size(); ++pos) {
        if (MatchesAt(text, pos, sought, true)) {
            return pos;
        }
    }
    return std::string_view::npos;
}

// Calls `onMatch(pos)` for each 0-based position of a non-empty `sought` in
// `text` at or after `from`, on character boundaries, without overlap
// unless `overlapping`; stops when `onMatch` returns false.
template <typename OnMatch>
void ForEachMatch(std::string_view text, std::string_view sought, std::size_t from, bool caseBlind,
                  OnMatch onMatch, bool overlapping = false) {
    if (sought.empty()) {
        return;
    }
    std::size_t boundary = 0;  // a character boundary not after the next candidate
    std::size_t searchFrom = from;
    for (;;) {
        std::size_t candidate =
            caseBlind ? FindCaseBlind(text, sought, searchFrom) : text.find(sought, searchFrom);
        if (candidate == std::string_view::npos) {
            return;
        }
        if (!IsCharBoundary(text, boundary, candidate)) {
            boundary = candidate + 1;  // it began on the second byte of a character
            searchFrom = boundary;
            continue;
        }
        if (!onMatch(candidate)) {
            return;
        }
        boundary = candidate + (overlapping ? CharLengthAt(text, candidate) : sought.size());
        searchFrom = boundary;
    }
}

int FindImpl(std::string_view text, std::string_view sought, FindOptions options, bool last) {
    std::size_t from = static_cast<std::size_t>(std::max(options.start, 1) - 1);
    if (from >= text.size()) {
        return -1;
    }
    if (sought.empty()) {
        return static_cast<int>(from) + 1;
    }
    // The last occurrence may overlap the one before it: "==" is last at 3
    // in "a===".
    int found = -1;
    ForEachMatch(
        text, sought, from, options.caseBlind,
        [&](std::size_t pos) {
            found = static_cast<int>(pos) + 1;
            return last;
        },
        last);
    return found;
}

// Maps a full-width form of an ASCII character (0xA3A1..0xA3FE) or the
// full-width space (0xA1A1) at `pos` to its ASCII byte, or 0 for none.
char NarrowFormAt(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size()) {
        return 0;
    }
    auto lead = static_cast<unsigned char>(text[pos]);
    auto trail = static_cast<unsigned char>(text[pos + 1]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
        return static_cast<char>(trail - 0xA1 + 0x21);
    }
    if (lead == 0xA1 && trail == 0xA1) {
        return ' ';
    }
    return 0;
}

Text NarrowFullWidth(std::string_view text) {
    Text narrow;
    narrow.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = CharLengthAt(text, pos);
        char ascii = length == 2 ? NarrowFormAt(text, pos) : '\0';
        if (ascii != 0) {
            narrow.push_back(ascii);
        } else {
            narrow.append(text.substr(pos, length));
        }
        pos += length;
    }
    return narrow;
}

bool IsSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

}  // namespace

std::size_t CharLengthAt(std::string_view text, std::size_t pos) {
    return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

std::vector<std::string_view> SplitViews(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> items;
    if (text.empty()) {
        return items;
    }
    if (delimiter.empty()) {
        items.push_back(text);
        return items;
    }
    std::size_t pieceStart = 0;
    ForEachMatch(text, delimiter, 0, false, [&](std::size_t pos) {
        items.push_back(text.substr(pieceStart, pos - pieceStart));
        pieceStart = pos + delimiter.size();
        return true;
    });
    if (pieceStart < text.size()) {
        items.push_back(text.substr(pieceStart));
    }
    return items;
}

TextList Split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> views = SplitViews(text, delimiter);
    return TextList(views.begin(), views.end());
}

bool StartsWith(std::string_view text, std::string_view prefix, bool caseBlind) {
    return MatchesAt(text, 0, prefix, caseBlind);
}

namespace {

// The sign and the digits ToInteger reads, the value as far as 64 bits
// hold it exactly, and whether it went past them.
struct DecimalDigits {
    bool negative = false;
    std::uint64_t value = 0;
    bool huge = false;
};

DecimalDigits ReadDecimal(std::string_view text) {
    Text narrow = NarrowFullWidth(text);
    std::size_t pos = 0;
    while (pos < narrow.size() && IsSpace(narrow[pos])) {
        ++pos;
    }
    DecimalDigits read;
    if (pos < narrow.size() && (narrow[pos] == '+' || narrow[pos] == '-')) {
        read.negative = narrow[pos] == '-';
        ++pos;
    }
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 40;  // far past 32 bits
    for (; pos < narrow.size() && narrow[pos] >= '0' && narrow[pos] <= '9'; ++pos) {
        read.value = read.value * 10u + static_cast<std::uint64_t>(narrow[pos] - '0');
        if (read.value >= kLimit) {
            read.huge = true;
            read.value %= kLimit;  // keeps the low 32 bits for the wrap
        }
    }
    return read;
}

}  // namespace

std::int32_t ToInteger(std::string_view text) {
    DecimalDigits read = ReadDecimal(text);
    // Unsigned arithmetic wraps modulo 2^32, which is the rule for overflow.
    auto value = static_cast<std::uint32_t>(read.value);
    if (read.negative) {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

bool FitsInInteger(std::string_view text) {
    DecimalDigits read = ReadDecimal(text);
    constexpr std::uint64_t kLargest = 2147483647;
    return !read.huge && read.value <= (read.negative ? kLargest + 1 : kLargest);
}

bool IsWholeNumber(std::string_view text) {
    Text narrow = NarrowFullWidth(text);
    std::size_t pos = 0;
    auto skipSpaces = [&] {
        while (pos < narrow.size() && IsSpace(narrow[pos])) {
            ++pos;
        }
    };
    skipSpaces();
    if (pos < narrow.size() && (narrow[pos] == '+' || narrow[pos] == '-')) {
        ++pos;
    }
    std::size_t digitsStart = pos;
    while (pos < narrow.size() && narrow[pos] >= '0' && narrow[pos] <= '9') {
        ++pos;
    }
    if (pos == digitsStart) {
        return false;
    }
    skipSpaces();
    return pos == narrow.size();
}

Text ToText(std::int64_t value) {
    return std::to_string(value);
}

int Find(std::string_view text, std::string_view sought, FindOptions options) {
    return FindImpl(text, sought, options, false);
}

int FindLast(std::string_view text, std::string_view sought, FindOptions options) {
    return FindImpl(text, sought, options, true);
}

Text Left(std::string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    return Text(text.substr(0, static_cast<std::size_t>(n)));
}

Text Right(std::string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
    return Text(text.substr(text.size() - count));
}

Text Mid(std::string_view text, int start, int n) {
    if (start < 1 || static_cast<std::size_t>(start) > text.size() || n <= 0) {
        return {};
    }
    return Text(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n)));
}

Text Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return Text(text);
    }
    Text result;
    std::size_t copied = 0;
    ForEachMatch(text, from, 0, false, [&](std::size_t pos) {
        result.append(text.substr(copied, pos - copied));
        result.append(to);
        copied = pos + from.size();
        return true;
    });
    result.append(text.substr(copied));
    return result;
}

}  // namespace lingxi
