// What trigger selection asks of the main window's input device: which
// devices to observe and how often to poll them.
#pragma once

#include "ports/port.h"

#include <cstdint>

namespace lingxi {

class TriggerDevice : public Port {
public:
    // Opens the system mouse and keyboard, bound to no window when 0.
    virtual bool Initialise(std::uintptr_t window) = 0;
    virtual bool SelectDevices(bool mouse, bool keyboard, bool joystick) = 0;
    // Milliseconds between polls; 0 stops polling.
    virtual bool SetPollInterval(int milliseconds) = 0;
};

}  // namespace lingxi
