// Port to the system's clocks: a steady count of milliseconds to measure
// waits by, and the local date and time that stamps the run record and
// names the settings file's backups.
//
// Threads: called on the GUI thread only.
#pragma once

#include <cstdint>

#include "ports/port.h"

namespace lingxi {

// A moment as the user's clock shows it, as GetLocalTime gives it.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

class Clock : public Port {
public:
    // GetTickCount64: milliseconds since the system started; never wraps.
    virtual std::uint64_t Milliseconds() = 0;
    // GetLocalTime.
    virtual LocalTime Local() = 0;
};

}  // namespace lingxi
