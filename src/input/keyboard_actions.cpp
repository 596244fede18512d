#include "input/keyboard_actions.h"

#include "input/pumping_delay.h"
#include "input/send_keys.h"
#include "settings/codepage.h"

namespace lingxi {
namespace {

std::uint8_t LowByte(int code) {
    return static_cast<std::uint8_t>(code & 0xFF);
}

}  // namespace

Text EscapeForSendKeys(std::string_view text) {
    Text escaped = Replace(text, "+", "{+}");
    escaped = Replace(escaped, "^", "{^}");
    escaped = Replace(escaped, "%", "{%}");
    return Replace(escaped, "~", "{~}");
}

void KeyboardActions::TypeText(const Text& text) {
    Text escaped = EscapeForSendKeys(text);
    if (desktop_.ShellSendKeys(escaped)) {
        return;
    }
    std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(GbkToUtf16(escaped));
    if (!strokes || strokes->empty()) {
        return;
    }
    desktop_.SendInput(
        KeyInputsFor(*strokes, [this](char16_t c) { return desktop_.VkKeyScan(c); }));
}

void KeyboardActions::PressSpecialKey(int code, int action) {
    std::uint8_t key = LowByte(code);
    if (action == kKeyDownOnly) {
        desktop_.KeybdEvent(key, false);
    } else if (action == kKeyUpOnly) {
        desktop_.KeybdEvent(key, true);
    } else {
        desktop_.KeybdEvent(key, false);
        ProcessPendingMessages(loop_);
        desktop_.KeybdEvent(key, true);
    }
}

void KeyboardActions::PressKeyChord(int key1, int key2, int key3) {
    for (bool up : {false, true}) {
        desktop_.KeybdEvent(LowByte(key1), up);
        if (key2 != 0) {
            desktop_.KeybdEvent(LowByte(key2), up);
        }
        if (key3 != 0) {
            desktop_.KeybdEvent(LowByte(key3), up);
        }
    }
}

bool KeyboardActions::SetClipboardText(const Text& text) {
    if (!desktop_.OpenClipboard()) {
        return false;
    }
    desktop_.EmptyClipboard();
    bool placed = desktop_.SetClipboardText(text);
    desktop_.CloseClipboard();
    return placed;
}

}  // namespace lingxi
