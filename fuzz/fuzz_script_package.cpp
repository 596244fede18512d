// The export file: any bytes as a file to import. Nothing crashes or reads
// past the bytes; a file that is taken holds only picture names of the
// picture folder, and writing what was taken gives back the same bytes, so
// that nothing was read past its end or left unread.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/file_path.h"
#include "scripts/script_package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lingxi::PackageRead read = lingxi::ReadPackage(bytes);
    if (!read.package) {
        return 0;
    }
    for (const lingxi::PackedPicture& picture : read.package->pictures) {
        if (picture.name.empty() ||
            lingxi::FileNameFault(picture.name) != lingxi::NameFault::None) {
            std::abort();
        }
    }
    if (lingxi::WritePackage(*read.package) != bytes) {
        std::abort();
    }
    return 0;
}
