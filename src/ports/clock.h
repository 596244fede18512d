// Port to the local date and time, which names the settings file's backups.
//
// Threads: called on the GUI thread only.
#pragma once

#include "ports/port.h"

namespace lingxi {

// A moment as the user's clock shows it, to the second.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

class Clock : public Port {
public:
    // GetLocalTime.
    virtual LocalTime Now() = 0;
};

}  // namespace lingxi
