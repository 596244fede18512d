/*
 * Finds a control among a window's child controls by the name a step gives, and builds the
 * class-and-number name of a control. FindControl compares shown texts first, with access-key
 * marks removed and case ignored. Only when no text matches does it read the name as a class with
 * a trailing number. ControlName counts the same way, so a name it gives leads back to that
 * control in the same list unless some control's text reads as that name.
 */
#include "runner/control_names.h"

#include "base/codepage.h"
#include "runner/window_titles.h"
#include "steps/values.h"

namespace lingxi {
namespace {

// A control's text as it reads on the screen: "&" marks the access key and
// "&&" is a "&".
std::u16string Shown(std::u16string_view text) {
    // Example: "Sa&ve && Exit" becomes "Save & Exit"; a "&" at the very end has nothing after it
    // and stays.
    std::u16string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// The class and the number of a name such as "Button2": digits at its end,
// after at least one other character.
std::optional<std::pair<std::u16string, int>> ClassAndNumber(std::u16string_view name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9') {
        --digits;
    }
    // Rejected: no digits ("Edit"), only digits ("12"), or more than six digits, which keeps the
    // number well inside an int.
    if (digits == 0 || digits == name.size() || name.size() - digits > 6) {
        return std::nullopt;
    }
    int number = 0;
    for (char16_t c : name.substr(digits)) {
        number = number * 10 + (c - u'0');
    }
    return std::pair{std::u16string(name.substr(0, digits)), number};
}

}  // namespace

std::optional<WindowHandle> FindControl(const std::vector<ChildControl>& controls,
                                        const Text& sought) {
    const std::u16string name = GbkToUtf16(steps::ReadLineCharacters(sought));
    const std::u16string shownName = Shown(name);
    for (const ChildControl& control : controls) {
        if (SameIgnoringCase(Shown(control.text), shownName)) {
            return control.handle;
        }
    }
    const auto byClass = ClassAndNumber(name);
    // A number of 0, as in "Button0", names nothing, because counting starts at 1.
    if (!byClass || byClass->second < 1) {
        return std::nullopt;
    }
    int seen = 0;
    for (const ChildControl& control : controls) {
        if (SameIgnoringCase(control.className, byClass->first) && ++seen == byClass->second) {
            return control.handle;
        }
    }
    return std::nullopt;
}

std::u16string ControlName(const std::vector<ChildControl>& controls, WindowHandle handle) {
    for (const ChildControl& control : controls) {
        if (control.handle != handle) {
            continue;
        }
        // Counts the controls of the same class up to and including this one, so the third Edit
        // listed gives "Edit3".
        int number = 0;
        for (const ChildControl& other : controls) {
            if (SameIgnoringCase(other.className, control.className)) {
                ++number;
            }
            if (other.handle == handle) {
                break;
            }
        }
        const Text digits = ToText(number);
        return control.className + std::u16string(digits.begin(), digits.end());
    }
    return {};
}

}  // namespace lingxi
