// The toolkit rules that every implementation of the control ports obeys,
// as cases that run against the in-memory fakes (natively) and against the
// real Win32 controls (under Wine). Each case checks through `check`, and
// `eventsRaised` tells how many selection events the control has raised.
#pragma once

#include <functional>
#include <string>

#include "ports/controls.h"

namespace lingxi::contract {

using Check = std::function<void(bool passed, const std::string& what)>;
using EventCount = std::function<int()>;

// The steps run in order on one list, and each check relies on what the steps before it left; the
// list may hold items at first, since Clear comes before anything else.
inline void ListBoxRules(ListBox& list, const EventCount& eventsRaised, const Check& check) {
    list.Clear();
    check(list.Count() == 0 && list.Selected() == -1, "a cleared list is empty, nothing selected");
    list.Add("a");
    list.Add("b");
    // ItemText must give these two bytes back exactly, unconverted.
    list.Add("\xC4\xE3");  // a GBK character
    check(list.Count() == 3 && list.ItemText(2) == "\xC4\xE3", "items keep their GBK text");
    // The count is taken before the selections made from code, so any event they raise shows up in
    // the check below.
    int events = eventsRaised();
    list.Select(1);
    check(list.Selected() == 1, "selects an item");
    // With three items, Select clamps: 7 and 3 give the last index, 2, and -5 gives -1 for none.
    list.Select(7);
    check(list.Selected() == 2, "past the last item selects the last");
    list.Select(-5);
    check(list.Selected() == -1, "below -1 selects none");
    list.Select(3);
    check(list.Selected() == 2, "one past the last selects the last");
    check(eventsRaised() == events, "selecting from code raises no event");
    // From a, b and the GBK item, Insert(1) gives a, x, b; Insert(99) then appends, making five
    // items, and Remove(1) after the rename leaves four, with b at index 1.
    list.Insert(1, "x");
    check(list.ItemText(1) == "x" && list.ItemText(2) == "b", "inserts before the index");
    list.Insert(99, "end");
    check(list.ItemText(list.Count() - 1) == "end", "inserting past the end appends");
    list.Select(1);
    list.SetItemText(1, "y");
    check(list.ItemText(1) == "y" && list.Selected() == 1, "replacing a text keeps the selection");
    list.Remove(1);
    check(list.Count() == 4 && list.ItemText(1) == "b", "removes the item");
    // Indexes past either end read as empty text, not as a failure.
    check(list.ItemText(9).empty() && list.ItemText(-1).empty(), "no item reads empty");
    list.Clear();
    // Each AddAll call appends in order, so the two calls give 1, 2, 3.
    list.AddAll({"1", "2"});
    list.AddAll({"3"});
    check(list.Count() == 3 && list.ItemText(0) == "1" && list.ItemText(2) == "3",
          "adds all the texts at the end, in order");
    list.SetEnabled(false);
    check(!list.IsEnabled(), "disables");
    list.SetEnabled(true);
    check(list.IsEnabled(), "enables");
}

// The combo must start empty, since the checks expect its three items at indexes 0 to 2.
inline void ComboBoxRules(ComboBox& combo, const EventCount& eventsRaised, const Check& check) {
    combo.Add("one");
    combo.Add("two");
    combo.Add("three");
    int events = eventsRaised();
    combo.Select(9);
    check(combo.Selected() == 2, "past the last item selects the last");
    combo.Select(-3);
    check(combo.Selected() == -1, "below -1 selects none");
    combo.Select(1);
    check(combo.Selected() == 1 && combo.Text() == "two", "selecting shows the item's text");
    check(eventsRaised() == events, "selecting from code raises no event");
    // Renaming the selected item must neither move nor clear the selection.
    combo.SetItemText(1, "deux");
    check(combo.ItemText(1) == "deux" && combo.Selected() == 1,
          "replacing a text keeps the selection");
}

// For a combo whose text field takes typing, Text gives the code-page bytes back as set, while
// TypedText must give the same text converted to UTF-16.
inline void EditableComboRules(ComboBox& combo, const Check& check) {
    combo.SetText("typed text");
    check(combo.Text() == "typed text", "the text field takes any text");
    combo.SetText("\xC4\xE3 a");
    check(combo.TypedText() == u"\u4F60 a", "the typed text reads as UTF-16");
}

// Expects a timer that was never started; a negative period reads back as 0 and stops the timer,
// as 0 does.
inline void TimerRules(Timer& timer, const Check& check) {
    check(timer.Period() == 0 && !timer.IsActive(), "a new timer is stopped");
    timer.SetPeriod(250);
    check(timer.Period() == 250 && timer.IsActive(), "a period starts it");
    timer.SetPeriod(250);
    check(timer.Period() == 250, "the same period changes nothing");
    timer.SetPeriod(-7);
    check(timer.Period() == 0 && !timer.IsActive(), "a negative period stops it and reads 0");
    timer.SetPeriod(100);
    timer.SetPeriod(0);
    check(timer.Period() == 0, "0 stops it");
}

inline void CheckBoxRules(CheckBox& box, const Check& check) {
    box.SetChecked(true);
    check(box.IsChecked(), "ticks");
    box.SetChecked(false);
    check(!box.IsChecked(), "unticks");
}

inline void EditBoxRules(EditBox& edit, const Check& check) {
    edit.SetText("12");
    check(edit.Text() == "12", "keeps its text");
}

inline void WindowRules(Window& window, const Check& check) {
    // The title's code-page bytes must come back unchanged.
    window.SetTitle("\xC1\xE9\xCF\xAC title");
    check(window.Title() == "\xC1\xE9\xCF\xAC title", "the title keeps its GBK text");
}

}  // namespace lingxi::contract
