/*
 * Turns a run directory into the key and the mutex name by which copies of the program in one
 * folder find each other, and decides what a later copy does. FolderKey hashes the folder's volume
 * serial and file index when they are known, and otherwise its normalized path text, both through
 * KeyHash. FolderMutexName writes that key in hex.
 */
#include "app/single_copy.h"

#include "app/run_directory.h"

namespace lingxi {

CopyStart DecideCopyStart(bool otherCopyHoldsFolder, const CommandLine& commandLine) {
    if (!otherCopyHoldsFolder) {
        return CopyStart::Alone;
    }
    // A command line with neither a run nor an error asks nothing, so the copy hands over.
    // Anything else is carried out, without saving.
    bool asksNothing = !commandLine.run && commandLine.error.empty();
    return asksNothing ? CopyStart::HandOver : CopyStart::WithoutSaving;
}

namespace {

// FNV-1a, one byte at a time.
class KeyHash {
public:
    void Add(std::uint64_t value, int bytes) {
        for (int shift = 0; shift < 8 * bytes; shift += 8) {
            key_ ^= (value >> shift) & 0xFFu;
            key_ *= 1099511628211ULL;
        }
    }
    std::uint64_t Key() const { return key_; }

private:
    std::uint64_t key_ = 14695981039346656037ULL;
};

std::uint64_t PathTextKey(std::u16string_view folder) {
    // Trailing separators are dropped, and ASCII letters and "/" are folded, so "E:\Lingxi\" and
    // "e:/lingxi" hash alike. Each UTF-16 unit feeds two bytes, low byte first.
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) {
        folder.remove_suffix(1);
    }
    KeyHash hash;
    for (char16_t unit : folder) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        } else if (unit == u'/') {
            unit = u'\\';
        }
        hash.Add(unit, 2);
    }
    return hash.Key();
}

std::uint64_t IdentityKey(const FileIdentity& identity) {
    KeyHash hash;
    hash.Add(identity.volumeSerial, 4);
    hash.Add(identity.fileIndex, 8);
    return hash.Key();
}

}  // namespace

FilePath FolderToIdentify(const FilePath& runDirectory) {
    return CurrentDirectoryFor(runDirectory);
}

std::uint64_t FolderKey(const FilePath& runDirectory, const std::optional<FileIdentity>& identity) {
    return identity ? IdentityKey(*identity) : PathTextKey(runDirectory);
}

std::u16string FolderMutexName(std::uint64_t folderKey) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string name = u"lingxi-folder-";
    // The key is written as sixteen hex digits, high nibble first: key 0x1f gives
    // "lingxi-folder-000000000000001f".
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += kDigits[(folderKey >> shift) & 0xFu];
    }
    return name;
}

}  // namespace lingxi
