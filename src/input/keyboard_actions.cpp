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

Text BraceSyntaxCharacters(std::string_view text) {
    constexpr std::string_view kSyntax = "{}()[]";
    Text braced;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharLengthAt(text, at);
        if (length == 1 && kSyntax.find(text[at]) != std::string_view::npos) {
            braced += '{';
            braced += text[at];
            braced += '}';
        } else {
            braced.append(text.substr(at, length));
        }
        at += length;
    }
    return braced;
}

void KeyboardActions::TypeText(const Text& text, const std::stop_token& stop) {
    TypeKeys(EscapeForSendKeys(text), stop);
}

// The line's events are produced a piece at a time as they go out, so
// that a key repeated 100,000 times holds no more than one piece, and the
// first piece goes out at once.
void KeyboardActions::TypeKeys(const Text& keys, const std::stop_token& stop) {
    const std::u16string line = GbkToUtf16(keys);
    KeyInputPieces pieces(
        line, [this](char16_t c) { return desktop_.VkKeyScan(c); }, kEventsPerSend);
    std::vector<KeyInput> piece;
    std::vector<std::uint16_t> held;  // virtual keys sent down and not yet up, in order
    for (bool first = true; pieces.Next(piece); first = false) {
        if (!first) {
            ProcessPendingMessages(loop_);
        }
        if (stop.stop_requested()) {
            std::vector<KeyInput> releases;
            for (auto key = held.rbegin(); key != held.rend(); ++key) {
                releases.push_back({*key, false, true});
            }
            return Send(releases);
        }
        for (const KeyInput& event : piece) {
            if (!event.unicode) {
                std::erase(held, event.code);
                if (!event.up) {
                    held.push_back(event.code);
                }
            }
        }
        Send(piece);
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
