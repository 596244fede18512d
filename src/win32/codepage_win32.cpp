// Code-page conversion in the exe, over the system's code page 936 tables,
// which are present whatever the system's display language.
#include <windows.h>

#include "base/codepage.h"

namespace lingxi {
namespace {

constexpr UINT kGbk = 936;

std::wstring ToWide(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    int size = static_cast<int>(bytes.size());
    int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string FromWide(UINT codePage, std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    int size = static_cast<int>(wide.size());
    int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::u16string ToU16(std::wstring wide) {
    return std::u16string(wide.begin(), wide.end());
}
std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

}  // namespace

Text Utf8ToGbk(std::string_view utf8) {
    return FromWide(kGbk, ToWide(CP_UTF8, utf8));
}
std::string GbkToUtf8(std::string_view gbk) {
    return FromWide(CP_UTF8, ToWide(kGbk, gbk));
}
std::u16string GbkToUtf16(std::string_view gbk) {
    return ToU16(ToWide(kGbk, gbk));
}
Text Utf16ToGbk(std::u16string_view utf16) {
    return FromWide(kGbk, AsWide(utf16));
}

}  // namespace lingxi
