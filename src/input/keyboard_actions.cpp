#include "input/keyboard_actions.h"

#include <algorithm>

#include "base/codepage.h"
#include "input/pumping_delay.h"
#include "input/send_keys.h"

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

void KeyboardActions::TypeText(const Text& text, const std::stop_token& stop) {
    TypeKeys(EscapeForSendKeys(text), stop);
}

void KeyboardActions::TypeKeys(const Text& keys, const std::stop_token& stop) {
    std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(GbkToUtf16(keys));
    if (!strokes || strokes->empty()) {
        return;
    }
    std::vector<KeyInput> events =
        KeyInputsFor(*strokes, [this](char16_t c) { return desktop_.VkKeyScan(c); });
    std::vector<std::uint16_t> held;  // virtual keys sent down and not yet up, in order
    for (std::size_t first = 0; first < events.size(); first += kEventsPerSend) {
        if (first > 0) {
            ProcessPendingMessages(loop_);
        }
        if (stop.stop_requested()) {
            std::vector<KeyInput> releases;
            for (auto key = held.rbegin(); key != held.rend(); ++key) {
                releases.push_back({*key, false, true});
            }
            return Send(releases);
        }
        std::size_t end = std::min(events.size(), first + kEventsPerSend);
        std::vector<KeyInput> chunk(events.begin() + static_cast<std::ptrdiff_t>(first),
                                    events.begin() + static_cast<std::ptrdiff_t>(end));
        for (const KeyInput& event : chunk) {
            if (!event.unicode) {
                std::erase(held, event.code);
                if (!event.up) {
                    held.push_back(event.code);
                }
            }
        }
        Send(chunk);
    }
}

void KeyboardActions::Send(const std::vector<KeyInput>& events) {
    if (events.empty()) {
        return;
    }
    desktop_.SendInput(events, kOwnInputTag);
    for (const KeyInput& event : events) {
        if (!event.unicode && synthetic_ != nullptr) {
            synthetic_->SentVirtualKey(static_cast<std::uint8_t>(event.code));
        }
    }
}

void KeyboardActions::PressSpecialKey(int code, int action) {
    if (action == kKeyDownOnly) {
        KeyEvent(code, false);
    } else if (action == kKeyUpOnly) {
        KeyEvent(code, true);
    } else {
        KeyEvent(code, false);
        ProcessPendingMessages(loop_);
        KeyEvent(code, true);
    }
}

void KeyboardActions::PressKeyChord(int key1, int key2, int key3) {
    for (bool up : {false, true}) {
        KeyEvent(key1, up);
        if (key2 != 0) {
            KeyEvent(key2, up);
        }
        if (key3 != 0) {
            KeyEvent(key3, up);
        }
    }
}

void KeyboardActions::KeyEvent(int code, bool up) {
    desktop_.KeybdEvent(LowByte(code), up, kOwnInputTag);
    if (synthetic_ != nullptr) {
        synthetic_->SentVirtualKey(LowByte(code));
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
