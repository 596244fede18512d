// The Clock and Workstation ports over kernel32 and user32.
#pragma once

#include "ports/clock.h"
#include "ports/workstation.h"

namespace lingxi::win32 {

class Win32Clock : public Clock {
public:
    std::uint64_t Milliseconds() override;
    LocalTime Local() override;
};

class Win32Workstation : public Workstation {
public:
    void KeepAwake(bool awake) override;
    bool InputReachesUser() override;
};

}  // namespace lingxi::win32
