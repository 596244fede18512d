#include "base/file_path.h"

#include "base/codepage.h"

namespace lingxi {

FilePath PathFromGbk(std::string_view gbk) {
    return GbkToUtf16(gbk);
}

FilePath JoinPath(const FilePath& folder, std::string_view gbkName) {
    return folder + u'\\' + GbkToUtf16(gbkName);
}

Text PathForDisplay(const FilePath& path) {
    return Utf16ToGbk(path);
}

}  // namespace lingxi
