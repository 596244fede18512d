// The control rules on the in-memory fakes; the same cases run against the
// real controls under Wine (tests/e2e/contract.cpp).
#include "contract/control_contract.h"

#include <gtest/gtest.h>

#include "fakes/fake_controls.h"
#include "fakes/virtual_event_loop.h"

namespace lingxi {
namespace {

// Turns each pass or fail that the contract reports into a non-fatal gtest expectation, labelled
// with the rule's description.
contract::Check Expect() {
    return [](bool passed, const std::string& what) { EXPECT_TRUE(passed) << what; };
}

TEST(ControlContractTest, ListBox) {
    fakes::FakeListBox list;
    // Counts selection-change events so the rules can check how many changes fired.
    int events = 0;
    list.onSelectionChanged = [&] { ++events; };
    contract::ListBoxRules(
        list, [&] { return events; }, Expect());
}

TEST(ControlContractTest, ComboBoxes) {
    fakes::FakeComboBox combo;
    int events = 0;
    combo.onSelectionChanged = [&] { ++events; };
    contract::ComboBoxRules(
        combo, [&] { return events; }, Expect());
    contract::EditableComboRules(combo, Expect());
}

TEST(ControlContractTest, TimerCheckBoxEditBoxWindow) {
    // The fake timer is driven by a virtual event loop rather than real time.
    fakes::VirtualEventLoop loop;
    fakes::FakeTimer timer(loop);
    contract::TimerRules(timer, Expect());
    fakes::FakeCheckBox box;
    contract::CheckBoxRules(box, Expect());
    fakes::FakeEditBox edit;
    contract::EditBoxRules(edit, Expect());
    fakes::FakeWindow window;
    contract::WindowRules(window, Expect());
}

}  // namespace
}  // namespace lingxi
