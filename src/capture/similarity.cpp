#include "capture/similarity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lingxi {
namespace {

constexpr std::size_t kShortest = 100;
constexpr int kFragments = 100;
constexpr double kFragmentShare = 0.009;

// A feature of a byte string is an offset whose byte differs from the one
// a period further on. Plain areas of a screen repeat with the period of
// their pixel (3 or 4 bytes), simple patterns of a few pixels with a
// multiple of it, and a tiled wallpaper with its tile's width: with a
// period that all of these divide, such areas hold no features, and a
// feature marks where something is drawn. The period is 48, or a multiple
// of it that takes in the periods found on the haystack; 24 for fragments
// too short to sample with 48 (saved pictures under about 12 KB), which
// still takes in the pixels of 3 and 4 bytes and patterns of 2 to 8 bytes.
constexpr std::size_t kBasePeriod = 48;
constexpr std::size_t kShortPeriod = 24;
constexpr std::size_t kLongestPeriod = 1024;
// A feature at i is told by its context: the 32 bytes from i - before and
// the 32 that end with the byte a period on, which hold both bytes that
// differ. `before` is kBefore, and for shorter periods as much more (up to
// 64 bytes in all) as the fragments leave room for: for a period of 48,
// the 64 bytes from i - 15; for 24, the 40 to 64 bytes from i - 15 to
// i - 39. Shorter contexts recur too often in text.
constexpr std::size_t kChunk = 32;
constexpr std::size_t kBefore = 15;
// The context of a feature must start no earlier than kBefore bytes before
// it, where the anchored windows leave room.
static_assert(kShortPeriod + 1 + kBefore >= kChunk);

// The search gives up, for the rolling hash, once its confirmations have
// compared this many times the inputs' length in bytes: it stays linear in
// the inputs whatever they hold.
constexpr std::size_t kConfirmBudgetFactor = 4;

// How many shifts, each from a fragment found away from its place in the
// sample, are tried for every fragment not found yet. Content that moved as
// a whole shows one or two; many are the sign of repeating content, where
// each would cost a try of every fragment.
constexpr std::size_t kMostShifts = 2;

std::uint64_t Load64(const unsigned char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// How many leading bytes of `a` and `b` agree, up to `length`: 64 bytes a
// step while they all agree.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t length) {
    std::size_t i = 0;
#ifdef __SSE2__
    for (; i + 64 <= length; i += 64) {
        __m128i same = _mm_set1_epi8(-1);
        for (std::size_t k = 0; k < 64; k += 16) {
            same = _mm_and_si128(
                same, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + k)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + k))));
        }
        if (_mm_movemask_epi8(same) != 0xFFFF) {
            break;
        }
    }
    for (; i + 16 <= length; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFF;
        if (differ != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(differ));
        }
    }
#endif
    while (i < length && a[i] == b[i]) {
        ++i;
    }
    return i;
}

// Whether the 16 bytes at `a` and at `b` are the same.
inline bool Equal16(const unsigned char* a, const unsigned char* b) {
#ifdef __SSE2__
    return _mm_movemask_epi8(
               _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)))) == 0xFFFF;
#else
    return std::memcmp(a, b, 16) == 0;
#endif
}

// The byte differences of `at` and `at + period`, one bit a byte.
inline unsigned Differences16(const unsigned char* at, std::size_t period) {
#ifdef __SSE2__
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i on = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + period));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, on))) & 0xFFFF;
#else
    unsigned differ = 0;
    for (unsigned i = 0; i < 16; ++i) {
        differ |= at[i] != at[i + period] ? 1u << i : 0u;
    }
    return differ;
#endif
}

// Whether any of the 64 bytes from `at` differs from the one a period on.
inline bool AnyDifference64(const unsigned char* at, std::size_t period) {
#ifdef __SSE2__
    __m128i same = _mm_set1_epi8(-1);
    for (std::size_t i = 0; i < 64; i += 16) {
        __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        __m128i on = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i + period));
        same = _mm_and_si128(same, _mm_cmpeq_epi8(here, on));
    }
    return _mm_movemask_epi8(same) != 0xFFFF;
#else
    return std::memcmp(at, at + period, 64) != 0;
#endif
}

// The first feature in [from, until), or `until` when there is none. The
// bytes must reach a period past `until`.
std::size_t FirstFeature(const unsigned char* bytes, std::size_t from, std::size_t until,
                         std::size_t period) {
    std::size_t i = from;
    while (i + 64 <= until && !AnyDifference64(bytes + i, period)) {
        i += 64;
    }
    for (; i + 16 <= until; i += 16) {
        if (unsigned differ = Differences16(bytes + i, period); differ != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(differ));
        }
    }
    for (; i < until; ++i) {
        if (bytes[i] != bytes[i + period]) {
            return i;
        }
    }
    return until;
}

