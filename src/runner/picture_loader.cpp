/*
 * Reads picture files for the find steps in stages. List turns a name into files and reads only
 * each header, Pixels decodes a file, Resized scales it to a DPI, and Bytes reads a whole file for
 * the picture condition. Decoded and resized pictures go through cache_. Files found not to be
 * pictures are remembered by stamp in notPictures_, and the last whole file is held in whole_.
 */
#include "runner/picture_loader.h"

#include <algorithm>
#include <utility>

#include "capture/bmp_reader.h"
#include "capture/picture_at_scales.h"
#include "capture/resize_picture.h"
#include "runner/picture_files.h"
#include "settings/whole_file.h"

namespace lingxi {
namespace {

// Why a read failed: held for good, stopped while it waited, or `otherwise`.
PictureFault FaultOf(const FileRead& read, const std::stop_token& stop, PictureFault otherwise) {
    // A stop is checked first, so a read it cut short is reported as Stopped, not as a fault of
    // the file.
    if (stop.stop_requested()) {
        return PictureFault::Stopped;
    }
    return read.error == FileError::InUse ? PictureFault::InUse : otherwise;
}

}  // namespace

PictureFiles PictureLoader::List(const FilePath& folder, std::string_view gbkName,
                                 const PictureScreen& screen, const std::stop_token& stop) {
    std::vector<NamedFile> named = PictureFilesNamed(files_, folder, gbkName);
    // Nothing is found by that name: Missing, with no file to name.
    if (named.empty()) {
        return {{}, PictureFault::Missing, {}};
    }
    const bool alone = !HasWildcards(gbkName);
    PictureFiles listed;
    for (NamedFile& name : named) {
        PictureFile file{std::move(name.path), name.stamp, {}, kStandardDpi, 0};
        const PictureFault fault = ReadHeader(file, screen, stop);
        if (fault == PictureFault::None) {
            listed.files.push_back(std::move(file));
        } else if (alone || fault != PictureFault::NotAPicture) {
            return {{}, fault, std::move(file.path)};
        }
    }
    if (listed.files.empty()) {
        listed.fault = PictureFault::NotAPicture;
    }
    return listed;
}

// A picture kept from an earlier look gives its size unread; otherwise the
// header is read, and nothing more.
PictureFault PictureLoader::ReadHeader(PictureFile& file, const PictureScreen& screen,
                                       const std::stop_token& stop) {
    if (stop.stop_requested()) {
        return PictureFault::Stopped;
    }
    // A file found not to be a picture is not read again while its stamp stays the same.
    if (auto known = notPictures_.find(file.path);
        known != notPictures_.end() && known->second == file.stamp) {
        return PictureFault::NotAPicture;
    }
    if (std::shared_ptr<const Picture> kept = cache_.Find(file.path, file.stamp)) {
        file.size = {kept->pixels.width, kept->pixels.height};
        file.dpi = kept->dpi;
        // The byte count is capped at the file's size and at MostBmpBytes for the picture's size.
        file.fileBytes = std::min(file.stamp.size, MostBmpBytes(file.size));
    } else {
        const FileRead head = ReadOnceLetGo(file.path, kBmpHeaderBytes, stop);
        if (!head.bytes) {
            return FaultOf(head, stop, PictureFault::NotAPicture);
        }
        const std::optional<BmpHeader> header = ReadBmpHeader(*head.bytes);
        // A header that claims more bytes than the file holds marks a cut-off file, which is
        // counted as not a picture.
        if (!header || header->fileBytes > file.stamp.size) {
            // The set is emptied whole when it is full, which keeps it at most kMostNotPictures
            // entries.
            if (notPictures_.size() >= kMostNotPictures) {
                notPictures_.clear();
            }
            notPictures_[file.path] = file.stamp;
            return PictureFault::NotAPicture;
        }
        file.size = header->size;
        file.dpi = header->dpi;
        file.fileBytes = header->fileBytes;
    }
    return FitsAtSomeScale(file.size, file.dpi, screen.dpi, screen.size) ? PictureFault::None
                                                                         : PictureFault::TooLarge;
}

std::shared_ptr<const Picture> PictureLoader::Pixels(const PictureFile& file, PictureFault& fault,
                                                     const std::stop_token& stop) {
    if (std::shared_ptr<const Picture> kept = cache_.Find(file.path, file.stamp)) {
        return kept;
    }
    // Only the fileBytes the header gave are read, so any bytes after the picture stay unread.
    const FileRead read = ReadOnceLetGo(file.path, file.fileBytes, stop);
    std::optional<Picture> picture = read.bytes ? ReadPicture(*read.bytes, stop) : std::nullopt;
    if (!picture) {
        fault = FaultOf(read, stop, PictureFault::NotAPicture);
        return nullptr;
    }
    auto shared = std::make_shared<const Picture>(std::move(*picture));
    cache_.Keep(file.path, file.stamp, shared);
    return shared;
}

std::shared_ptr<const Picture> PictureLoader::Resized(const PictureFile& file, std::int32_t dpi,
                                                      PictureFault& fault,
                                                      const std::stop_token& stop) {
    if (std::shared_ptr<const Picture> kept = cache_.Find(file.path, file.stamp, dpi)) {
        return kept;
    }
    std::shared_ptr<const Picture> picture = Pixels(file, fault, stop);
    if (!picture) {
        return nullptr;
    }
    auto resized = std::make_shared<const Picture>(
        ResizePicture(*picture, static_cast<double>(dpi) / picture->dpi, stop));
    if (stop.stop_requested()) {
        fault = PictureFault::Stopped;  // cut short
        return nullptr;
    }
    cache_.Keep(file.path, file.stamp, resized, dpi);
    return resized;
}

std::shared_ptr<const std::string> PictureLoader::Bytes(const FilePath& path, PictureSize screen,
                                                        PictureFault& fault,
                                                        const std::stop_token& stop) {
    const std::optional<FileStamp> stamp = files_.StampOf(path);
    if (!stamp) {
        // A file that is not there gives an empty string, not null, and the picture condition
        // reports it as an empty picture.
        return std::make_shared<const std::string>();
    }
    // whole_ holds one file, which is taken again while its path and stamp both match.
    if (whole_.bytes && whole_.path == path && whole_.stamp == *stamp) {
        return whole_.bytes;
    }
    const std::uint64_t most = MostBmpBytes(screen);
    if (stamp->size > most) {
        fault = PictureFault::TooLarge;
        return nullptr;
    }
    // One byte more tells a file that grew since its stamp was read.
    FileRead read = ReadOnceLetGo(path, most + 1, stop);
    if (read.bytes && read.bytes->size() > most) {
        fault = PictureFault::TooLarge;
        return nullptr;
    }
    // A failed read other than a stop or a held file also gives an empty string, with no fault.
    if (!read.bytes) {
        fault = FaultOf(read, stop, PictureFault::None);
        return fault == PictureFault::None ? std::make_shared<const std::string>() : nullptr;
    }
    whole_ = {path, *stamp, std::make_shared<const std::string>(std::move(*read.bytes))};
    return whole_.bytes;
}

FileRead PictureLoader::ReadOnceLetGo(const FilePath& path, std::uint64_t count,
                                      const std::stop_token& stop) {
    // Each read gets its own kHeldFileWaitMs budget, which is passed by reference to
    // RetryWhileHeld.
    int waitLeft = kHeldFileWaitMs;
    return RetryWhileHeld(
        files_, waitLeft, [&] { return files_.ReadStart(path, count, stop); }, stop);
}

}  // namespace lingxi
