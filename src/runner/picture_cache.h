// The pictures that the find steps have read, kept for the looks that
// follow, of the same step and of others: a picture is taken again while its
// file's stamp (size and last-write time) is the one it was read with, so a
// file that did not change is not read and decoded again. Beside a picture
// may be kept its copy resized to a screen's DPI.
//
// The pictures kept take at most kMostBytes; those used least lately go
// first, but the one kept last always stays, however large, so that a step
// that looks for one large picture reads it once. Used on the check worker
// only, by one look at a time.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>

#include "base/file_path.h"
#include "capture/picture.h"
#include "ports/files.h"

namespace lingxi {

class PictureCache {
public:
    static constexpr std::uint64_t kMostBytes = std::uint64_t{256} << 20;
    // What a picture is counted as besides its pixels: its path, the
    // bookkeeping. Many small pictures are bounded too.
    static constexpr std::uint64_t kBytesPerEntry = 256;

    explicit PictureCache(std::uint64_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

    // The picture read from `path` while it had `stamp`, resized to
    // `resizedTo` DPI (0: as read), or null. One kept with another stamp is
    // dropped: its file has changed.
    std::shared_ptr<const Picture> Find(const FilePath& path, const FileStamp& stamp,
                                        std::int32_t resizedTo = 0);
    void Keep(const FilePath& path, const FileStamp& stamp, std::shared_ptr<const Picture> picture,
              std::int32_t resizedTo = 0);

    // The bytes the pictures kept count for.
    std::uint64_t Bytes() const { return bytes_; }

private:
    using Key = std::pair<FilePath, std::int32_t>;
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const Picture> picture;
        std::uint64_t bytes = 0;
        std::list<Key>::iterator place;  // in order_
    };

    void Drop(std::map<Key, Entry>::iterator entry);

    std::uint64_t mostBytes_;
    std::map<Key, Entry> entries_;
    std::list<Key> order_;  // the latest used first
    std::uint64_t bytes_ = 0;
};

}  // namespace lingxi
