#include "capture/similarity.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lingxi {
namespace {

constexpr std::size_t kShortest = 100;
constexpr int kFragments = 100;
constexpr double kFragmentShare = 0.009;

struct Fragment {
    std::size_t start = 0;
    std::size_t length = 0;
};

std::vector<Fragment> FragmentsOf(std::size_t n) {
    // n x 0.009 in double precision, truncated: 1000 gives 9, 3000 gives 26.
    auto length = static_cast<std::size_t>(static_cast<double>(n) * kFragmentShare);
    std::vector<Fragment> fragments;
    for (int i = 1; i <= kFragments; ++i) {
        std::size_t end = n * static_cast<std::size_t>(i) / kFragments;  // inclusive
        if (length == 0 || end + 1 < length) {
            fragments.push_back({0, 0});
            continue;
        }
        std::size_t start = end + 1 - length;
        fragments.push_back({start, std::min(length, n - start)});
    }
    return fragments;
}

// Polynomial hash of windows of one length, rolled over the haystack in one
// pass; every hash hit is confirmed byte for byte.
class WindowHash {
public:
    explicit WindowHash(std::size_t length) : length_(length) {
        for (std::size_t i = 1; i < length; ++i) {
            highPower_ *= kBase;
        }
    }
    std::uint64_t Of(const unsigned char* bytes) const {
        std::uint64_t hash = 0;
        for (std::size_t i = 0; i < length_; ++i) {
            hash = hash * kBase + bytes[i];
        }
        return hash;
    }
    std::uint64_t Roll(std::uint64_t hash, unsigned char out, unsigned char in) const {
        return (hash - out * highPower_) * kBase + in;
    }

private:
    static constexpr std::uint64_t kBase = 0x100000001B3ull;  // odd, so no power is 0
    std::size_t length_;
    std::uint64_t highPower_ = 1;
};

// Counts the fragments of one length, all `length` bytes long, that occur
// in the haystack. Identical fragments form one group and are found together.
int CountFound(std::string_view sample, std::string_view haystack,
               const std::vector<Fragment>& fragments, std::size_t length) {
    struct Group {
        const unsigned char* bytes;
        int members;
        bool found;
    };
    const auto* sampleBytes = reinterpret_cast<const unsigned char*>(sample.data());
    const auto* haystackBytes = reinterpret_cast<const unsigned char*>(haystack.data());
    WindowHash hasher(length);
    std::vector<Group> groups;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
    auto maybe = std::make_unique<std::bitset<1 << 16>>();  // a quick "no" for most windows
    for (const Fragment& fragment : fragments) {
        if (fragment.length != length) {
            continue;
        }
        const unsigned char* bytes = sampleBytes + fragment.start;
        std::uint64_t hash = hasher.Of(bytes);
        std::vector<std::size_t>& bucket = byHash[hash];
        auto same = std::find_if(bucket.begin(), bucket.end(), [&](std::size_t g) {
            return std::memcmp(groups[g].bytes, bytes, length) == 0;
        });
        if (same != bucket.end()) {
            ++groups[*same].members;
        } else {
            bucket.push_back(groups.size());
            groups.push_back({bytes, 1, false});
            maybe->set(hash & 0xFFFF);
        }
    }
    if (groups.empty() || haystack.size() < length) {
        return 0;
    }
    int found = 0;
    std::size_t groupsLeft = groups.size();
    std::uint64_t hash = hasher.Of(haystackBytes);
    for (std::size_t at = 0;; ++at) {
        if (maybe->test(hash & 0xFFFF)) {
            auto bucket = byHash.find(hash);
            if (bucket != byHash.end()) {
                for (std::size_t g : bucket->second) {
                    Group& group = groups[g];
                    if (!group.found && std::memcmp(group.bytes, haystackBytes + at, length) == 0) {
                        group.found = true;
                        found += group.members;
                        --groupsLeft;
                    }
                }
            }
        }
        if (groupsLeft == 0 || at + length >= haystack.size()) {
            return found;
        }
        hash = hasher.Roll(hash, haystackBytes[at], haystackBytes[at + length]);
    }
}

}  // namespace

int SimilarityPercent(std::string_view captured, std::string_view saved) {
    if (captured.size() < kShortest || saved.size() < kShortest) {
        return -1;
    }
    bool captureIsSample = captured.size() <= saved.size();
    std::string_view sample = captureIsSample ? captured : saved;
    std::string_view haystack = captureIsSample ? saved : captured;
    std::vector<Fragment> fragments = FragmentsOf(sample.size());
    std::vector<std::size_t> lengths;
    for (const Fragment& fragment : fragments) {
        if (fragment.length > 0 &&
            std::find(lengths.begin(), lengths.end(), fragment.length) == lengths.end()) {
            lengths.push_back(fragment.length);
        }
    }
    int found = 0;
    for (std::size_t length : lengths) {
        found += CountFound(sample, haystack, fragments, length);
    }
    return found;
}

}  // namespace lingxi
