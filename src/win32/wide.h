// GBK texts to and from the UTF-16 strings of the W functions.
#pragma once

#include <string>

#include "settings/codepage.h"

namespace lingxi::win32 {

inline std::wstring Wide(const std::string& gbk) {
    std::u16string utf16 = GbkToUtf16(gbk);
    return std::wstring(utf16.begin(), utf16.end());
}

inline std::string Gbk(const std::wstring& wide) {
    return Utf16ToGbk(std::u16string(wide.begin(), wide.end()));
}

}  // namespace lingxi::win32
