// Port to the state of the user's session that a run left alone meets:
// whether the computer may sleep or turn its display off, and whether the
// screen the input goes to is the user's own (not the lock screen, nor the
// secure desktop of an elevation prompt).
//
// Threads: called on the GUI thread only.
#pragma once

#include "ports/port.h"

namespace lingxi {

class Workstation : public Port {
public:
    // SetThreadExecutionState: with `awake`, the system and the display are
    // required until called again without it.
    virtual void KeepAwake(bool awake) = 0;
    // Whether the input desktop is the user's "Default" one: false while the
    // workstation is locked (OpenInputDesktop is refused then) or another
    // desktop has the input.
    virtual bool InputReachesUser() = 0;
};

}  // namespace lingxi
