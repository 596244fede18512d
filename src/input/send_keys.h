// Our own reading of the SendKeys syntax, for systems where the script
// host's SendKeys is missing or fails: characters type themselves; "+", "^"
// and "%" hold Shift, Ctrl and Alt for the next character or the next
// parenthesised group; "~" is Enter; braces name a key ({ENTER}, {F5},
// {TAB 3}) or escape a character ({+}, {{}, {}}).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/desktop.h"

namespace lingxi {

struct KeyStroke {
    bool isCharacter = false;
    char16_t character = 0;       // when isCharacter
    std::uint8_t virtualKey = 0;  // otherwise
    int modifiers = 0;            // kShiftState | kCtrlState | kAltState
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The strokes that `keys` stands for, or nullopt when it breaks the syntax
// (an unknown key name, an unclosed brace or parenthesis), in which case
// nothing is typed, as SendKeys itself types nothing then.
std::optional<std::vector<KeyStroke>> ParseSendKeys(std::u16string_view keys);

// The name that braces give the virtual key ("ENTER", "F5"), its longest
// where it has several; nullopt for a key without one.
std::optional<std::u16string> NameOfKey(std::uint8_t virtualKey);

// The keyboard events that type the strokes: modifiers down, the key down and
// up, modifiers up. A character goes through the key that types it
// (`vkKeyScan`, whose shift state is added to the stroke's), or, when no key
// types it, as a Unicode character event.
std::vector<KeyInput> KeyInputsFor(const std::vector<KeyStroke>& strokes,
                                   const std::function<int(char16_t)>& vkKeyScan);

}  // namespace lingxi