// The last feature in [from, until), or `until` when there is none.
std::size_t LastFeature(const unsigned char* bytes, std::size_t from, std::size_t until,
                        std::size_t period) {
    std::size_t i = until;
    while (i >= from + 64 && !AnyDifference64(bytes + i - 64, period)) {
        i -= 64;
    }
    for (; i >= from + 16; i -= 16) {
        if (unsigned differ = Differences16(bytes + i - 16, period); differ != 0) {
            return i - 16 + static_cast<std::size_t>(31 - std::countl_zero(differ));
        }
    }
    for (; i > from; --i) {
        if (bytes[i - 1] != bytes[i - 1 + period]) {
            return i - 1;
        }
    }
    return until;
}

// A hash of the context of the feature at `feature`: four lanes of
// multiplication, so that it takes a few cycles.
std::uint64_t ContextOf(const unsigned char* bytes, std::size_t feature, std::size_t period,
                        std::size_t contextBefore) {
    const unsigned char* before = bytes + feature - contextBefore;
    const unsigned char* after = bytes + feature + period + 1 - kChunk;
    std::uint64_t a = (Load64(before) ^ std::rotl(Load64(before + 8), 29)) * 0x9E3779B97F4A7C15ull;
    std::uint64_t b =
        (Load64(before + 16) ^ std::rotl(Load64(before + 24), 29)) * 0xC2B2AE3D27D4EB4Full;
    std::uint64_t c = (Load64(after) ^ std::rotl(Load64(after + 8), 29)) * 0x165667B19E3779F9ull;
    std::uint64_t d =
        (Load64(after + 16) ^ std::rotl(Load64(after + 24), 29)) * 0xFF51AFD7ED558CCDull;
    std::uint64_t hash = (a ^ std::rotl(b, 21)) + (c ^ std::rotl(d, 42));
    hash = (hash ^ (hash >> 29)) * 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 32);
}

// One fragment of the sample, and whether the haystack holds it.
struct Fragment {
    const unsigned char* bytes;
    std::size_t start;   // in the sample
    std::size_t length;  // bytes, cut at the sample's end
    bool found = false;
    // Offsets where the fragment is unlike its repetition by a period, the
    // byte a period after its first and its last feature: a wrong offset
    // that agrees with it for long stretches (in repeating areas) mostly
    // differs there. Found at the first offset tried.
    bool marked = false;
    std::size_t marks[2] = {0, 0};

    void Mark(std::size_t period) {
        if (!marked && length > period) {
            marks[0] = FirstFeature(bytes, 0, length - period, period) + period;
            marks[1] = LastFeature(bytes, 0, length - period, period) + period;
        }
        marked = true;
    }
};

// Compares fragments with the haystack at candidate offsets, within a
// budget of bytes compared.
class Confirmer {
public:
    Confirmer(std::string_view haystack, std::size_t period, std::size_t budget)
        : haystack_(reinterpret_cast<const unsigned char*>(haystack.data())),
          size_(haystack.size()),
          period_(period),
          budget_(budget) {}

    // Marks `fragment` found when it lies at `offset`; false once the budget
    // is spent. The fragment's marks and a few spread probes first, which
    // rule out most wrong offsets in a few bytes.
    bool Try(Fragment& fragment, std::size_t offset) {
        if (fragment.found || offset > size_ || size_ - offset < fragment.length) {
            return true;
        }
        const unsigned char* there = haystack_ + offset;
        fragment.Mark(period_);
        std::size_t cost = 0;
        bool agrees = true;
        for (std::size_t mark : fragment.marks) {
            if (agrees && mark >= 16 && mark < fragment.length) {
                agrees = Equal16(fragment.bytes + mark - 15, there + mark - 15);
                cost += 16;
            }
        }
        for (std::size_t probe = 1; probe < kProbes && agrees; ++probe) {
            std::size_t at = fragment.length * probe / kProbes;
            if (at + 16 <= fragment.length) {
                agrees = Equal16(fragment.bytes + at, there + at);
                cost += 16;
            }
        }
        if (agrees) {
            std::size_t agreed = CommonPrefix(fragment.bytes, there, fragment.length);
            fragment.found = agreed == fragment.length;
            cost += agreed + 16;
        }
        if (cost > budget_) {
            budget_ = 0;
            return false;
        }
        budget_ -= cost;
        return true;
    }

private:
    static constexpr std::size_t kProbes = 8;
    const unsigned char* haystack_;
    std::size_t size_;
    std::size_t period_;
    std::size_t budget_;
};

// A haystack stretch without features: offsets [start, end). `start` - 1 is
// a feature unless `start` is 0; `end` is one, or the end of the offsets
// that have a byte a period further on.
struct Stretch {
    std::size_t start;
    std::size_t end;
};

// What the haystack shows at one sampled offset q: its first feature from q.
struct HaystackSample {
    std::uint64_t context;
    std::uint32_t feature;
    std::uint32_t distance;  // from q
};

