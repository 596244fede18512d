#include "base/codepage.h"

namespace lingxi {

// Whichever conversion the build has: a character without a GBK form comes
// back as another one ("?", or a look-alike that Windows picks).
std::optional<Text> ExactGbk(std::u16string_view utf16) {
    Text gbk = Utf16ToGbk(utf16);
    if (GbkToUtf16(gbk) != utf16) {
        return std::nullopt;
    }
    return gbk;
}

}  // namespace lingxi
