// The InputDevices port over DirectInput 8: the system keyboard and mouse,
// non-exclusive and in the background, bound to no window. The library is
// loaded once at start (LoadDirectInput); each port object holds its own
// DirectInput object and devices.
#pragma once

#include "ports/input_devices.h"
#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

// Loads dinput8.dll and finds DirectInput8Create; false when it cannot.
bool LoadDirectInput();

class Win32DirectInput : public InputDevices {
public:
    Win32DirectInput() = default;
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
    Devices* devices_ = nullptr;
};

}  // namespace lingxi::win32