// Where a fragment is looked for by sampling.
struct Anchoring {
    // A feature with every sampled offset that can fall in front of it: the
    // window [feature - stride + 1, feature] of the fragment's offsets t, of
    // which a haystack sample lands on one wherever the fragment lies.
    bool sampled = false;
    // Otherwise, its last feature, if any, sits near its start: the rest is
    // a featureless stretch that a haystack run must hold.
    bool hasHead = false;
    std::size_t head = 0;
};

// An anchor: fragment `fragment` lies at g - feature when a haystack sample
// finds its first feature at g, `distance` bytes after its offset, with the
// same context, and feature - distance is in [lowestT, feature]: the offsets
// of the fragment's window whose first feature is this one.
struct Anchor {
    std::uint64_t context;
    std::uint32_t fragment;
    std::uint32_t feature;
    std::uint32_t lowestT;
    std::int32_t next;  // the next anchor of the same slot, or -1

    bool Fits(const HaystackSample& sample) const {
        return feature <= sample.feature && sample.distance <= feature &&
               feature - sample.distance >= lowestT;
    }
};

// The anchors by context: open hashing into a power-of-two table of slots,
// with a filter of one bit a context that fits the processor's nearest
// cache, so that most samples of the haystack, which match no anchor, cost
// no miss. `Finish` makes it, once every anchor is in.
class AnchorTable {
public:
    explicit AnchorTable(std::size_t most) { anchors_.reserve(most); }

    void Add(std::uint64_t context, std::size_t fragment, std::size_t feature,
             std::size_t lowestT) {
        anchors_.push_back({context, static_cast<std::uint32_t>(fragment),
                            static_cast<std::uint32_t>(feature),
                            static_cast<std::uint32_t>(lowestT), -1});
    }

    void Finish() {
        heads_.assign(std::bit_ceil(std::max<std::size_t>(anchors_.size(), 64)), -1);
        mask_ = heads_.size() - 1;
        filter_.assign(kFilterBits / 64, 0);
        for (std::size_t i = 0; i < anchors_.size(); ++i) {
            const std::uint64_t context = anchors_[i].context;
            std::int32_t& head = heads_[context & mask_];
            anchors_[i].next = head;
            head = static_cast<std::int32_t>(i);
            filter_[FilterBit(context) / 64] |= 1ull << (FilterBit(context) % 64);
        }
    }

