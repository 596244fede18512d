// Conversion between the program's GBK texts and Unicode. The program keeps
// every text as GBK bytes, as its file formats require, and converts only at
// the edges: UTF-8 for the literals in the source, UTF-16 for the Windows
// W functions. Bytes that cannot be converted become U+FFFD or "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

namespace lingxi {

Text Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
std::u16string GbkToUtf16(std::string_view gbk);
Text Utf16ToGbk(std::u16string_view utf16);

// The GBK bytes of text the user typed, or nullopt when one of its
// characters has no GBK form (an emoji, most Korean): stored, it would turn
// into "?" or another character.
std::optional<Text> ExactGbk(std::u16string_view utf16);

}  // namespace lingxi
