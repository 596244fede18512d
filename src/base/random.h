// The program's random numbers: a 15-bit linear congruential generator whose
// state starts at 1 and is never reseeded, so every start of the program
// draws the same sequence (41, 18467, 6334, 26500, ...).
#pragma once

#include <cstdint>

namespace lingxi {

class RandomGenerator {
public:
    // Next raw value, 0 to 32767.
    int Next();

    // A value between the two bounds, both included. Negative bounds count as
    // 0 and the bounds may come in either order; equal bounds give that value
    // without a draw. A range wider than 32768 values never yields its upper
    // part.
    std::int32_t InRange(std::int32_t a, std::int32_t b);

private:
    std::uint32_t state_ = 1;
};

}  // namespace lingxi
