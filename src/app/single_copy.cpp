#include "app/single_copy.h"

namespace lingxi {

CopyStart DecideCopyStart(bool otherCopyHoldsFolder, const CommandLine& commandLine) {
    if (!otherCopyHoldsFolder) {
        return CopyStart::Alone;
    }
    bool asksNothing = !commandLine.run && commandLine.error.empty();
    return asksNothing ? CopyStart::HandOver : CopyStart::WithoutSaving;
}

std::uint64_t FolderKey(const FilePath& runDirectory) {
    std::u16string_view folder = runDirectory;
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) {
        folder.remove_suffix(1);
    }
    // FNV-1a over the UTF-16 units.
    std::uint64_t key = 14695981039346656037ULL;
    for (char16_t unit : folder) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        } else if (unit == u'/') {
            unit = u'\\';
        }
        for (int shift = 0; shift < 16; shift += 8) {
            key ^= (unit >> shift) & 0xFFu;
            key *= 1099511628211ULL;
        }
    }
    return key;
}

std::u16string FolderMutexName(const FilePath& runDirectory) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string name = u"lingxi-folder-";
    std::uint64_t key = FolderKey(runDirectory);
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += kDigits[(key >> shift) & 0xFu];
    }
    return name;
}

}  // namespace lingxi
