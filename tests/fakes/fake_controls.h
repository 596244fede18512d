// In-memory controls. Changes made through the port behave as the real
// controls do (clamped selections, no events); the User* methods stand for
// what a user does and raise the control's event.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "ports/controls.h"

namespace lingxi::fakes {

class FakeListBox : public ListBox {
public:
    std::vector<std::string> items;
    int selected = -1;
    bool enabled = true;
    std::function<void()> onSelectionChanged;
    std::function<void()> onDoubleClick;

    int Count() const override { return static_cast<int>(items.size()); }
    std::string ItemText(int index) const override {
        return IsItem(index) ? items[static_cast<std::size_t>(index)] : std::string();
    }
    void Clear() override {
        items.clear();
        selected = -1;
    }
    void Add(const std::string& text) override { items.push_back(text); }
    void AddAll(const std::vector<std::string>& texts) override {
        items.insert(items.end(), texts.begin(), texts.end());
    }
    // Insert clamps the index to 0..Count(), so a negative index puts the item first and one past
    // the end appends it. A selection at or after the insertion point moves up by one so the same
    // item stays selected: with a, b, c and b selected (1), Insert(1, "x") gives a, x, b, c with
    // selected 2, still b.
    void Insert(int index, const std::string& text) override {
        index = std::clamp(index, 0, Count());
        items.insert(items.begin() + index, text);
        if (selected >= index) {
            ++selected;
        }
    }
    void SetItemText(int index, const std::string& text) override {
        if (IsItem(index)) {
            items[static_cast<std::size_t>(index)] = text;
        }
    }
    // An index that names no item changes nothing. Removing the selected item leaves no selection
    // (-1), and removing an earlier one shifts the selection down: with selected 2, Remove(0)
    // leaves selected 1 on the same item.
    void Remove(int index) override {
        if (!IsItem(index)) {
            return;
        }
        items.erase(items.begin() + index);
        if (selected == index) {
            selected = -1;
        } else if (selected > index) {
            --selected;
        }
    }
    int Selected() const override { return selected; }
    // The port and UserSelect clamp through the same ClampSelection, so a test's click and the
    // program's own Select land on the same index. Only UserSelect raises the event.
    void Select(int index) override { selected = ClampSelection(index, Count()); }
    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }

    void UserSelect(int index) {
        selected = ClampSelection(index, Count());
        if (onSelectionChanged) {
            onSelectionChanged();
        }
    }
    // The selection moves and onSelectionChanged runs before onDoubleClick, so a double-click
    // handler already sees the clicked item selected.
    void UserDoubleClick(int index) {
        UserSelect(index);
        if (onDoubleClick) {
            onDoubleClick();
        }
    }

private:
    bool IsItem(int index) const { return index >= 0 && index < Count(); }
};

class FakeComboBox : public ComboBox {
public:
    std::vector<std::string> items;
    int selected = -1;
    std::string text;
    // Kept apart from `text` because the GBK form loses characters GBK cannot hold. SetText clears
    // it, so it reflects only what the user typed since the program last set the text.
    std::optional<std::u16string> typed;  // set by UserType until the text changes
    std::function<void()> onSelectionChanged;

    int Count() const override { return static_cast<int>(items.size()); }
    std::string ItemText(int index) const override {
        return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)]
                                             : std::string();
    }
    void Add(const std::string& item) override { items.push_back(item); }
    void SetItemText(int index, const std::string& item) override {
        if (index >= 0 && index < Count()) {
            items[static_cast<std::size_t>(index)] = item;
        }
    }
    int Selected() const override { return selected; }
    // The text field follows the selection through SetText, which also drops any typed text. If
    // the clamped index names no item, ItemText gives an empty string and the field is cleared.
    void Select(int index) override {
        selected = ClampSelection(index, Count());
        SetText(ItemText(selected));
    }
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override {
        text = value;
        typed.reset();
    }
    // Until the user types, the UTF-16 text is the GBK text converted back, so it can only hold
    // what GBK holds.
    std::u16string TypedText() const override { return typed.value_or(GbkToUtf16(text)); }

    // The user types into the text field what GBK may have no form for:
    // Text() then reads "?" for such characters, as the real control's does.
    void UserType(std::u16string value) {
        // The GBK form is taken before `value` is moved into `typed`; swapping the two lines would
        // convert a moved-from string.
        text = Utf16ToGbk(value);
        typed = std::move(value);
    }
    // Unlike the list box, user selection goes through Select, so the text field already shows the
    // item when the handler runs.
    void UserSelect(int index) {
        Select(index);
        if (onSelectionChanged) {
            onSelectionChanged();
        }
    }
};

class FakeCheckBox : public CheckBox {
public:
    bool checked = false;
    std::function<void()> onClick;

    bool IsChecked() const override { return checked; }
    void SetChecked(bool value) override { checked = value; }

    // The state flips before onClick runs, so the handler reads the new checked state.
    void UserClick() {
        checked = !checked;
        if (onClick) {
            onClick();
        }
    }
};

class FakeEditBox : public EditBox {
public:
    std::string text;
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
};

class FakeWindow : public Window {
public:
    std::string title;
    // Title() gives only the last title; this also keeps the intermediate ones, including repeats.
    std::vector<std::string> titleHistory;  // every title set, in order
    int left = 50;
    bool closed = false;

    std::string Title() const override { return title; }
    void SetTitle(const std::string& value) override {
        title = value;
        titleHistory.push_back(value);
    }
    void SetLeft(int value) override { left = value; }
    Corners area;          // where the window is; all four 0: nowhere
    bool covered = false;  // another window lies over all of it
    Corners Area() const override { return area; }
    // A point inside the area still does not show the window when `covered` is set.
    bool ShowsAt(Point point) const override { return !covered && area.Contains(point); }
    void Close() override { closed = true; }
    // The keys registered now, by id: (modifiers, virtual key).
    std::map<int, std::pair<std::uint32_t, std::uint8_t>> hotKeys;
    bool hotKeyTaken = false;  // another program holds every key
    // While `hotKeyTaken` is set, registration fails and nothing is recorded. Otherwise
    // registering an id again replaces its keys.
    bool RegisterHotKey(int id, std::uint32_t modifiers, std::uint8_t virtualKey) override {
        if (hotKeyTaken) {
            return false;
        }
        hotKeys[id] = {modifiers, virtualKey};
        return true;
    }
    // Unregistering an id that is not registered does nothing.
    void UnregisterHotKey(int id) override { hotKeys.erase(id); }
};

}  // namespace lingxi::fakes
