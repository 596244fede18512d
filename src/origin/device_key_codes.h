// The input device's numbering of keys and buttons (DeviceKeyCode), which
// the settings file stores for the custom hotkey. Printable keys carry the
// ASCII code of what they type without Shift; other keys count from 128;
// mouse buttons are 256 to 258. It is not the virtual-key numbering.
#pragma once

#include <cstdint>

#include "base/mouse_button.h"

namespace lingxi {

// The states a code is reported in, on its edges only.
enum KeyState { Up = 0, Released = 1, Pressed = 2, Held = 3 };

inline constexpr int kMouseLeftCode = 256;
inline constexpr int kMouseRightCode = 257;
inline constexpr int kMouseMiddleCode = 258;
// Codes run from 0 to the middle button's.
inline constexpr int kDeviceCodeCount = kMouseMiddleCode + 1;
inline constexpr int kLowestKeyCode = 8;
inline constexpr int kHighestKeyCode = 175;

// The device code of a mouse button.
inline int DeviceCodeOfButton(MouseButton button) {
    return kMouseLeftCode + static_cast<int>(button);
}

// The code of a DirectInput scan code, or 0 for a key that has none.
int DeviceKeyCodeOfScanCode(std::uint8_t scanCode);

}  // namespace lingxi
