// System devices whose state a test sets: keys and buttons by scan code,
// with switches that make reads and acquisitions fail.
#pragma once

#include "ports/input_devices.h"

namespace lingxi::fakes {

// Reads copy the state set by tests only while the matching device is acquired.
class ScriptedInputDevices : public InputDevices {
public:
    KeyboardState keys{};
    MouseButtons buttons{};
    bool canCreate = true;
    bool keyboardAcquired = false;
    bool mouseAcquired = false;
    // A countdown shared by both devices: with 2, the next two Acquire calls fail and the third
    // succeeds, and every call still raises `acquisitions`.
    int failAcquisitions = 0;  // the next acquisitions that fail
    bool failNextRead = false;
    int creations = 0;
    int acquisitions = 0;

    // 0x80 is the high bit, which is how a pressed key's state byte shows it.
    void SetKey(std::uint8_t scan, bool down) { keys[scan] = down ? 0x80 : 0; }
    void SetButton(int button, bool down) { buttons[button] = down ? 0x80 : 0; }

    bool CreateDirectInput() override {
        ++creations;
        return canCreate;
    }
    bool OpenKeyboard() override { return true; }
    bool OpenMouse() override { return true; }
    // The result is stored as the acquired state, so a failed acquisition also leaves the device
    // unacquired.
    bool AcquireKeyboard() override { return keyboardAcquired = Acquire(); }
    void UnacquireKeyboard() override { keyboardAcquired = false; }
    bool AcquireMouse() override { return mouseAcquired = Acquire(); }
    void UnacquireMouse() override { mouseAcquired = false; }
    bool ReadKeyboard(KeyboardState& state) override {
        // An unacquired device fails without clearing failNextRead, so the switch waits for the
        // next read of an acquired device.
        if (!keyboardAcquired || Failing()) {
            return false;
        }
        state = keys;
        return true;
    }
    bool ReadMouse(MouseButtons& state) override {
        if (!mouseAcquired || Failing()) {
            return false;
        }
        state = buttons;
        return true;
    }

private:
    bool Acquire() {
        ++acquisitions;
        if (failAcquisitions > 0) {
            --failAcquisitions;
            return false;
        }
        return true;
    }
    // The switch is cleared as it is read, so only one read fails, from whichever device asks
    // first.
    bool Failing() {
        bool fail = failNextRead;
        failNextRead = false;
        return fail;
    }
};

}  // namespace lingxi::fakes