    // Calls `visit(anchor)` for each anchor of `context` until it returns
    // false.
    template <class Visit>
    bool ForEach(std::uint64_t context, Visit visit) const {
        if ((filter_[FilterBit(context) / 64] >> (FilterBit(context) % 64) & 1) == 0) {
            return true;
        }
        for (std::int32_t i = heads_[context & mask_]; i >= 0; i = anchors_[i].next) {
            if (anchors_[i].context == context && !visit(anchors_[i])) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr std::size_t kFilterBits = 1 << 18;  // 32 KB
    static std::size_t FilterBit(std::uint64_t context) { return context >> (64 - 18); }

    std::vector<Anchor> anchors_;
    std::vector<std::int32_t> heads_;
    std::size_t mask_ = 0;
    std::vector<std::uint64_t> filter_;
};

// How many times each of a few thousand contexts was seen, in a small
// open-addressed table; once half full, contexts not in it count 0.
class ContextCounts {
public:
    std::size_t Count(std::uint64_t context) const {
        const Slot& slot = slots_[Find(context)];
        return slot.context == context ? slot.count : 0;
    }

    void Add(std::uint64_t context) {
        Slot& slot = slots_[Find(context)];
        if (slot.count == 0) {
            if (used_ * 2 >= slots_.size()) {
                return;
            }
            ++used_;
            slot.context = context;
        }
        ++slot.count;
    }

private:
    struct Slot {
        std::uint64_t context = 0;
        std::size_t count = 0;
    };

    std::size_t Find(std::uint64_t context) const {
        std::size_t i = context & (slots_.size() - 1);
        while (slots_[i].count != 0 && slots_[i].context != context) {
            i = (i + 1) & (slots_.size() - 1);
        }
        return i;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(4096);
    std::size_t used_ = 0;
};

// Finds fragments in the haystack by sampling it every `stride` bytes. At
// each sampled offset q the first feature in [q, q + stride) is found with
// a vectorised scan and keeps its context and its distance from q; a
// fragment that lies at P shows, at the one sampled offset that falls in
// its anchored window, the same feature at the same distance. Plain areas
// have no features: they cost one scan and produce no samples. Sampled
// offsets without a feature make up the haystack's long featureless runs,
// against which fragments with no feature past their start are checked.
//
// The haystack is sampled once, and the samples are looked through first
// for a few scouts among the fragments, then for the rest: content that
// moved as a whole is found through the first scout found, which tries its
// shift for every fragment, and the rest are then few.
class SampledSearch {
public:
    SampledSearch(std::string_view haystack, std::vector<Fragment>& fragments, std::size_t period,
                  std::size_t before, std::size_t stride, Confirmer& confirmer)
        : haystack_(reinterpret_cast<const unsigned char*>(haystack.data())),
          size_(haystack.size()),
          fragments_(fragments),
          period_(period),
          before_(before),
          stride_(stride),
          confirmer_(confirmer),
          anchorings_(fragments.size()) {}

    // false when the confirmer's budget ran out part way.
    bool Search() {
        std::vector<std::size_t> sampled;
        bool runsNeeded = false;
        for (std::size_t i = 0; i < fragments_.size(); ++i) {
            if (!fragments_[i].found) {
                Classify(i);
                if (anchorings_[i].sampled) {
                    sampled.push_back(i);
                } else {
                    runsNeeded = true;
                }
            }
        }
        std::vector<Stretch> runs;
        SampleHaystack(runsNeeded ? &runs : nullptr);
        CountContexts();
        std::vector<std::size_t> scouts;
        std::vector<std::size_t> rest;
        const std::size_t every = std::max<std::size_t>(1, sampled.size() / kScouts);
        for (std::size_t k = 0; k < sampled.size(); ++k) {
            (k % every == 0 && scouts.size() < kScouts ? scouts : rest).push_back(sampled[k]);
        }
        return LookFor(scouts) && LookFor(rest) && CheckAgainstRuns(runs);
    }

private:
    // How many fragments are looked for before the rest.
    static constexpr std::size_t kScouts = 4;
    // Every how many haystack samples one is counted for choosing anchors.
    static constexpr std::size_t kCountEvery = 16;
    static constexpr std::size_t kNoFeature = static_cast<std::size_t>(-1);

    // Whether fragment `index` can be sampled, and if not, where its last
    // feature is. The anchored window [feature - stride + 1, feature] must
    // start where a feature's context fits: features from `lowest` on.
    void Classify(std::size_t index) {
        const Fragment& fragment = fragments_[index];
        Anchoring& anchoring = anchorings_[index];
        const std::size_t lowest = Lowest();
        const std::size_t end = fragment.length - period_;  // features lie below
        if (LastFeature(fragment.bytes, lowest, end, period_) != end) {
            anchoring.sampled = true;
            return;
        }
        const std::size_t head = LastFeature(fragment.bytes, 0, std::min(lowest, end), period_);
        anchoring.hasHead = head != std::min(lowest, end);
        anchoring.head = head;
    }

    std::size_t Lowest() const { return stride_ - 1 + before_; }

    // Notes the first feature from every sampled offset; a sampled stretch
    // without a feature is scanned on to the next feature in one go, and
    // the featureless run it lies in is added to `runs` when given.
    void SampleHaystack(std::vector<Stretch>* runs) {
        if (size_ <= period_) {
            return;
        }
        samples_.reserve(size_ / stride_ + 1);
        const std::size_t defined = size_ - period_;  // features lie below
        for (std::size_t q = 0; q < defined; q += stride_) {
            const std::size_t until = std::min(q + stride_, defined);
            std::size_t feature = FirstFeature(haystack_, q, until, period_);
            if (feature == until) {
                // The stretch before q holds a feature, unless q is 0.
                feature = FirstFeature(haystack_, until, defined, period_);
                if (runs != nullptr) {
                    const std::size_t last =
                        q == 0 ? q : LastFeature(haystack_, q - stride_, q, period_);
                    runs->push_back({last == q ? 0 : last + 1, feature});
                }
                if (feature == defined) {
                    break;
                }
                q = feature / stride_ * stride_;  // the sample before it
            }
            if (feature >= before_) {
                samples_.push_back({ContextOf(haystack_, feature, period_, before_),
                                    static_cast<std::uint32_t>(feature),
                                    static_cast<std::uint32_t>(feature - q)});
            }
        }
    }

    // Counts the contexts of a share of the haystack's samples: how often a
    // context is there, roughly.
    void CountContexts() {
        for (std::size_t i = kCountEvery / 2; i < samples_.size(); i += kCountEvery) {
            haystackContexts_.Add(samples_[i].context);
        }
    }

    // Looks for the fragments of `batch` not found yet through the
    // haystack's samples. false once the confirmer's budget is spent.
    bool LookFor(const std::vector<std::size_t>& batch) {
        AnchorTable anchors(batch.size() * stride_);
        std::size_t left = 0;
        for (std::size_t index : batch) {
            if (!fragments_[index].found) {
                AddAnchors(anchors, index, AnchorFeature(fragments_[index]));
                ++left;
            }
        }
        anchors.Finish();
        auto stillLeft = [&] {
            return std::count_if(batch.begin(), batch.end(),
                                 [&](std::size_t i) { return !fragments_[i].found; });
        };
        for (const HaystackSample& sample : samples_) {
            if (left == 0) {
                break;
            }
            const bool going = anchors.ForEach(sample.context, [&](const Anchor& anchor) {
                if (!anchor.Fits(sample) || fragments_[anchor.fragment].found) {
                    return true;
                }
                if (!TryAt(anchor.fragment, sample.feature - anchor.feature)) {
                    return false;
                }
                if (fragments_[anchor.fragment].found) {
                    left = static_cast<std::size_t>(stillLeft());
                }
                return true;
            });
            if (!going) {
                return false;
            }
        }
        return true;
    }

    // The feature to anchor a fragment on. Every haystack sample that
    // matches one of its window's contexts costs a look, so the choice goes
    // to a window whose contexts the counted samples do not show: the same
    // few contexts come back all over some screens (the edge of a window on
    // every row, the rows of a tiled wallpaper, whose row ends differ only
    // by the tiles' phase). Looked at near the end of each quarter of the
    // fragment in turn: the first feature of a cluster, whose window holds
    // no other feature and so a single context, then the last feature there.
    // Preferred: a cluster's first feature seen nowhere, then any feature
    // seen nowhere, then the least seen.
    std::size_t AnchorFeature(const Fragment& fragment) const {
        constexpr std::size_t kChoices = 4;
        const std::size_t lowest = Lowest();
        const std::size_t end = fragment.length - period_;
        struct Choice {
            std::size_t feature = kNoFeature;
            std::size_t seen = 0;
            void Consider(std::size_t candidate, std::size_t candidateSeen) {
                if (feature == kNoFeature || candidateSeen < seen) {
                    feature = candidate;
                    seen = candidateSeen;
                }
            }
            bool Unseen() const { return feature != kNoFeature && seen == 0; }
        };
        Choice first;
        Choice last;
        for (std::size_t k = 0; k < kChoices && !first.Unseen(); ++k) {
            const std::size_t until = end - (end - lowest) * k / kChoices;
            const std::size_t from =
                k == 0 ? lowest : std::max(lowest, until - std::min(until, 4 * stride_));
            const std::size_t feature = LastFeature(fragment.bytes, from, until, period_);
            if (feature == until) {
                continue;
            }
            const std::size_t cluster = ClusterStart(fragment.bytes, feature, lowest);
            if (cluster != kNoFeature) {
                first.Consider(cluster, Seen(fragment.bytes, cluster));
            }
            if (cluster != feature && !last.Unseen()) {
                last.Consider(feature, Seen(fragment.bytes, feature));
            }
        }
        if (first.Unseen() || (first.feature != kNoFeature && !last.Unseen())) {
            return first.feature;
        }
        return last.feature;
    }

    // The first feature of the cluster that ends at `feature`: one with no
    // other feature in the stride before it, looked for a few strides back;
    // kNoFeature when there is none that near or it would lie below
    // `lowest`.
    std::size_t ClusterStart(const unsigned char* bytes, std::size_t feature,
                             std::size_t lowest) const {
        constexpr std::size_t kSteps = 4;
        for (std::size_t step = 0; step < kSteps; ++step) {
            const std::size_t earliest =
                FirstFeature(bytes, feature + 1 - stride_, feature, period_);
            if (earliest == feature) {
                return feature;
            }
            if (earliest < lowest) {
                break;
            }
            feature = earliest;
        }
        return kNoFeature;
    }

    // How often the counted haystack samples show the contexts that stand
    // for the window of `feature`: its own, and those of the first features
    // from the window's start and middle.
    std::size_t Seen(const unsigned char* bytes, std::size_t feature) const {
        std::size_t seen = haystackContexts_.Count(ContextOf(bytes, feature, period_, before_));
        const std::size_t windowStart = feature + 1 - stride_;
        std::size_t previous = feature;
        for (std::size_t from : {windowStart, windowStart + stride_ / 2}) {
            const std::size_t first = FirstFeature(bytes, from, feature, period_);
            if (first != feature && first != previous) {
                seen += haystackContexts_.Count(ContextOf(bytes, first, period_, before_));
                previous = first;
            }
        }
        return seen;
    }

    // An anchor for each feature of the window [feature - stride + 1,
    // feature], with the offsets of the window whose first feature it is.
    void AddAnchors(AnchorTable& anchors, std::size_t index, std::size_t feature) const {
        const unsigned char* bytes = fragments_[index].bytes;
        const std::size_t windowStart = feature + 1 - stride_;
        std::size_t current = feature;
        for (std::size_t t = feature; t-- > windowStart;) {
            if (bytes[t] != bytes[t + period_]) {
                anchors.Add(ContextOf(bytes, current, period_, before_), index, current, t + 1);
                current = t;
            }
        }
        anchors.Add(ContextOf(bytes, current, period_, before_), index, current, windowStart);
    }

    // Tries fragment `index` at `offset`. When it is there, the same shift
    // from where it was in the sample is tried for every fragment not found
    // yet: content that moved as a whole (a window moved, a page scrolled, a
    // picture inside a larger screen) moved all its fragments alike. false
    // once the confirmer's budget is spent.
    bool TryAt(std::size_t index, std::size_t offset) {
        Fragment& fragment = fragments_[index];
        if (fragment.found) {
            return true;
        }
        if (!confirmer_.Try(fragment, offset)) {
            return false;
        }
        if (!fragment.found) {
            return true;
        }
        const auto shift =
            static_cast<std::ptrdiff_t>(offset) - static_cast<std::ptrdiff_t>(fragment.start);
        if (shifts_.size() == kMostShifts ||
            std::find(shifts_.begin(), shifts_.end(), shift) != shifts_.end()) {
            return true;  // tried with it already, or content that did not move as a whole
        }
        shifts_.push_back(shift);
        for (Fragment& other : fragments_) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(other.start) + shift;
            if (other.found || at < 0) {
                continue;
            }
            if (!confirmer_.Try(other, static_cast<std::size_t>(at))) {
                return false;
            }
        }
        return true;
    }

    // A fragment without sampled anchors lies at P only where the haystack
    // holds its last feature (if any) at the same place and, after it, a
    // featureless run as long as the fragment's own; without any feature,
    // a run long enough, in the right phase, which one of its first period
    // offsets finds.
    //
    // A fragment with a head lies at P only where the run starts with the
    // period of bytes after its head. A fragment without features repeats
    // its first period of bytes, as a run does: it can lie only in a run
    // whose period holds the same bytes in some order, which their
    // RepeatSignature tells without trying every phase of every run (a
    // plain fragment of one colour against the runs of another on every
    // row).
    bool CheckAgainstRuns(const std::vector<Stretch>& runs) {
        std::vector<std::uint64_t> runSignatures;
        for (std::size_t i = 0; i < fragments_.size(); ++i) {
            Fragment& fragment = fragments_[i];
            const Anchoring& anchoring = anchorings_[i];
            if (fragment.found || anchoring.sampled) {
                continue;
            }
            if (!anchoring.hasHead && runSignatures.empty()) {
                for (const Stretch& run : runs) {
                    runSignatures.push_back(RepeatSignature(haystack_ + run.start));
                }
            }
            const std::uint64_t signature = anchoring.hasHead ? 0 : RepeatSignature(fragment.bytes);
            const std::size_t featureless = fragment.length - period_;  // offsets to cover
            for (std::size_t r = 0; r < runs.size(); ++r) {
                const Stretch& run = runs[r];
                bool going = true;
                if (anchoring.hasHead) {
                    const std::size_t needed = featureless - anchoring.head - 1;
                    if (run.start > anchoring.head && run.end - run.start >= needed &&
                        std::memcmp(fragment.bytes + anchoring.head + 1, haystack_ + run.start,
                                    period_) == 0) {
                        going = TryAt(i, run.start - anchoring.head - 1);
                    }
                } else if (run.end - run.start >= featureless && runSignatures[r] == signature) {
                    const std::size_t last =
                        std::min(run.start + period_, run.end - featureless + 1);
                    for (std::size_t p = run.start; p < last && going && !fragment.found; ++p) {
                        going = TryAt(i, p);
                    }
                }
                if (!going) {
                    return false;
                }
                if (fragment.found) {
                    break;
                }
            }
        }
        return true;
    }

    // The same for the period of bytes from `bytes` and for any turn of
    // them: a sum over the bytes of a mix of each.
    std::uint64_t RepeatSignature(const unsigned char* bytes) const {
        std::uint64_t signature = 0;
        for (std::size_t i = 0; i < period_; ++i) {
            const std::uint64_t b = bytes[i] + 1u;
            signature += b * b * b * 0x9E3779B97F4A7C15ull + b;
        }
        return signature;
    }

    const unsigned char* haystack_;
    std::size_t size_;
    std::vector<Fragment>& fragments_;
    std::size_t period_;
    std::size_t before_;  // bytes of a feature's context before it
    std::size_t stride_;
    Confirmer& confirmer_;
    std::vector<Anchoring> anchorings_;
    std::vector<HaystackSample> samples_;
    ContextCounts haystackContexts_;
    std::vector<std::ptrdiff_t> shifts_;  // those tried for every fragment
};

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
            hash = Extend(hash, bytes[i]);
        }
        return hash;
    }
    std::uint64_t Roll(std::uint64_t hash, unsigned char out, unsigned char in) const {
        return Extend(hash - out * highPower_, in);
    }
    // The hash of the window one byte longer, ending with `in`.
    static std::uint64_t Extend(std::uint64_t hash, unsigned char in) { return hash * kBase + in; }

