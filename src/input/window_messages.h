// The window messages that stand for a click or a key when a run acts on a
// window in the background: what a real click or keystroke would have
// Windows deliver to that window, built without the real pointer, the
// keyboard focus or the window in front. The messages go straight to the
// window's procedure, one after the other, so they never pass through the
// target's own key translation: a key that types a character (Enter, Tab,
// Backspace, Esc) is followed by that character.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/geometry.h"
#include "base/mouse_button.h"
#include "input/mouse_actions.h"
#include "input/send_keys.h"

namespace lingxi {

// Message numbers, as Windows numbers them.
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmChar = 0x0102;
inline constexpr std::uint32_t kWmSysKeyDown = 0x0104;
inline constexpr std::uint32_t kWmSysKeyUp = 0x0105;
inline constexpr std::uint32_t kWmSysChar = 0x0106;
inline constexpr std::uint32_t kWmMouseMove = 0x0200;
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmLButtonUp = 0x0202;
inline constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
inline constexpr std::uint32_t kWmMButtonDown = 0x0207;
inline constexpr std::uint32_t kWmMButtonUp = 0x0208;
inline constexpr std::uint32_t kWmMButtonDblClk = 0x0209;

// The mouse messages' wParam: which buttons are held.
inline constexpr std::uint32_t kMkLButton = 0x0001;
inline constexpr std::uint32_t kMkRButton = 0x0002;
inline constexpr std::uint32_t kMkMButton = 0x0010;

struct WindowMessage {
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

// A point in a window's client coordinates as a mouse message's lParam: x
// in the low word, y in the high word, each a signed 16-bit number.
std::intptr_t PointParam(Point inClient);

// The messages of `action` with `button` at `inClient` (the client
// coordinates of the window that gets them): a move there first, then the
// presses with the buttons held as a real click holds them. A double click
// is down, up, double-click, up where the window's class takes double
// clicks, else two clicks.
std::vector<WindowMessage> MouseMessages(MouseButton button, ButtonAction action, Point inClient,
                                         bool takesDoubleClicks);

// The messages of one keystroke of the typing syntax, for the window with
// the keyboard focus. A character goes as the character itself (WM_CHAR),
// so that what is typed does not depend on the target's keyboard layout or
// on which keys it thinks are held, and so do the keys that type the same
// character on every layout (letters, digits, the space bar, the number
// pad's). Shift makes a letter capital and leaves any other character as it
// is (write "!" for Shift+1). With Ctrl, a letter is its control character
// (Ctrl+A is 1) and anything else types nothing; with Alt a character goes
// as WM_SYSCHAR, as menus take it. Any other key goes down and up as a key message, Enter,
// Tab, Backspace and Esc with their characters between, as translation
// gives them.
// Held modifiers go down before and up after, as on a keyboard. `scanCode`
// gives a virtual key's scan code for the messages' lParam.
std::vector<WindowMessage> KeyStrokeMessages(const KeyStroke& stroke,
                                             const std::function<int(std::uint8_t)>& scanCode);

// The messages of the keys pressed in order, as a chord: modifiers among
// them are held for the keys that follow. A letter or a digit key is typed
// as its character, as KeyStrokeMessages types one.
std::vector<WindowMessage> KeyChordMessages(const std::vector<int>& keys,
                                            const std::function<int(std::uint8_t)>& scanCode);

// The messages that type `text` as characters, one WM_CHAR each, a line
// break being Enter's character.
std::vector<WindowMessage> CharacterMessages(std::u16string_view text,
                                             const std::function<int(std::uint8_t)>& scanCode);

}  // namespace lingxi
