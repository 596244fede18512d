#include "input/window_messages.h"

#include <array>

#include "ports/desktop.h"

namespace lingxi {
namespace {

constexpr std::intptr_t kOneRepeat = 1;
constexpr std::intptr_t kAltHeldBit = std::intptr_t{1} << 29;
// A key's up message says it was down and is going up.
constexpr std::intptr_t kUpBits = (std::intptr_t{1} << 30) | (std::intptr_t{1} << 31);

struct ButtonMessages {
    std::uint32_t down = 0;
    std::uint32_t up = 0;
    std::uint32_t doubleClick = 0;
    std::uintptr_t held = 0;
};

ButtonMessages MessagesOf(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return {kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk, kMkLButton};
        case MouseButton::Right:
            return {kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk, kMkRButton};
        case MouseButton::Middle:
            return {kWmMButtonDown, kWmMButtonUp, kWmMButtonDblClk, kMkMButton};
    }
    return {};
}

// Builds the key messages of keys held together.
class KeyMessages {
public:
    explicit KeyMessages(const std::function<int(std::uint8_t)>& scanCode) : scanCode_(scanCode) {}

    void Down(std::uint8_t key) { Key(key, false); }
    void Up(std::uint8_t key) { Key(key, true); }

    // A key that is not a modifier, with `held` modifiers down.
    void Press(std::uint8_t key, char16_t character, int held) {
        if (character == 0) {
            character = CharacterOfKey(key);
        }
        if (character == 0) {
            Down(key);
            // What translation would make of the key, unless Ctrl or Alt
            // is held.
            if ((held & (kCtrlState | kAltState)) == 0) {
                if (const char16_t typed = ControlCharacterOf(key); typed != 0) {
                    messages_.push_back({kWmChar, typed, KeyParam(key)});
                }
            }
            Up(key);
            return;
        }
        const bool ctrl = (held & kCtrlState) != 0;
        const bool alt = (held & kAltState) != 0;
        const bool shift = (held & kShiftState) != 0;
        if (ctrl && IsAsciiLetter(character)) {
            messages_.push_back(
                {kWmChar, static_cast<std::uintptr_t>(Lower(character) - u'a' + 1), kOneRepeat});
        } else if (ctrl) {
            // Ctrl with anything but a letter types nothing.
            return;
        } else if (alt) {
            messages_.push_back({kWmSysChar, character, kOneRepeat | kAltHeldBit});
        } else {
            messages_.push_back({kWmChar,
                                 shift && IsAsciiLetter(character) ? Upper(character) : character,
                                 kOneRepeat});
        }
    }

    // The modifiers of `held` down, in the order Shift, Ctrl, Alt.
    void ModifiersDown(int held) {
        for (const auto& [state, key] : kModifiers) {
            if ((held & state) != 0) {
                Hold(key);
            }
        }
    }
    // Every modifier held, released last to first.
    void ReleaseModifiers() {
        for (auto key = held_.rbegin(); key != held_.rend(); ++key) {
            Up(*key);
        }
        held_.clear();
    }
    void Hold(std::uint8_t key) {
        Down(key);
        held_.push_back(key);
    }
    int HeldState() const {
        int state = 0;
        for (std::uint8_t key : held_) {
            state |= StateOf(key);
        }
        return state;
    }

    std::vector<WindowMessage> Take() { return std::move(messages_); }

    static int StateOf(std::uint8_t key) {
        for (const auto& [state, modifier] : kModifiers) {
            if (modifier == key) {
                return state;
            }
        }
        return 0;
    }

private:
    static constexpr std::array<std::pair<int, std::uint8_t>, 3> kModifiers{
        {{kShiftState, kShiftKey}, {kCtrlState, kCtrlKey}, {kAltState, kAltKey}}};

