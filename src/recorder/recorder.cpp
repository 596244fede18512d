#include "recorder/recorder.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/codepage.h"
#include "input/send_keys.h"
#include "steps/values.h"

namespace lingxi {
namespace {

constexpr int kDelaySlackMs = 50;

// The keys that 键盘特殊按键 presses on their own: Enter, Tab, Backspace,
// Esc, Delete, Insert, Home, End, the page keys, the arrows and F1 to F12.
bool IsSpecialKey(std::uint32_t vk) {
    constexpr std::uint32_t kKeys[] = {0x0D, 0x09, 0x08, 0x1B, 0x2E, 0x2D, 0x24,
                                       0x23, 0x21, 0x22, 0x25, 0x26, 0x27, 0x28};
    return std::find(std::begin(kKeys), std::end(kKeys), vk) != std::end(kKeys) ||
           (vk >= 0x70 && vk <= 0x7B);
}

bool IsShift(std::uint32_t vk) {
    return vk == 0x10 || vk == 0xA0 || vk == 0xA1;
}
bool IsCtrl(std::uint32_t vk) {
    return vk == 0x11 || vk == 0xA2 || vk == 0xA3;
}
bool IsAlt(std::uint32_t vk) {
    return vk == 0x12 || vk == 0xA4 || vk == 0xA5;
}

// A character no step can type (the comma splits a line's fields) or the
// settings file can store ("|" and "=" separate its records and lines).
bool IsUnstorable(char16_t c) {
    return c == u',' || c == u'|' || c == u'=';
}

// The typing step's written form of such a character ("{逗号}").
std::u16string WrittenForm(char16_t c) {
    return GbkToUtf16(steps::WriteLineCharacters(Utf16ToGbk(std::u16string(1, c))));
}

// `inner` in braces. Built by appending: gcc 12's optimizer warns falsely
// of overlapping copies on operator+ chains of short u16strings.
std::u16string Braced(std::u16string_view inner) {
    std::u16string braced;
    braced.reserve(inner.size() + 2);
    braced += u'{';
    braced += inner;
    braced += u'}';
    return braced;
}

// The character as the typing step's syntax reads it back. "+", "^", "%"
// and "~" stay as they are, because the typing step escapes those four
// itself; the other characters with a meaning go in braces, and "$", which
// starts a value's reference, is doubled.
std::u16string Escaped(char16_t c) {
    switch (c) {
        case u'$':
            return u"$$";
        case u'{':
        case u'}':
        case u'(':
        case u')':
        case u'[':
        case u']':
            return Braced(std::u16string_view(&c, 1));
        default:
            return std::u16string(1, c);
    }
}

}  // namespace

KeyCharacters::KeyCharacters(const std::function<int(char16_t)>& vkKeyScan) {
    constexpr int kShiftBit = 0x100;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        int scan = vkKeyScan(c);
        // Keys that need Ctrl or Alt for the character are left out: such a
        // press is recorded as a chord.
        if (scan == -1 || (scan & 0x600) != 0) {
            continue;
        }
        auto key = std::make_pair(static_cast<std::uint32_t>(scan & 0xFF), (scan & kShiftBit) != 0);
        characters_.emplace(key, c);
    }
}

std::optional<char16_t> KeyCharacters::Of(std::uint32_t virtualKey, bool shift) const {
    auto found = characters_.find({virtualKey, shift});
    if (found == characters_.end()) {
        return std::nullopt;
    }
    return found->second;
}

Recorder::Recorder(RecorderSettings settings, KeyCharacters characters,
                   const StepLanguage& language)
    : language_(language), settings_(settings), characters_(std::move(characters)) {}

void Recorder::Take(const RecordedEvent& event) {
    switch (event.kind) {
        case RecordedKind::ButtonDown:
            EndText();
            press_ = Press{event.button, event.point, event.time};
            return;
        case RecordedKind::ButtonUp:
            return ButtonUp(event);
        case RecordedKind::KeyDown:
            return KeyDown(event);
        case RecordedKind::KeyUp:
            shift_ = shift_ && !IsShift(event.virtualKey);
            ctrl_ = ctrl_ && !IsCtrl(event.virtualKey);
            alt_ = alt_ && !IsAlt(event.virtualKey);
            return;
    }
}

bool Recorder::IsSecondClick(const Press& press) const {
    return lastLeftClick_ && press.button == MouseButton::Left &&
           press.time - lastLeftClick_->time <= settings_.doubleClickTime &&
           std::abs(press.point.x - lastLeftClick_->point.x) * 2 <= settings_.doubleClickWidth &&
           std::abs(press.point.y - lastLeftClick_->point.y) * 2 <= settings_.doubleClickHeight;
}

