// The file a script is exported to and imported from: the script as text
// (script_text.h) and the picture files its steps name, in one file that a
// user can send to another. Plain framing, so that a file can be told
// damaged before anything is taken from it:
//
//   LingxiScript 1\r\n
//   script <bytes>\r\n<the script's text, GBK>\r\n
//   picture <name bytes> <picture bytes>\r\n<name, GBK><the file's bytes>\r\n
//   ...one picture part for each picture
//   end\r\n
//
// A file from elsewhere is read as hostile: every length is checked against
// what the file holds before it is used, a picture's name must be a file
// name of the picture folder (never a folder, a drive or "..", never a
// device), and the sizes are bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace lingxi {

// No file larger is read: the largest picture the program takes (64 Mi
// pixels at 4 bytes) and room for the script and a few small pictures.
inline constexpr std::uint64_t kMaxPackageBytes = std::uint64_t{320} << 20;
// No script text longer, and no more pictures, are taken from a file.
inline constexpr std::size_t kMaxPackageScriptBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxPackagePictures = 1000;

struct PackedPicture {
    Text name;  // the file's name in the picture folder (GBK)
    std::string bytes;
    friend bool operator==(const PackedPicture&, const PackedPicture&) = default;
};

struct ScriptPackage {
    Text scriptText;  // ScriptAsText of the script
    std::vector<PackedPicture> pictures;
    friend bool operator==(const ScriptPackage&, const ScriptPackage&) = default;
};

std::string WritePackage(const ScriptPackage& package);

enum class PackageFault {
    None,
    NotAPackage,  // does not start as such a file does
    Damaged,      // cut short, a length or a part that does not fit, a name twice
    TooLarge,     // past one of the bounds above
    PictureName,  // a picture's name that is no file name of the picture folder
};

struct PackageRead {
    std::optional<ScriptPackage> package;
    PackageFault fault = PackageFault::None;
    Text badName;  // the refused picture name, for PictureName
};

PackageRead ReadPackage(std::string_view bytes);

}  // namespace lingxi
