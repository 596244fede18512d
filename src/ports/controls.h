// Ports to the controls of the program's windows. The core's handlers work on
// these interfaces; win32/ implements them over real controls and
// tests/fakes/ in memory. Both obey the same toolkit rules:
//  - a selection set from code clamps (past the last item selects the last
//    item, below -1 selects none) and never raises the selection event;
//  - a timer set to its current period does nothing, another period
//    restarts it (next tick one full period later), and 0 or less stops it
//    and reads back as 0.
// Indexes count from 0; -1 means no selection. Texts are GBK; a text field
// whose text is stored can also be read as typed, in UTF-16, so that what
// GBK cannot hold is told apart from a "?".
//
// Threads: every method of every control is called on the GUI thread only;
// a check on the worker reports what it found once it has returned.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "ports/port.h"

namespace lingxi {

// The selection a list takes when code selects `index` among `count` items:
// past the last item selects the last item, below -1 selects none.
inline int ClampSelection(int index, int count) {
    if (index < -1) {
        return -1;
    }
    return std::min(index, count - 1);
}

class Control : public Port {};

class ListBox : public Control {
public:
    virtual int Count() const = 0;
    // The text of item `index`, or the empty text when there is none.
    virtual std::string ItemText(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Add(const std::string& text) = 0;
    // Adds the texts at the end, in order, as one change: a list of any
    // length shows at once.
    virtual void AddAll(const std::vector<std::string>& texts) = 0;
    // Inserts before `index`; an index past the end appends.
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void SetItemText(int index, const std::string& text) = 0;
    virtual void Remove(int index) = 0;
    virtual int Selected() const = 0;
    virtual void Select(int index) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// A drop-down list, or a drop-down with an editable text field.
class ComboBox : public Control {
public:
    virtual int Count() const = 0;
    virtual std::string ItemText(int index) const = 0;
    virtual void Add(const std::string& text) = 0;
    virtual void SetItemText(int index, const std::string& text) = 0;
    virtual int Selected() const = 0;
    virtual void Select(int index) = 0;
    // The text field (for a drop-down list, the selected item's text).
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // The text field as the user typed it, in UTF-16: it may hold
    // characters that GBK has no form for, which Text() shows as "?".
    virtual std::u16string TypedText() const = 0;
};

class CheckBox : public Control {
public:
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

class EditBox : public Control {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class Timer : public Control {
public:
    // Milliseconds between ticks; 0 while stopped.
    virtual int Period() const = 0;
    virtual void SetPeriod(int milliseconds) = 0;
    bool IsActive() const { return Period() > 0; }
};

class Window : public Control {
public:
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetLeft(int left) = 0;
    // The window's rectangle on the desktop, frame included, while it shows;
    // all four 0 while it is hidden or minimised.
    virtual Corners Area() const = 0;
    // Whether the window (or one of its controls) is what shows at the
    // desktop point: WindowFromPoint's window has it as its root.
    virtual bool ShowsAt(Point point) const = 0;
    virtual void Close() = 0;
    // RegisterHotKey for this window with MOD_* flags and a virtual key: the
    // window is told of the key, pressed in any program, instead of the
    // program in front. false when another program holds the key.
    virtual bool RegisterHotKey(int id, std::uint32_t modifiers, std::uint8_t virtualKey) = 0;
    // UnregisterHotKey: the key goes to the program in front again.
    virtual void UnregisterHotKey(int id) = 0;
};

}  // namespace lingxi