    static bool IsAsciiLetter(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    static char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }
    static char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c; }
    // Enter, Tab, Backspace and Esc type their control characters.
    static char16_t ControlCharacterOf(std::uint8_t key) {
        switch (key) {
            case 0x0D:
                return u'\r';
            case 0x09:
                return u'\t';
            case 0x08:
                return u'\b';
            case 0x1B:
                return 0x1B;
            default:
                return 0;
        }
    }
    std::intptr_t KeyParam(std::uint8_t key) const {
        return kOneRepeat | (static_cast<std::intptr_t>(scanCode_(key) & 0xFF) << 16);
    }
    // The keys that type the same character on every layout: letters,
    // digits, the space bar and the number pad's.
    static char16_t CharacterOfKey(std::uint8_t key) {
        constexpr std::uint8_t kNumPad0 = 0x60;
        constexpr std::uint8_t kNumPad9 = 0x69;
        if (key >= 'A' && key <= 'Z') {
            return static_cast<char16_t>(u'a' + (key - 'A'));
        }
        if ((key >= '0' && key <= '9') || key == ' ') {
            return static_cast<char16_t>(key);
        }
        if (key >= kNumPad0 && key <= kNumPad9) {
            return static_cast<char16_t>(u'0' + (key - kNumPad0));
        }
        switch (key) {
            case 0x6A:
                return u'*';
            case 0x6B:
                return u'+';
            case 0x6D:
                return u'-';
            case 0x6E:
                return u'.';
            case 0x6F:
                return u'/';
            default:
                return 0;
        }
    }

    // A key goes as a system key while Alt is held without Ctrl, and Alt
    // itself with it, as Windows sends them.
    void Key(std::uint8_t key, bool up) {
        const int held = HeldState() | (key == kAltKey ? kAltState : 0);
        const bool system = (held & kAltState) != 0 && (held & kCtrlState) == 0;
        std::intptr_t lParam = KeyParam(key);
        if (system) {
            lParam |= kAltHeldBit;
        }
        if (up) {
            lParam |= kUpBits;
        }
        const std::uint32_t message =
            system ? (up ? kWmSysKeyUp : kWmSysKeyDown) : (up ? kWmKeyUp : kWmKeyDown);
        messages_.push_back({message, key, lParam});
    }

    const std::function<int(std::uint8_t)>& scanCode_;
    std::vector<std::uint8_t> held_;
    std::vector<WindowMessage> messages_;
};

}  // namespace

std::intptr_t PointParam(Point inClient) {
    const auto x = static_cast<std::uint16_t>(inClient.x);
    const auto y = static_cast<std::uint16_t>(inClient.y);
    return static_cast<std::intptr_t>((std::uint32_t{y} << 16) | x);
}

std::vector<WindowMessage> MouseMessages(MouseButton button, ButtonAction action, Point inClient,
                                         bool takesDoubleClicks) {
    const ButtonMessages m = MessagesOf(button);
    const std::intptr_t at = PointParam(inClient);
    switch (action) {
        case ButtonAction::Click:
            return {{kWmMouseMove, 0, at}, {m.down, m.held, at}, {m.up, 0, at}};
        case ButtonAction::DoubleClick:
            return {{kWmMouseMove, 0, at},
                    {m.down, m.held, at},
                    {m.up, 0, at},
                    {takesDoubleClicks ? m.doubleClick : m.down, m.held, at},
                    {m.up, 0, at}};
        case ButtonAction::PressOnly:
            return {{kWmMouseMove, 0, at}, {m.down, m.held, at}};
        case ButtonAction::ReleaseOnly:
            return {{kWmMouseMove, m.held, at}, {m.up, 0, at}};
    }
    return {};
}

std::vector<WindowMessage> KeyStrokeMessages(const KeyStroke& stroke,
                                             const std::function<int(std::uint8_t)>& scanCode) {
    KeyMessages keys(scanCode);
    keys.ModifiersDown(stroke.modifiers);
    keys.Press(stroke.virtualKey, stroke.isCharacter ? stroke.character : char16_t{0},
               stroke.modifiers);
    keys.ReleaseModifiers();
    return keys.Take();
}

std::vector<WindowMessage> KeyChordMessages(const std::vector<int>& keys,
                                            const std::function<int(std::uint8_t)>& scanCode) {
    KeyMessages messages(scanCode);
    for (int code : keys) {
        const auto key = static_cast<std::uint8_t>(code & 0xFF);
        if (key == 0) {
            continue;
        }
        if (KeyMessages::StateOf(key) != 0) {
            messages.Hold(key);
        } else {
            messages.Press(key, 0, messages.HeldState());
        }
    }
    messages.ReleaseModifiers();
    return messages.Take();
}

std::vector<WindowMessage> CharacterMessages(std::u16string_view text,
                                             const std::function<int(std::uint8_t)>& scanCode) {
    KeyMessages messages(scanCode);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n' && i > 0 && text[i - 1] == u'\r') {
            continue;
        }
        messages.Press(0, c == u'\n' ? u'\r' : c, 0);
    }
    return messages.Take();
}

}  // namespace lingxi
