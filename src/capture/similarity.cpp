#include "capture/similarity.h"

#include <algorithm>
#include <bit>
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
constexpr std::size_t kWordLength = 8;
// The anchor search gives up, for the rolling hash, once its confirmations
// have compared this many times the haystack's length in bytes: the search
// stays linear in the haystack whatever it holds.
constexpr std::size_t kConfirmBudgetFactor = 4;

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

// One fragment of the sample, and whether the haystack holds it.
struct Group {
    const unsigned char* bytes;
    bool found = false;
};

std::uint64_t Load64(const unsigned char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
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

// The fragments not yet found, looked for with a rolling hash of their
// whole length: linear in the haystack whatever it holds.
void FindByRollingHash(std::string_view haystack, std::vector<Group*>& left, std::size_t length) {
    if (left.empty() || haystack.size() < length) {
        return;
    }
    const auto* haystackBytes = reinterpret_cast<const unsigned char*>(haystack.data());
    WindowHash hasher(length);
    std::unordered_map<std::uint64_t, std::vector<Group*>> byHash;
    auto maybe = std::make_unique<std::bitset<1 << 16>>();  // a quick "no" for most windows
    for (Group* group : left) {
        std::uint64_t hash = hasher.Of(group->bytes);
        byHash[hash].push_back(group);
        maybe->set(hash & 0xFFFF);
    }
    std::size_t groupsLeft = left.size();
    std::uint64_t hash = hasher.Of(haystackBytes);
    for (std::size_t at = 0;; ++at) {
        if (maybe->test(hash & 0xFFFF)) {
            auto bucket = byHash.find(hash);
            if (bucket != byHash.end()) {
                for (Group* group : bucket->second) {
                    if (!group->found &&
                        std::memcmp(group->bytes, haystackBytes + at, length) == 0) {
                        group->found = true;
                        --groupsLeft;
                    }
                }
            }
        }
        if (groupsLeft == 0 || at + length >= haystack.size()) {
            return;
        }
        hash = hasher.Roll(hash, haystackBytes[at], haystackBytes[at + length]);
    }
}

// Whether the 8 bytes repeat with no period of 1 to 4 bytes. Plain areas of
// a screen repeat with the period of their pixel (3 or 4 bytes), so a window
// that does not is rare on a screen, and a good place to look for.
bool Aperiodic(std::uint64_t window) {
    for (int period = 1; period <= 4; ++period) {
        std::uint64_t rest = ~0ull >> (8 * period);
        if ((window >> (8 * period)) == (window & rest)) {
            return false;
        }
    }
    return true;
}

// How many leading bytes of `a` and `b` agree, up to `length`.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t length) {
    std::size_t i = 0;
    while (i + kWordLength <= length && Load64(a + i) == Load64(b + i)) {
        i += kWordLength;
    }
    while (i < length && a[i] == b[i]) {
        ++i;
    }
    return i;
}

std::uint32_t AnchorSlot(std::uint64_t key) {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 48);
}

// How the haystack is sampled for a fragment's anchors: a key of
// `keyLength` bytes at every `stride`th offset. A fragment has an anchor for
// each residue modulo the stride, so it needs stride - 1 + keyLength bytes.
// Long fragments get long keys: on a screen of few colours (text on white)
// short windows recur everywhere, and each recurrence costs a confirmation.
struct AnchorShape {
    std::size_t stride;
    std::size_t keyLength;  // a multiple of 8

    constexpr std::size_t ShortestFragment() const { return stride - 1 + keyLength; }

    // The key of the window at `bytes`: its words rotated apart and folded,
    // with no chain of dependent steps, so that the sampling stays cheap.
    constexpr std::uint64_t KeyAt(const unsigned char* bytes) const {
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < keyLength; i += kWordLength) {
            key ^= std::rotl(Load64(bytes + i), static_cast<int>(i - i / kWordLength));
        }
        return key;
    }
};

constexpr AnchorShape kLongAnchors{32, 64};
constexpr AnchorShape kShortAnchors{8, 8};

// One window of a fragment that the haystack is sampled for.
struct Anchor {
    std::uint64_t key;
    Group* group;
    std::size_t offset;  // in the fragment
};

// The first window at `from`, `from` + `step`, ... before `until` whose
// first 8 bytes are aperiodic and whose key fits in the fragment, or
// `length` when there is none.
std::size_t FirstAperiodic(const unsigned char* bytes, std::size_t length, std::size_t keyLength,
                           std::size_t from, std::size_t until, std::size_t step) {
    for (std::size_t at = from; at < until && at + keyLength <= length; at += step) {
        if (Aperiodic(Load64(bytes + at))) {
            return at;
        }
    }
    return length;
}

