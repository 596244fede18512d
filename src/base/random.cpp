/*
 * Steps a linear congruential state kept in state_, taking 15 bits of it per draw; InRange maps
 * one draw onto a clamped range.
 */
#include "base/random.h"

#include <algorithm>

namespace lingxi {

int RandomGenerator::Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

std::int32_t RandomGenerator::InRange(std::int32_t a, std::int32_t b) {
    std::int64_t low = std::max<std::int32_t>(std::min(a, b), 0);
    std::int64_t high = std::max<std::int32_t>(std::max(a, b), 0);
    if (low == high) {
        return static_cast<std::int32_t>(low);
    }
    // Bounds 7 and 3 give 3 + Next() % 5; 64-bit arithmetic keeps high - low + 1 from overflowing
    // at INT32_MAX.
    return static_cast<std::int32_t>(low + Next() % (high - low + 1));
}

}  // namespace lingxi
