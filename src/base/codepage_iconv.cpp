// Native implementation of the code-page conversion, over glibc's iconv. The
// Windows build uses the system's code page 936 functions instead
// (win32/codepage_win32.cpp); both name the same table, CP936.
#include <errno.h>
#include <iconv.h>

#include <algorithm>

#include "base/codepage.h"

namespace lingxi {
namespace {

// Bytes that make up the character at `input` that could not be converted:
// a whole UTF-8 sequence, one UTF-16 unit or one GBK byte.
using SkipLength = std::size_t (*)(const char* input);

std::size_t SkipUtf8(const char* input) {
    auto lead = static_cast<unsigned char>(*input);
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}
std::size_t SkipUtf16(const char*) {
    return 2;
}
std::size_t SkipByte(const char*) {
    return 1;
}

template <typename Out>
Out Convert(const char* to, const char* from, const char* input, std::size_t inputBytes,
            SkipLength skipLength, const Out& replacement) {
    Out output;
    iconv_t converter = iconv_open(to, from);
    // (iconv_t)-1 is how iconv_open says it failed.
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        return output;
    }
    using Unit = typename Out::value_type;
    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputBytes;
    Unit buffer[256];
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(reinterpret_cast<Unit*>(out) - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or truncated sequence: replace one unit and go on.
            std::size_t skipped = std::min(inLeft, skipLength(in));
            output.append(replacement);
            in += skipped;
            inLeft -= skipped;
        }
    }
    iconv_close(converter);
    return output;
}

}  // namespace

Text Utf8ToGbk(std::string_view utf8) {
    return Convert<std::string>("CP936", "UTF-8", utf8.data(), utf8.size(), SkipUtf8, "?");
}

std::string GbkToUtf8(std::string_view gbk) {
    return Convert<std::string>("UTF-8", "CP936", gbk.data(), gbk.size(), SkipByte, "\xEF\xBF\xBD");
}

std::u16string GbkToUtf16(std::string_view gbk) {
    return Convert<std::u16string>("UTF-16LE", "CP936", gbk.data(), gbk.size(), SkipByte,
                                   u"\uFFFD");
}

Text Utf16ToGbk(std::u16string_view utf16) {
    return Convert<std::string>("CP936", "UTF-16LE", reinterpret_cast<const char*>(utf16.data()),
                                utf16.size() * sizeof(char16_t), SkipUtf16, "?");
}

}  // namespace lingxi