private:
    static constexpr std::uint64_t kBase = 0x100000001B3ull;  // odd, so no power is 0
    std::size_t length_;
    std::uint64_t highPower_ = 1;
};

// Fragments with the same bytes, looked for as one, the hash of those bytes
// and their length.
struct AlikeFragments {
    std::uint64_t hash;
    std::size_t length;
    std::vector<Fragment*> fragments;
};

// The fragments still missing, by the low bits of their hash: a window
// whose hash's slot holds none (nearly all) costs one look-up.
class MissingFragments {
public:
    // Adds `fragment`, whose bytes hash to `hash`, to the entry of the same
    // bytes, or as a new entry.
    void Add(Fragment* fragment, std::uint64_t hash) {
        auto same = std::find_if(entries_.begin(), entries_.end(), [&](const AlikeFragments& e) {
            return e.hash == hash && e.length == fragment->length &&
                   std::memcmp(e.fragments.front()->bytes, fragment->bytes, e.length) == 0;
        });
        if (same != entries_.end()) {
            same->fragments.push_back(fragment);
        } else {
            entries_.push_back({hash, fragment->length, {fragment}});
            ++inSlot_[hash & kSlotMask];
        }
    }

    bool Empty() const { return entries_.empty(); }

    // Marks found, and takes out, the entry of `length` bytes that the
    // window at `window`, hashing to `hash`, holds, if any.
    void Check(std::uint64_t hash, const unsigned char* window, std::size_t length) {
        if (inSlot_[hash & kSlotMask] == 0) {
            return;
        }
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            AlikeFragments& entry = entries_[k];
            if (entry.hash == hash && entry.length == length &&
                std::memcmp(entry.fragments.front()->bytes, window, length) == 0) {
                for (Fragment* fragment : entry.fragments) {
                    fragment->found = true;
                }
                --inSlot_[hash & kSlotMask];
                entry = std::move(entries_.back());
                entries_.pop_back();
                return;
            }
        }
    }

