// The InputDevices port over DirectInput 8: the system keyboard and mouse,
// non-exclusive and in the background, bound to no window. The library is
// loaded once at start (LoadDirectInput); each port object holds its own
// DirectInput object and devices, and releases them when it ends. A creation
// that failed leaves no object behind: the next CreateDirectInput tries again.
#pragma once

#include <memory>

#include "ports/input_devices.h"
#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

// Loads dinput8.dll and finds DirectInput8Create; false when it cannot.
bool LoadDirectInput();

class Win32DirectInput : public InputDevices {
public:
    Win32DirectInput();
    ~Win32DirectInput() override;

    bool CreateDirectInput() override;
    bool OpenKeyboard() override;
    bool OpenMouse() override;
    bool AcquireKeyboard() override;
    void UnacquireKeyboard() override;
    bool AcquireMouse() override;
    void UnacquireMouse() override;
    bool ReadKeyboard(KeyboardState& state) override;
    bool ReadMouse(MouseButtons& buttons) override;

private:
    struct Devices;
    // Set once DirectInput has been created, never before.
    std::unique_ptr<Devices> devices_;
};

}  // namespace lingxi::win32
