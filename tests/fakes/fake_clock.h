// A clock that shows the time a test sets.
#pragma once

#include "ports/clock.h"

namespace lingxi::fakes {

class FakeClock : public Clock {
public:
    LocalTime now{2024, 5, 1, 13, 45, 12};
    std::uint64_t milliseconds = 0;
    std::uint64_t Milliseconds() override { return milliseconds; }
    LocalTime Local() override { return now; }
};

}  // namespace lingxi::fakes
