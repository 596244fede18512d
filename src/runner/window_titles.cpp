#include "runner/window_titles.h"

#include <algorithm>

#include "base/codepage.h"
#include "steps/values.h"

namespace lingxi {
namespace {

bool InRange(char16_t c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

// The lower-case letter of an upper-case one in the scripts titles are
// written in; any other character as it is.
char16_t LowerCase(char16_t c) {
    constexpr char16_t kMultiplicationSign = 0x00D7;
    constexpr char16_t kNoGreekCapital = 0x03A2;
    if (InRange(c, u'A', u'Z') || (InRange(c, 0x00C0, 0x00DE) && c != kMultiplicationSign) ||
        (InRange(c, 0x0391, 0x03A9) && c != kNoGreekCapital) || InRange(c, 0x0410, 0x042F) ||
        InRange(c, 0xFF21, 0xFF3A)) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (InRange(c, 0x0400, 0x040F)) {
        return static_cast<char16_t>(c + 0x50);
    }
    return c;
}

}  // namespace

bool TitleHolds(std::u16string_view title, std::u16string_view sought) {
    auto same = [](char16_t a, char16_t b) { return LowerCase(a) == LowerCase(b); };
    return sought.empty() || std::search(title.begin(), title.end(), sought.begin(), sought.end(),
                                         same) != title.end();
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && TitleHolds(a, b);
}

namespace {

enum class NamedBy { Title, Class, Program };

// What a window step's name asks of a window, and the text it asks for.
struct WindowName {
    NamedBy by = NamedBy::Title;
    std::u16string text;
};

// "{逗号}" and its kin stand for their characters, so that a value filled
// into the name still names its window.
WindowName ReadWindowName(const Text& sought) {
    const std::u16string name = GbkToUtf16(steps::ReadLineCharacters(sought));
    for (const auto& [prefix, by] : {std::pair{std::u16string_view(u"类"), NamedBy::Class},
                                     std::pair{std::u16string_view(u"程序"), NamedBy::Program}}) {
        if (name.starts_with(prefix) && name.size() > prefix.size() &&
            (name[prefix.size()] == u':' || name[prefix.size()] == u'：')) {
            return {by, name.substr(prefix.size() + 1)};
        }
    }
    return {NamedBy::Title, name};
}

bool Fits(TopWindows& windows, const TopWindow& window, const WindowName& name) {
    switch (name.by) {
        case NamedBy::Title:
            return TitleHolds(window.title, name.text);
        // "程序:" alone names no window, not each one whose program cannot
        // be asked.
        case NamedBy::Class:
            return !name.text.empty() &&
                   SameIgnoringCase(windows.ClassOf(window.handle), name.text);
        case NamedBy::Program:
            return !name.text.empty() &&
                   SameIgnoringCase(windows.ProgramOf(window.handle), name.text);
    }
    return false;
}

}  // namespace

std::optional<WindowHandle> FindNamedWindow(TopWindows& windows, const Text& sought) {
    const WindowName name = ReadWindowName(sought);
    for (const TopWindow& window : windows.Visible()) {
        if (!window.ownProgram && Fits(windows, window, name)) {
            return window.handle;
        }
    }
    return std::nullopt;
}

}  // namespace lingxi
