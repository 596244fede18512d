// Our own reading of the SendKeys syntax, for systems where the script
// host's SendKeys is missing or fails: characters type themselves; "+", "^"
// and "%" hold Shift, Ctrl and Alt for the next character or the next
// parenthesised group; "~" is Enter; braces name a key ({ENTER}, {F5},
// {TAB 3}) or escape a character ({+}, {{}, {}}).
//
// A line is read as it is typed: a key repeated by a count ({a 100000}) is
// expanded only as far as the events handed out so far, so that what the
// reading holds is the text and a few events, whatever the counts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/desktop.h"

namespace lingxi {

// The virtual keys of the modifiers that "+", "^" and "%" hold.
inline constexpr std::uint8_t kShiftKey = 0x10;
inline constexpr std::uint8_t kCtrlKey = 0x11;
inline constexpr std::uint8_t kAltKey = 0x12;

struct KeyStroke {
    bool isCharacter = false;
    char16_t character = 0;       // when isCharacter
    std::uint8_t virtualKey = 0;  // otherwise
    int modifiers = 0;            // kShiftState | kCtrlState | kAltState
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// One stroke typed `count` times in a row: "{a 3}" is one run, "a" a run
// of one.
struct KeyRun {
    KeyStroke stroke;
    int count = 1;
};

// Reads the syntax a run at a time, holding nothing but its place in the
// text and the modifiers of the open parentheses.
class SendKeysReader {
public:
    explicit SendKeysReader(std::u16string_view keys) : keys_(keys) {}

    // The next run; nullopt at the end of the text, or where the text
    // breaks the syntax, after which Broken() is true and no run follows.
    std::optional<KeyRun> Next();
    bool Broken() const { return broken_; }

private:
    std::optional<KeyRun> Break();

    std::u16string_view keys_;
    std::size_t pos_ = 0;
    std::vector<int> groups_;  // modifiers held inside each open parenthesis
    int pending_ = 0;          // modifiers for the next key or group
    bool broken_ = false;
};

// Whether `keys` keeps to the syntax to its end (no unknown key name, no
// unclosed brace or parenthesis): it is read through, each run once, never
// expanded.
bool FollowsSendKeys(std::u16string_view keys);

// The name that braces give the virtual key ("ENTER", "F5"), its longest
// where it has several; nullopt for a key without one.
std::optional<std::u16string> NameOfKey(std::uint8_t virtualKey);

// The keyboard events that type one stroke, appended to `events`:
// modifiers down, the key down and up, modifiers up. A character goes
// through the key that types it (`vkKeyScan`, whose shift state is added
// to the stroke's), or, when no key types it, as a Unicode character event.
void AppendKeyInputs(const KeyStroke& stroke, const std::function<int(char16_t)>& vkKeyScan,
                     std::vector<KeyInput>& events);
inline constexpr std::size_t kMostEventsPerStroke = 8;  // three modifiers, the key, both ways

// The keyboard events of a line in the syntax, handed out a piece at a time
// as they are typed: every piece holds `pieceSize` events but the last. A
// line that breaks the syntax gives no piece at all, as SendKeys types
// nothing of it. What it holds besides the line: one stroke's events.
class KeyInputPieces {
public:
    // `keys` must outlive the pieces; `pieceSize` is at least 1.
    KeyInputPieces(std::u16string_view keys, std::function<int(char16_t)> vkKeyScan,
                   std::size_t pieceSize);

    // Replaces `piece` by the next events; false, with `piece` empty, once
    // every event has been handed out.
    bool Next(std::vector<KeyInput>& piece);

private:
    bool NextRepetition();

    SendKeysReader reader_;
    std::function<int(char16_t)> vkKeyScan_;
    std::size_t pieceSize_;
    std::vector<KeyInput> stroke_;  // the events of the current run's stroke
    int repetitionsLeft_ = 0;       // of stroke_, after the one being handed out
    std::size_t given_ = 0;         // events of stroke_ handed out in this repetition
};

}  // namespace lingxi
