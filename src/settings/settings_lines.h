// Line helpers of the settings file. Each takes the whole file text, splits
// it into lines at CR LF (an empty piece after the last CR LF is no line),
// and the rebuilding ones join all lines with CR LF between them and none
// after the last. Line numbers count from 1.
#pragma once

#include <string_view>

#include "base/text.h"

namespace lingxi {

inline constexpr std::string_view kLineBreak = "\r\n";

// How many bytes of a file are read: those before its first zero byte or
// byte 0x1A (never the second byte of a two-byte character), or all.
std::size_t ReadableLength(std::string_view fileBytes);

// Whether a rewrite of the file would lose bytes that a read cannot see:
// anything after a stop byte, or a file that is no GBK text at all (a stop
// byte where a second byte belongs, a byte order mark of UTF-8 or UTF-16, a
// lead byte 0x81 to 0xFE without a second byte 0x40 to 0xFE other than
// 0x7F, a byte 0xFF). Every file the program writes is GBK text (0x80 is
// the euro sign of code page 936).
bool HoldsUnseenBytes(std::string_view fileBytes);

// Whether the file is UTF-8 text, as Notepad saves it by default: a UTF-8
// byte order mark followed by well-formed UTF-8, or bytes above 0x7F that
// all form well-formed UTF-8 sequences. Plain ASCII is not counted: it is
// GBK as well. Every file the program writes holds a GBK key, and no key's
// GBK bytes are well-formed UTF-8, so its own files never count.
bool IsUtf8Text(std::string_view fileBytes);

// What a read sees of the file, as GBK text: the bytes before the first stop
// byte (ReadableLength); of a UTF-8 file, the text before its first stop
// byte, without the byte order mark, converted to GBK (characters outside
// GBK become "?").
Text ReadableText(std::string_view fileBytes);

// Line n as a view into `text`, or an empty view when there is no line n.
std::string_view LineViewAt(std::string_view text, int n);

// "[" key "]", and the entry line "[" key "]=" value.
Text BracketedKey(std::string_view key);
Text EntryLine(std::string_view key, std::string_view value);

// Number of the first line that begins with "[" key "]" (ASCII letters
// compared without regard to case), or 0. Only the start of a line counts,
// so a value that mentions another key's bracketed name never matches it.
int FindKeyLine(std::string_view text, std::string_view key);

// Line n, or the empty text when there is no line n.
Text LineAt(std::string_view text, int n);

Text ReplaceLine(std::string_view text, int n, std::string_view line);
// The new line becomes line n, for n from 1 to one past the last line.
Text InsertLine(std::string_view text, int n, std::string_view line);
// Removes line n; out of range, the lines stay as they were.
Text DeleteLine(std::string_view text, int n);

}  // namespace lingxi
