// The Clock port over the system's local time.
#pragma once

#include "ports/clock.h"

namespace lingxi::win32 {

class Win32Clock : public Clock {
public:
    LocalTime Now() override;
};

}  // namespace lingxi::win32
