// Records the set-up calls that trigger selection makes on the device.
#pragma once

#include <string>
#include <vector>

#include "triggers/trigger_device.h"

namespace lingxi::fakes {

// Each override appends a short text to `calls` and reports success, so a test compares the set-up
// sequence as a list of strings.
class RecordingTriggerDevice : public TriggerDevice {
public:
    std::vector<std::string> calls;

    bool Initialise(std::uintptr_t window) override {
        calls.push_back("Initialise " + std::to_string(window));
        return true;
    }
    bool SelectDevices(bool mouse, bool keyboard, bool joystick) override {
        // The three switches become digits in order: mouse, keyboard and joystick true, false,
        // true are recorded as "SelectDevices 101".
        calls.push_back(std::string("SelectDevices ") + (mouse ? "1" : "0") +
                        (keyboard ? "1" : "0") + (joystick ? "1" : "0"));
        return true;
    }
    bool SetPollInterval(int milliseconds) override {
        calls.push_back("SetPollInterval " + std::to_string(milliseconds));
        return true;
    }
};

}  // namespace lingxi::fakes
