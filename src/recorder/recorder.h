// Turns what the user does while 录制 is ticked into ordinary step lines: a
// click becomes a move and a click, typed characters merge into one typing
// line, special keys and chords get their own lines, and a pause longer
// than playback would make anyway becomes a 延迟 line, so that the script
// keeps the user's rhythm. Pure: events in, lines out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/mouse_button.h"
#include "base/text.h"
#include "steps/step_language.h"

namespace lingxi {

enum class RecordedKind { ButtonDown, ButtonUp, KeyDown, KeyUp };

// One event of the user's, already known to be the user's and aimed at
// another program's window.
struct RecordedEvent {
    RecordedKind kind = RecordedKind::ButtonDown;
    MouseButton button = MouseButton::Left;
    Point point;  // physical screen pixels
    std::uint32_t virtualKey = 0;
    std::uint32_t time = 0;  // milliseconds, the system's clock
    char16_t character = 0;  // what a VK_PACKET key types; 0 for other keys
};

struct RecorderSettings {
    int interval = 100;  // the header's interval, between two steps
    std::uint32_t doubleClickTime = 500;
    int doubleClickWidth = 4;  // the rectangle a second click must fall in
    int doubleClickHeight = 4;
};

// Which printable character each key types, with and without Shift, on the
// current keyboard layout (read through VkKeyScan).
class KeyCharacters {
public:
    explicit KeyCharacters(const std::function<int(char16_t)>& vkKeyScan);
    std::optional<char16_t> Of(std::uint32_t virtualKey, bool shift) const;

private:
    std::map<std::pair<std::uint32_t, bool>, char16_t> characters_;
};

struct Recording {
    TextList lines;   // GBK step lines, in order
    int skipped = 0;  // characters the settings file cannot store (outside GBK)
};

class Recorder {
public:
    Recorder(RecorderSettings settings, KeyCharacters characters, const StepLanguage& language);

    void Take(const RecordedEvent& event);
    // The lines of everything taken so far.
    Recording Finish();

private:
    struct Action {
        std::uint32_t time = 0;  // when its effect happened
        TextList lines;          // the effect is the last line
    };
    struct Press {
        MouseButton button;
        Point point;
        std::uint32_t time;
    };

    void ButtonUp(const RecordedEvent& event);
    void KeyDown(const RecordedEvent& event);
    void Chord(std::uint32_t virtualKey, std::uint32_t time);
    void Type(char16_t character, std::uint32_t time);
    void EndText();
    bool IsSecondClick(const Press& press) const;
    void Add(std::uint32_t time, TextList lines);
    Text Line(const steps::Step& step) const { return language_.FormatStep(step); }

    const StepLanguage& language_;
    RecorderSettings settings_;
    KeyCharacters characters_;
    std::vector<Action> actions_;
    std::optional<Press> press_;
    // The left click that the last action was, which a second click can make
    // a double click; any other action forgets it.
    std::optional<Press> lastLeftClick_;
    std::u16string text_;
    std::uint32_t textTime_ = 0;
    bool shift_ = false;
    bool ctrl_ = false;
    bool alt_ = false;
    int skipped_ = 0;
};

}  // namespace lingxi
