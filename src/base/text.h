// Text rules of the program. A Text is a byte string in the GBK code page:
// lengths and positions count bytes, and a byte with its high bit set starts
// a two-byte character whose second byte is never taken for a character of
// its own. Every parser of the program (settings file, script lines, header
// lines) rests on these helpers, so their edge cases are part of the formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lingxi {

using Text = std::string;
using TextList = std::vector<Text>;

// True when `byte` starts a two-byte character.
inline bool IsLeadByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0x80) != 0;
}

// Length in bytes of the character starting at `pos` (1 or 2; 1 for a lead
// byte cut off at the end of the text).
std::size_t CharLengthAt(std::string_view text, std::size_t pos);

// Splits at every `delimiter` that starts on a character boundary. Each piece
// before a delimiter is an item even when empty; the piece after the last
// delimiter is an item only when not empty. "a,,b" -> a, "", b; "a,b," -> a, b.
TextList Split(std::string_view text, std::string_view delimiter);

// As Split, but the items are views into `text`.
std::vector<std::string_view> SplitViews(std::string_view text, std::string_view delimiter);

// Decimal text to a 32-bit integer: full-width ASCII forms count as ASCII,
// leading white space is skipped, one sign is taken, digits are read up to the
// first other byte; no digits gives 0 and overflow wraps around.
std::int32_t ToInteger(std::string_view text);
// Whether the digits that ToInteger reads fit in 32 bits without wrapping.
bool FitsInInteger(std::string_view text);
// Whether the text is a whole number and nothing else: white space, one
// sign, at least one digit, white space (full-width forms counting as
// ASCII, as ToInteger reads them).
bool IsWholeNumber(std::string_view text);

// Decimal digits with a leading "-" for negative values.
Text ToText(std::int64_t value);

struct FindOptions {
    int start = 1;           // 1-based; below 1 counts as 1
    bool caseBlind = false;  // ASCII letters only
};

// Whether `text` begins with `prefix`.
bool StartsWith(std::string_view text, std::string_view prefix, bool caseBlind = false);

// 1-based position of the first occurrence of `sought` at or after the start,
// never beginning on the second byte of a character; -1 when there is none.
int Find(std::string_view text, std::string_view sought, FindOptions options = {});

// As Find, but the last occurrence at or after the start.
int FindLast(std::string_view text, std::string_view sought, FindOptions options = {});

// Byte-counting cuts; they may split a two-byte character.
Text Left(std::string_view text, int n);
Text Right(std::string_view text, int n);
Text Mid(std::string_view text, int start, int n);

// Replaces every occurrence of `from` (on character boundaries, left to
// right, without overlap) by `to`.
Text Replace(std::string_view text, std::string_view from, std::string_view to);

}  // namespace lingxi
