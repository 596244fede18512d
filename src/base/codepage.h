// Conversion between the program's GBK texts and Unicode. The program keeps
// every text as GBK bytes, as its file formats require, and converts only at
// the edges: UTF-8 for the literals in the source, UTF-16 for the Windows
// W functions. Bytes that cannot be converted become U+FFFD or "?".
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace lingxi {

Text Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
std::u16string GbkToUtf16(std::string_view gbk);
Text Utf16ToGbk(std::u16string_view utf16);

}  // namespace lingxi
