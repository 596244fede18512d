// Reading the picture files of the steps that look for a picture, on the
// check worker, so that a large file, a folder of many files or a file that
// another program holds leaves the window answering.
//
// A file is looked at before it is read: a find step's picture by its
// header alone (the first kBmpHeaderBytes bytes), which gives its size, so
// that a file that is no picture costs one short read however large it is,
// and a picture larger than the virtual screen is refused unread; then only
// the bytes the header promises are read. 图片相同时 compares a file's
// bytes whole: a file larger than any BMP of the virtual screen is refused
// unread. What was read is kept (picture_cache.h) while its file's stamp
// stays. A file that another program holds is tried again as the settings
// file is (settings/whole_file.h), until a stop.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "capture/picture.h"
#include "ports/files.h"
#include "runner/picture_cache.h"

namespace lingxi {

// Why a look took no picture from a file.
enum class PictureFault {
    None,
    Missing,      // the name stands for no file
    NotAPicture,  // not a BMP that the find steps read, or cut short
    TooLarge,     // larger than the virtual screen, at its own size and at the screen's DPI
    InUse,        // another program held it for as long as a held file is waited for
    Stopped,      // the step was stopped meanwhile
};

// The screen that pictures are looked for on: the virtual screen's size and
// the DPI of the monitor that the step looks at.
struct PictureScreen {
    PictureSize size;
    std::int32_t dpi = kStandardDpi;
};

// A picture file of a look, as its header describes it.
struct PictureFile {
    FilePath path;
    FileStamp stamp;
    PictureSize size;
    std::int32_t dpi = kStandardDpi;
    std::uint64_t fileBytes = 0;  // what is read of it for its pixels
};

// The files a look searches, in name order, or why it searches none and
// which file that concerns.
struct PictureFiles {
    std::vector<PictureFile> files;
    PictureFault fault = PictureFault::None;
    FilePath faultyFile;
};

class PictureLoader {
public:
    // `files` are read on the check worker: their pause between tries at a
    // held file must dispatch nothing.
    explicit PictureLoader(Files& files) : files_(files) {}

    // The picture files in `folder` that `gbkName` stands for
    // (picture_files.h), by their headers. A file that is no picture is
    // passed over among those of a wildcard and refused when named alone;
    // a picture too large for `screen` or a file held for good is refused.
    PictureFiles List(const FilePath& folder, std::string_view gbkName, const PictureScreen& screen,
                      const std::stop_token& stop);

    // The pixels of a listed file, or null and why not (NotAPicture when it
    // changed into something else since it was listed).
    std::shared_ptr<const Picture> Pixels(const PictureFile& file, PictureFault& fault,
                                          const std::stop_token& stop);

    // The listed file's picture resized to `dpi`, or null and why not. A
    // copy kept at that DPI is taken without the picture itself, which is
    // read only when no such copy is kept.
    std::shared_ptr<const Picture> Resized(const PictureFile& file, std::int32_t dpi,
                                           PictureFault& fault, const std::stop_token& stop);

    // All bytes of the existing file at `path`, for 图片相同时: empty when
    // it cannot be read; null when refused, and why.
    std::shared_ptr<const std::string> Bytes(const FilePath& path, PictureSize screen,
                                             PictureFault& fault, const std::stop_token& stop);

private:
    // Reads the file's header into `file`.
    PictureFault ReadHeader(PictureFile& file, const PictureScreen& screen,
                            const std::stop_token& stop);
    // The first `count` bytes of the file, tried again while it is held.
    FileRead ReadOnceLetGo(const FilePath& path, std::uint64_t count, const std::stop_token& stop);

    Files& files_;
    PictureCache cache_;
    // The files found to be no picture, with their stamps: a wildcard's
    // other files are not read again at every look either. Forgotten all
    // at once past kMostNotPictures.
    std::map<FilePath, FileStamp> notPictures_;
    static constexpr std::size_t kMostNotPictures = 100000;
    // The file last read whole, which 图片相同时 reads at every look.
    struct WholeFile {
        FilePath path;
        FileStamp stamp;
        std::shared_ptr<const std::string> bytes;
    } whole_;
};

}  // namespace lingxi
