// GBK texts and UTF-16 paths to and from the strings of the W functions.
#pragma once

#include <string>

#include "base/codepage.h"
#include "base/file_path.h"

namespace lingxi::win32 {

inline std::wstring Wide(const std::string& gbk) {
    std::u16string utf16 = GbkToUtf16(gbk);
    return std::wstring(utf16.begin(), utf16.end());
}

inline std::wstring Wide(const FilePath& path) {
    return std::wstring(path.begin(), path.end());
}

inline std::string Gbk(const std::wstring& wide) {
    return Utf16ToGbk(std::u16string(wide.begin(), wide.end()));
}

inline FilePath PathOf(const std::wstring& wide) {
    return FilePath(wide.begin(), wide.end());
}

}  // namespace lingxi::win32