private:
    static constexpr std::uint64_t kSlotMask = 0xFFFF;
    std::vector<AlikeFragments> entries_;
    std::vector<std::uint8_t> inSlot_ = std::vector<std::uint8_t>(kSlotMask + 1, 0);
};

// The fragments not yet found, all of one length but maybe the last, one
// byte shorter (cut at the sample's end), looked for with a rolling hash in
// one pass over the haystack: the hash of the shortest windows is rolled,
// and extended by a byte for the longer ones; a multiplication or two and
// a look-up or two in a table of 2^16 counts a byte. Fragments with the same
// bytes are one entry, looked for once, and an entry leaves the table as
// soon as it is found, so that only windows that may be a fragment still
// missing cost more: linear in the haystack whatever it holds.
void FindByRollingHash(std::string_view haystack, std::vector<Fragment>& fragments) {
    const std::size_t rolled = fragments.back().length;
    if (haystack.size() < rolled) {
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(haystack.data());
    const WindowHash hasher(rolled);
    MissingFragments missing;
    bool anyLonger = false;
    bool anyRolled = false;
    for (Fragment& fragment : fragments) {
        if (!fragment.found) {
            const std::uint64_t hash = hasher.Of(fragment.bytes);
            const bool longer = fragment.length > rolled;
            missing.Add(&fragment,
                        longer ? WindowHash::Extend(hash, fragment.bytes[rolled]) : hash);
            (longer ? anyLonger : anyRolled) = true;
        }
    }
    std::uint64_t hash = hasher.Of(bytes);
    for (std::size_t at = 0;; ++at) {
        const bool more = at + rolled < haystack.size();  // a byte after the window
        if (anyRolled) {
            missing.Check(hash, bytes + at, rolled);
        }
        if (anyLonger && more) {
            missing.Check(WindowHash::Extend(hash, bytes[at + rolled]), bytes + at, rolled + 1);
        }
        if (missing.Empty() || !more) {
            return;
        }
        hash = hasher.Roll(hash, bytes[at], bytes[at + rolled]);
    }
}

std::vector<Fragment> FragmentsOf(std::string_view sample) {
    const std::size_t n = sample.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.data());
    // n x 0.009 in double precision, truncated: 1000 gives 9, 3000 gives 26.
    auto length = static_cast<std::size_t>(static_cast<double>(n) * kFragmentShare);
    std::vector<Fragment> fragments;  // the empty ones left out: they never count
    for (int i = 1; i <= kFragments; ++i) {
        std::size_t end = n * static_cast<std::size_t>(i) / kFragments;  // inclusive
        if (length == 0 || end + 1 < length) {
            continue;
        }
        std::size_t start = end + 1 - length;
        std::size_t cut = std::min(length, n - start);
        if (cut > 0) {
            fragments.push_back({bytes + start, start, cut});
        }
    }
    return fragments;
}