// Where the anchor of one residue modulo the stride starts: at a window
// that starts aperiodic, so that it is rare on a screen, looked for first
// from a little before the fragment's first feature (found on residue 0),
// then before that. Where the residue has none, its windows are all as
// common as any other, and the first serves.
template <AnchorShape shape>
std::size_t AnchorOffset(const unsigned char* bytes, std::size_t length, std::size_t residue,
                         std::size_t feature) {
    const std::size_t lookBack = 32 * shape.stride;  // a multiple of it: keeps the residue
    if (feature == length) {
        return residue;
    }
    std::size_t nearFeature = feature >= lookBack ? feature - lookBack + residue : residue;
    std::size_t at =
        FirstAperiodic(bytes, length, shape.keyLength, nearFeature, length, shape.stride);
    if (at == length) {
        at = FirstAperiodic(bytes, length, shape.keyLength, residue, nearFeature, shape.stride);
    }
    return at < length ? at : residue;
}

// An anchor for each residue r modulo the stride. An occurrence of the
// fragment at P has the anchor of residue -P modulo the stride at a sampled
// offset of the haystack: sampling finds every occurrence.
template <AnchorShape shape>
void AddAnchors(Group& group, std::size_t length, std::vector<Anchor>& anchors) {
    const std::size_t feature =
        FirstAperiodic(group.bytes, length, shape.keyLength, 0, length, shape.stride);
    for (std::size_t residue = 0; residue < shape.stride; ++residue) {
        std::size_t at = AnchorOffset<shape>(group.bytes, length, residue, feature);
        anchors.push_back({shape.KeyAt(group.bytes + at), &group, at});
    }
}

template <AnchorShape shape>
void FindByAnchors(std::string_view haystack, std::vector<Group*>& left, std::size_t length) {
    if (left.empty() || haystack.size() < length) {
        return;
    }
    const auto* haystackBytes = reinterpret_cast<const unsigned char*>(haystack.data());
    std::vector<Anchor> anchors;
    auto maybe = std::make_unique<std::bitset<1 << 16>>();
    for (Group* group : left) {
        AddAnchors<shape>(*group, length, anchors);
    }
    auto byKey = [](const Anchor& a, const Anchor& b) { return a.key < b.key; };
    std::sort(anchors.begin(), anchors.end(), byKey);
    for (const Anchor& anchor : anchors) {
        maybe->set(AnchorSlot(anchor.key));
    }
    std::size_t budget = kConfirmBudgetFactor * haystack.size();
    std::size_t groupsLeft = left.size();
    for (std::size_t at = 0; at + shape.keyLength <= haystack.size() && groupsLeft > 0;
         at += shape.stride) {
        std::uint64_t key = shape.KeyAt(haystackBytes + at);
        if (!maybe->test(AnchorSlot(key))) {
            continue;
        }
        auto hits =
            std::equal_range(anchors.begin(), anchors.end(), Anchor{key, nullptr, 0}, byKey);
        for (auto hit = hits.first; hit != hits.second; ++hit) {
            Group* group = hit->group;
            if (group->found || at < hit->offset || at - hit->offset + length > haystack.size()) {
                continue;
            }
            std::size_t agreed =
                CommonPrefix(group->bytes, haystackBytes + at - hit->offset, length);
            if (agreed == length) {
                group->found = true;
                --groupsLeft;
            }
            if (budget < agreed + kWordLength) {
                left.erase(std::remove_if(left.begin(), left.end(),
                                          [](const Group* g) { return g->found; }),
                           left.end());
                return;
            }
            budget -= agreed + kWordLength;
        }
    }
    left.clear();  // every fragment has been looked for at every offset
}

// Counts the fragments of one length, all `length` bytes long, that occur
// in the haystack. First where each was in the sample, which is where it
// usually is; then the rest by their anchors, or by the rolling hash.
int CountFound(std::string_view sample, std::string_view haystack,
               const std::vector<Fragment>& fragments, std::size_t length) {
    const auto* sampleBytes = reinterpret_cast<const unsigned char*>(sample.data());
    const auto* haystackBytes = reinterpret_cast<const unsigned char*>(haystack.data());
    std::vector<Group> groups;
    std::vector<Group*> left;
    groups.reserve(fragments.size());
    for (const Fragment& fragment : fragments) {
        if (fragment.length != length) {
            continue;
        }
        Group& group = groups.emplace_back(Group{sampleBytes + fragment.start});
        group.found = fragment.start + length <= haystack.size() &&
                      std::memcmp(group.bytes, haystackBytes + fragment.start, length) == 0;
        if (!group.found) {
            left.push_back(&group);
        }
    }
    // Every residue needs a window inside the fragment.
    if (length >= kLongAnchors.ShortestFragment()) {
        FindByAnchors<kLongAnchors>(haystack, left, length);
    } else if (length >= kShortAnchors.ShortestFragment()) {
        FindByAnchors<kShortAnchors>(haystack, left, length);
    }
    FindByRollingHash(haystack, left, length);
    return static_cast<int>(
        std::count_if(groups.begin(), groups.end(), [](const Group& g) { return g.found; }));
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
