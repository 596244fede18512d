/*
 * Keeps decoded pictures in a map keyed by path and DPI, beside a list of keys in order of use.
 * Each entry holds its place in that list, so Find can move it to the front and Drop can unlink it
 * at once. bytes_ stays the sum of the entries' counted bytes.
 */
#include "runner/picture_cache.h"

namespace lingxi {
namespace {

std::uint64_t BytesOf(const FilePath& path, const Picture& picture) {
    // Example: a 100 by 50 picture at a 20-unit path counts 256 + 40 + 20000 bytes, plus the size
    // of its opaque mask.
    return PictureCache::kBytesPerEntry + path.size() * sizeof(char16_t) +
           picture.pixels.pixels.size() * sizeof(std::uint32_t) + picture.opaque.size();
}

}  // namespace

std::shared_ptr<const Picture> PictureCache::Find(const FilePath& path, const FileStamp& stamp,
                                                  std::int32_t resizedTo) {
    auto found = entries_.find({path, resizedTo});
    if (found == entries_.end()) {
        return nullptr;
    }
    if (found->second.stamp != stamp) {
        Drop(found);
        return nullptr;
    }
    order_.splice(order_.begin(), order_, found->second.place);
    return found->second.picture;
}

void PictureCache::Keep(const FilePath& path, const FileStamp& stamp,
                        std::shared_ptr<const Picture> picture, std::int32_t resizedTo) {
    Key key{path, resizedTo};
    if (auto old = entries_.find(key); old != entries_.end()) {
        Drop(old);
    }
    const std::uint64_t bytes = BytesOf(path, *picture);
    order_.push_front(key);
    entries_.emplace(std::move(key), Entry{stamp, std::move(picture), bytes, order_.begin()});
    bytes_ += bytes;
    // The front entry, the one just kept, is never dropped here.
    while (bytes_ > mostBytes_ && order_.size() > 1) {
        Drop(entries_.find(order_.back()));
    }
}

void PictureCache::Drop(std::map<Key, Entry>::iterator entry) {
    bytes_ -= entry->second.bytes;
    order_.erase(entry->second.place);
    entries_.erase(entry);
}

}  // namespace lingxi