// Below this stride, sampling saves too little over the rolling hash.
constexpr std::size_t kSmallestStride = 16;

// The longest stride that fragments of `length` bytes leave room for: the
// anchored window of a fragment sampled by its features needs it, and one
// whose features all lie near its start needs a featureless rest of two
// strides, which then holds a whole sampled stretch of the haystack.
std::size_t RoomiestStride(std::size_t length, std::size_t period, std::size_t before = kBefore) {
    return length > period + before + 1 ? (length - period - before - 1) / 3 : 0;
}

// How far before a feature its context starts: as far as makes it one run
// of 2 x kChunk bytes, while fragments of `shortest` bytes still leave
// room for the smallest stride; kBefore at least.
std::size_t ContextBefore(std::size_t shortest, std::size_t period) {
    if (period + 1 >= 2 * kChunk - kBefore) {
        return kBefore;
    }
    const std::size_t contiguous = 2 * kChunk - 1 - period;
    const std::size_t needed = period + 1 + 3 * kSmallestStride;
    const std::size_t roomy = shortest > needed ? shortest - needed : 0;
    return std::max(kBefore, std::min(contiguous, roomy));
}

// The sampling stride: samples of the haystack and anchors of the fragments
// cost about the same in all at the square root of their ratio.
std::size_t StrideFor(std::size_t haystack, std::size_t fragments, std::size_t shortest,
                      std::size_t period, std::size_t before) {
    const auto balanced = static_cast<std::size_t>(
        std::sqrt(static_cast<double>(haystack) / static_cast<double>(fragments)));
    return std::min(std::max(balanced, kSmallestStride), RoomiestStride(shortest, period, before));
}

