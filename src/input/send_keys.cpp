#include "input/send_keys.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace lingxi {
namespace {

constexpr std::uint8_t kEnterKey = 0x0D;

struct NamedKey {
    std::u16string_view name;
    std::uint8_t virtualKey;
};

constexpr std::array kNamedKeys = {
    NamedKey{u"BACKSPACE", 0x08},  NamedKey{u"BS", 0x08},       NamedKey{u"BKSP", 0x08},
    NamedKey{u"BREAK", 0x03},      NamedKey{u"CAPSLOCK", 0x14}, NamedKey{u"DELETE", 0x2E},
    NamedKey{u"DEL", 0x2E},        NamedKey{u"DOWN", 0x28},     NamedKey{u"END", 0x23},
    NamedKey{u"ENTER", 0x0D},      NamedKey{u"ESC", 0x1B},      NamedKey{u"HELP", 0x2F},
    NamedKey{u"HOME", 0x24},       NamedKey{u"INSERT", 0x2D},   NamedKey{u"INS", 0x2D},
    NamedKey{u"LEFT", 0x25},       NamedKey{u"NUMLOCK", 0x90},  NamedKey{u"PGDN", 0x22},
    NamedKey{u"PGUP", 0x21},       NamedKey{u"PRTSC", 0x2C},    NamedKey{u"RIGHT", 0x27},
    NamedKey{u"SCROLLLOCK", 0x91}, NamedKey{u"TAB", 0x09},      NamedKey{u"UP", 0x26},
    NamedKey{u"ADD", 0x6B},        NamedKey{u"SUBTRACT", 0x6D}, NamedKey{u"MULTIPLY", 0x6A},
    NamedKey{u"DIVIDE", 0x6F},
};

char16_t Upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::uint8_t> KeyNamed(std::u16string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        if (SameNameIgnoringCase(name, key.name)) {
            return key.virtualKey;
        }
    }
    // F1 to F16
    if (name.size() >= 2 && name.size() <= 3 && Upper(name[0]) == u'F') {
        int number = 0;
        for (char16_t digit : name.substr(1)) {
            if (digit < u'0' || digit > u'9') {
                return std::nullopt;
            }
            number = number * 10 + (digit - u'0');
        }
        if (number >= 1 && number <= 16) {
            return static_cast<std::uint8_t>(0x70 + number - 1);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> NameOfKey(std::uint8_t virtualKey) {
    // The table lists each key's longest name first.
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == virtualKey) {
            return std::u16string(key.name);
        }
    }
    constexpr std::uint8_t kF1 = 0x70;
    if (virtualKey >= kF1 && virtualKey < kF1 + 16) {
        std::u16string name = u"F";
        int number = virtualKey - kF1 + 1;
        if (number >= 10) {
            name += static_cast<char16_t>(u'0' + number / 10);
        }
        name += static_cast<char16_t>(u'0' + number % 10);
        return name;
    }
    return std::nullopt;
}

namespace {

// Reads "{name}" or "{name count}" at `pos` (on the "{") and moves `pos`
// past the "}"; nullopt on a syntax error.
std::optional<KeyRun> ReadBraced(std::u16string_view keys, std::size_t& pos, int modifiers) {
    // "{}}" escapes a closing brace: the name is "}" itself.
    std::size_t nameStart = pos + 1;
    bool bracedBrace = nameStart < keys.size() && keys[nameStart] == u'}';
    std::size_t close = keys.find(u'}', bracedBrace ? nameStart + 1 : nameStart);
    if (close == std::u16string_view::npos) {
        return std::nullopt;
    }
    std::u16string_view inside = keys.substr(pos + 1, close - pos - 1);
    int count = 1;
    std::size_t space = inside.rfind(u' ');
    if (space != std::u16string_view::npos && space > 0 && space + 1 < inside.size()) {
        std::u16string_view digits = inside.substr(space + 1);
        // A count is digits only and at most kLargestRepeat; anything else
        // leaves the whole text a key name. The loop stops at the first
        // offending character, so the value never grows past the limit.
        constexpr int kLargestRepeat = 100000;
        int value = 0;
        bool allDigits = true;
        for (char16_t digit : digits) {
            allDigits = digit >= u'0' && digit <= u'9' && value <= kLargestRepeat / 10;
            if (!allDigits) {
                break;
            }
            value = value * 10 + (digit - u'0');
        }
        if (allDigits && value <= kLargestRepeat) {
            count = value;
            inside = inside.substr(0, space);
        }
    }
    KeyStroke stroke;
    stroke.modifiers = modifiers;
    if (inside.size() == 1) {
        stroke.isCharacter = true;
        stroke.character = inside[0];
    } else if (std::optional<std::uint8_t> key = KeyNamed(inside)) {
        stroke.virtualKey = *key;
    } else {
        return std::nullopt;
    }
    pos = close + 1;
    return KeyRun{stroke, count};
}

int ModifierOf(char16_t c) {
    switch (c) {
        case u'+':
            return kShiftState;
        case u'^':
            return kCtrlState;
        case u'%':
            return kAltState;
        default:
            return 0;
    }
}

void AppendKey(std::vector<KeyInput>& events, std::uint16_t code, bool unicode) {
    events.push_back({code, unicode, false});
    events.push_back({code, unicode, true});
}

}  // namespace

std::optional<KeyRun> SendKeysReader::Break() {
    broken_ = true;
    pos_ = keys_.size();
    return std::nullopt;
}

std::optional<KeyRun> SendKeysReader::Next() {
    while (pos_ < keys_.size()) {
        const char16_t c = keys_[pos_];
        const int held = pending_ | (groups_.empty() ? 0 : groups_.back());
        if (int modifier = ModifierOf(c)) {
            pending_ |= modifier;
            ++pos_;
            continue;
        }
        pending_ = 0;
        switch (c) {
            case u'(':
                groups_.push_back(held);
                ++pos_;
                continue;
            case u')':
                if (groups_.empty()) {
                    return Break();
                }
                groups_.pop_back();
                ++pos_;
                continue;
            case u'{':
                if (std::optional<KeyRun> run = ReadBraced(keys_, pos_, held)) {
                    return run;
                }
                return Break();
            case u'}':
                return Break();
            case u'~':
                ++pos_;
                return KeyRun{{false, 0, kEnterKey, held}, 1};
            default:
                ++pos_;
                return KeyRun{{true, c, 0, held}, 1};
        }
    }
    if (!groups_.empty()) {
        return Break();
    }
    return std::nullopt;
}

bool FollowsSendKeys(std::u16string_view keys) {
    SendKeysReader reader(keys);
    while (reader.Next()) {
    }
    return !reader.Broken();
}

void AppendKeyInputs(const KeyStroke& stroke, const std::function<int(char16_t)>& vkKeyScan,
                     std::vector<KeyInput>& events) {
    constexpr std::array<std::pair<int, std::uint8_t>, 3> kModifierKeys = {
        {{kShiftState, kShiftKey}, {kCtrlState, kCtrlKey}, {kAltState, kAltKey}}};
    int modifiers = stroke.modifiers;
    std::uint16_t code = stroke.virtualKey;
    bool unicode = false;
    if (stroke.isCharacter) {
        int scan = vkKeyScan(stroke.character);
        if (scan == -1 || (scan & 0xFF) == 0xFF) {
            code = stroke.character;
            unicode = true;
        } else {
            code = static_cast<std::uint16_t>(scan & 0xFF);
            modifiers |= (scan >> 8) & (kShiftState | kCtrlState | kAltState);
        }
    }
    for (const auto& [state, key] : kModifierKeys) {
        if (modifiers & state) {
            events.push_back({key, false, false});
        }
    }
    AppendKey(events, code, unicode);
    for (auto it = kModifierKeys.rbegin(); it != kModifierKeys.rend(); ++it) {
        if (modifiers & it->first) {
            events.push_back({it->second, false, true});
        }
    }
}

KeyInputPieces::KeyInputPieces(std::u16string_view keys, std::function<int(char16_t)> vkKeyScan,
                               std::size_t pieceSize)
    : reader_(FollowsSendKeys(keys) ? keys : std::u16string_view()),
      vkKeyScan_(std::move(vkKeyScan)),
      pieceSize_(std::max<std::size_t>(pieceSize, 1)) {
    stroke_.reserve(kMostEventsPerStroke);
}

// Starts the next repetition of the stroke, or the next run with any;
// false at the end of the line.
bool KeyInputPieces::NextRepetition() {
    if (repetitionsLeft_ == 0) {
        std::optional<KeyRun> run;
        do {
            run = reader_.Next();
        } while (run && run->count == 0);
        if (!run) {
            return false;
        }
        stroke_.clear();
        AppendKeyInputs(run->stroke, vkKeyScan_, stroke_);
        repetitionsLeft_ = run->count;
    }
    --repetitionsLeft_;
    given_ = 0;
    return true;
}

bool KeyInputPieces::Next(std::vector<KeyInput>& piece) {
    piece.clear();
    while (piece.size() < pieceSize_) {
        if (given_ == stroke_.size() && !NextRepetition()) {
            break;
        }
        const std::size_t taken = std::min(stroke_.size() - given_, pieceSize_ - piece.size());
        const auto from = stroke_.begin() + static_cast<std::ptrdiff_t>(given_);
        piece.insert(piece.end(), from, from + static_cast<std::ptrdiff_t>(taken));
        given_ += taken;
    }
    return !piece.empty();
}

}  // namespace lingxi