void Recorder::ButtonUp(const RecordedEvent& event) {
    if (!press_ || press_->button != event.button) {
        return;
    }
    Press press = *press_;
    press_.reset();
    if (press.button == MouseButton::Middle) {
        return;  // the middle button has no step
    }
    if (IsSecondClick(press)) {
        actions_.back().lines = {Line(steps::MoveMouse{lastLeftClick_->point}),
                                 Line(steps::DoubleClick{})};
        lastLeftClick_.reset();
        return;
    }
    bool left = press.button == MouseButton::Left;
    Add(press.time, {Line(steps::MoveMouse{press.point}),
                     left ? Line(steps::LeftClick{}) : Line(steps::RightClick{})});
    if (left) {
        lastLeftClick_ = press;
    }
}

void Recorder::KeyDown(const RecordedEvent& event) {
    std::uint32_t vk = event.virtualKey;
    if (IsShift(vk) || IsCtrl(vk) || IsAlt(vk)) {
        shift_ = shift_ || IsShift(vk);
        ctrl_ = ctrl_ || IsCtrl(vk);
        alt_ = alt_ || IsAlt(vk);
        return;
    }
    if (ctrl_ || alt_) {
        EndText();
        return Chord(vk, event.time);
    }
    if (IsSpecialKey(vk)) {
        EndText();
        Add(event.time, {Line(steps::SpecialKey{static_cast<std::int32_t>(vk)})});
        return;
    }
    constexpr std::uint32_t kPacketKey = 0xE7;  // VK_PACKET: text sent as characters
    if (vk == kPacketKey && event.character != 0) {
        Type(event.character, event.time);
    } else if (std::optional<char16_t> c = characters_.Of(vk, shift_)) {
        Type(*c, event.time);
    }
}

void Recorder::Chord(std::uint32_t vk, std::uint32_t time) {
    constexpr std::uint32_t kKeyA = 0x41;
    if (ctrl_ && !alt_ && !shift_ && vk == kKeyA) {
        Add(time, {Line(steps::SelectAll{})});
        return;
    }
    std::u16string key;
    if (IsSpecialKey(vk)) {
        key = Braced(*NameOfKey(static_cast<std::uint8_t>(vk)));
    } else if (std::optional<char16_t> c = characters_.Of(vk, false)) {
        if (IsUnstorable(*c)) {
            ++skipped_;
            return;
        }
        bool isModifierSign = *c == u'+' || *c == u'^' || *c == u'%' || *c == u'~';
        key = isModifierSign ? Braced(std::u16string_view(&*c, 1)) : Escaped(*c);
    } else {
        return;
    }
    std::u16string chord;
    if (ctrl_) {
        chord += u'^';
    }
    if (alt_) {
        chord += u'%';
    }
    if (shift_) {
        chord += u'+';
    }
    chord += key;
    Add(time, {Line(steps::KeyChord{Utf16ToGbk(chord)})});
}

// A character that GBK has no form for would be stored as "?": it is
// counted among the skipped instead. "," "=" "|" go in their written forms.
void Recorder::Type(char16_t character, std::uint32_t time) {
    const std::u16string one(1, character);
    if (!ExactGbk(one)) {
        // The two halves of a character past U+FFFF arrive apart: one is
        // counted.
        constexpr char16_t kFirstLowHalf = 0xDC00;
        constexpr char16_t kPastLowHalves = 0xE000;
        skipped_ += character >= kFirstLowHalf && character < kPastLowHalves ? 0 : 1;
        return;
    }
    if (text_.empty()) {
        textTime_ = time;
    }
    text_ += IsUnstorable(character) ? WrittenForm(character) : Escaped(character);
}

void Recorder::EndText() {
    if (text_.empty()) {
        return;
    }
    Add(textTime_, {Line(steps::TypeKeys{Utf16ToGbk(text_)})});
    text_.clear();
}

void Recorder::Add(std::uint32_t time, TextList lines) {
    actions_.push_back({time, std::move(lines)});
    lastLeftClick_.reset();
}

Recording Recorder::Finish() {
    EndText();
    Recording recording;
    recording.skipped = skipped_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const Action& action = actions_[i];
        if (i > 0) {
            // Playback already puts one interval before each of the
            // action's lines; only the rest of the pause needs a 延迟.
            std::int64_t pause = static_cast<std::int64_t>(action.time - actions_[i - 1].time);
            std::int64_t rest = pause - static_cast<std::int64_t>(settings_.interval) *
                                            static_cast<std::int64_t>(action.lines.size());
            if (rest > kDelaySlackMs) {
                recording.lines.push_back(Line(steps::Delay{static_cast<std::int32_t>(rest)}));
            }
        }
        recording.lines.insert(recording.lines.end(), action.lines.begin(), action.lines.end());
    }
    return recording;
}

}  // namespace lingxi