// The smallest p of 1 to kLongestPeriod with which the 64 bytes at `at`
// repeat, or 0.
std::size_t RepeatsWith(const unsigned char* at) {
    for (std::size_t p = 1; p <= kLongestPeriod; ++p) {
        if (at[p] == at[0] && std::memcmp(at, at + p, 64) == 0) {
            return p;
        }
    }
    return 0;
}

// The period of features: 48 (24 when fragments of `shortest` bytes leave
// no room to sample with 48), made a multiple of each period that at least
// an eighth of 64 places spread over the haystack repeat with, as long as
// it stays short and leaves fragments of `shortest` bytes room to sample.
std::size_t FeaturePeriod(std::string_view haystack, std::size_t shortest) {
    constexpr std::size_t kPlaces = 64;
    std::size_t period =
        RoomiestStride(shortest, kBasePeriod) >= kSmallestStride ? kBasePeriod : kShortPeriod;
    if (haystack.size() < kLongestPeriod + 64 + kPlaces) {
        return period;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(haystack.data());
    std::vector<std::size_t> seen(kLongestPeriod + 1, 0);
    for (std::size_t k = 0; k < kPlaces; ++k) {
        ++seen[RepeatsWith(bytes + (haystack.size() - kLongestPeriod - 64) * k / kPlaces)];
    }
    for (std::size_t p = 1; p <= kLongestPeriod; ++p) {
        const std::size_t longer = std::lcm(period, p);
        if (seen[p] >= kPlaces / 8 && longer <= kLongestPeriod &&
            RoomiestStride(shortest, longer) >= kSmallestStride) {
            period = longer;
        }
    }
    return period;
}

}  // namespace

int SimilarityPercent(std::string_view captured, std::string_view saved) {
    if (captured.size() < kShortest || saved.size() < kShortest) {
        return -1;
    }
    const bool captureIsSample = captured.size() <= saved.size();
    const std::string_view sample = captureIsSample ? captured : saved;
    const std::string_view haystack = captureIsSample ? saved : captured;
    const auto* haystackBytes = reinterpret_cast<const unsigned char*>(haystack.data());
    std::vector<Fragment> fragments = FragmentsOf(sample);
    if (fragments.empty()) {
        return 0;
    }
    // Where each was in the sample, which is where it usually is.
    std::size_t left = 0;
    for (Fragment& fragment : fragments) {
        fragment.found =
            fragment.start + fragment.length <= haystack.size() &&
            std::memcmp(fragment.bytes, haystackBytes + fragment.start, fragment.length) == 0;
        left += fragment.found ? 0 : 1;
    }
    if (left == 0) {
        return static_cast<int>(fragments.size());
    }
    // All fragments are as long as the first but maybe the last, cut at the
    // sample's end.
    const std::size_t shortest = fragments.back().length;
    const std::size_t period = FeaturePeriod(haystack, shortest);
    const std::size_t before = ContextBefore(shortest, period);
    // Samples and anchors hold offsets in 32 bits.
    const std::size_t stride = haystack.size() <= std::numeric_limits<std::uint32_t>::max()
                                   ? StrideFor(haystack.size(), left, shortest, period, before)
                                   : 0;
    bool finished = false;
    if (stride >= kSmallestStride) {
        Confirmer confirmer(haystack, period,
                            kConfirmBudgetFactor * (sample.size() + haystack.size()));
        finished = SampledSearch(haystack, fragments, period, before, stride, confirmer).Search();
    }
    if (!finished) {
        FindByRollingHash(haystack, fragments);
    }
    return static_cast<int>(std::count_if(fragments.begin(), fragments.end(),
                                          [](const Fragment& f) { return f.found; }));
}

}  // namespace lingxi
