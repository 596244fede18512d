// The trigger handlers and the hotkey window's logic.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/recording_trigger_device.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/utf8_texts.h"
#include "fakes/virtual_event_loop.h"
#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "triggers/hotkey_manager.h"
#include "triggers/trigger_selection.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

class TriggersTest : public testing::Test {
protected:
    TriggersTest() {
        for (const Text& item : TriggerItems()) {
            combo.Add(item);
        }
    }
    // Feeds (code, state) pairs to the trigger handler; state 2 is Pressed and 1 is Released.
    void Keys(std::vector<std::pair<int, int>> events) {
        for (auto [code, state] : events) {
            triggers.OnKey(code, state);
        }
    }
    // Gives the trigger the hotkey "Go" and selects item 4, the hotkey's item.
    void UseHotkey(TextList codes) {
        triggers.TakeHotkey("Go", codes);
        combo.Select(4);
    }
    std::string& File() { return files.files[kPath]; }

    fakes::MemoryFiles files;
    SettingsFile settings{files, kPath};
    SettingsTexts keys = SettingsTexts::Load();
    fakes::FakeComboBox combo;
    fakes::RecordingTriggerDevice device;
    fakes::ScriptedDialogs dialogs;
    int toggles = 0;
    int hotkeyWindows = 0;
    TriggerSelection triggers{
        settings, keys, combo, device, [this] { ++hotkeyWindows; }, [this] { ++toggles; }};
};

// Only the Released state (1) of the chosen button toggles: item 1 uses code 258, 2 uses 256, 3
// uses 257. Items 0 and 4 ignore mouse buttons.
struct MouseCase {
    int selected;
    int code;
    int state;
    bool toggles;
};

class MouseTriggerTest : public TriggersTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseTriggerTest, TheChosenButtonsReleaseToggles) {
    combo.Select(GetParam().selected);
    triggers.OnMouseButton(GetParam().code, GetParam().state);
    EXPECT_EQ(toggles, GetParam().toggles ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseTriggerTest,
                         testing::Values(MouseCase{1, 258, 1, true}, MouseCase{2, 256, 1, true},
                                         MouseCase{3, 257, 1, true}, MouseCase{1, 258, 2, false},
                                         MouseCase{1, 258, 3, false}, MouseCase{1, 258, 0, false},
                                         MouseCase{1, 256, 1, false}, MouseCase{0, 258, 1, false},
                                         MouseCase{4, 258, 1, false}));

// The toggle fires when the last key of the combination is released after all keys were pressed in
// order. Releasing the remaining key adds nothing, and the match restarts empty.
TEST_F(TriggersTest, HotkeyFiresOnItsKeysInOrderOnce) {
    UseHotkey({"130", "97"});
    Keys({{130, 2}, {97, 2}, {97, 1}});
    EXPECT_EQ(toggles, 1);
    Keys({{130, 1}});  // releasing the other key does nothing more
    EXPECT_EQ(toggles, 1);
    Keys({{130, 2}, {97, 2}, {97, 1}});  // and the next press starts from nothing
    EXPECT_EQ(toggles, 2);
}

// Wrong order, an extra key (98) or a missing key (130) never toggles, and each failed attempt is
// cleared so the next correct sequence still fires.
TEST_F(TriggersTest, HotkeyDoesNotFireInAnotherOrderOrWithAThirdKey) {
    UseHotkey({"130", "97"});
    Keys({{97, 2}, {130, 2}, {130, 1}});
    Keys({{130, 2}, {97, 2}, {98, 2}, {97, 1}});
    Keys({{97, 2}, {97, 1}});
    EXPECT_EQ(toggles, 0);
    Keys({{130, 2}, {97, 2}, {97, 1}});  // what went before is forgotten
    EXPECT_EQ(toggles, 1);
}

struct RestoreCase {
    std::string stored;
    int selected;
};

class RestoreIndexTest : public TriggersTest, public testing::WithParamInterface<RestoreCase> {};

// RestoreAtStart is called directly, without listing scripts. The stored index is still cut to 4
// above the range, kept at -1 for "-5", and 0 when empty.
TEST_P(RestoreIndexTest, SelectsTheStoredTrigger) {
    File() = "[" + keys.hotkeyKey + "]=Go|130|97\r\n[" + keys.triggerKey + "]=" + GetParam().stored;
    triggers.RestoreAtStart();
    EXPECT_EQ(combo.selected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreIndexTest,
                         testing::Values(RestoreCase{"9", 4}, RestoreCase{"-5", -1},
                                         RestoreCase{"", 0}));

// The hotkey window has its own recording device, separate from the trigger's. `closes` counts
// calls of the close callback.
class HotkeyManagerTest : public TriggersTest {
protected:
    HotkeyManagerTest() {
        captureBox.onClick = [this] { manager.OnCaptureBoxClicked(); };
    }
    static Text G(const char* utf8) { return Utf8ToGbk(utf8); }
    std::vector<std::string> Shown() { return Utf8Texts(dialogs.Texts()); }

    fakes::FakeEditBox codesBox;
    fakes::FakeEditBox nameBox;
    fakes::FakeCheckBox captureBox;
    fakes::RecordingTriggerDevice windowDevice;
    int closes = 0;
    HotkeyManager manager{
        settings, keys, {codesBox, nameBox, captureBox}, windowDevice, dialogs, triggers, [this] {
            ++closes;
        }};
};

// Each click initialises the window's device again. Checking polls the keyboard every 50 ms;
// unchecking sets interval 0 and selects nothing.
TEST_F(HotkeyManagerTest, CaptureBoxSwitchesTheWindowsDevice) {
    captureBox.UserClick();
    captureBox.UserClick();
    EXPECT_THAT(windowDevice.calls,
                ElementsAre("Initialise 0", "SetPollInterval 50", "SelectDevices 010",
                            "Initialise 0", "SetPollInterval 0", "SelectDevices 000"));
}

// Presses are collected until the first release, then written to the box as "130|138". A later
// release changes nothing, and each new capture replaces the box, so it ends as "98".
TEST_F(HotkeyManagerTest, CollectsTheCodesUpToTheFirstRelease) {
    manager.OnKey(130, Pressed);
    manager.OnKey(138, Pressed);
    manager.OnKey(138, Released);
    EXPECT_EQ(codesBox.text, "130|138");
    manager.OnKey(130, Released);
    EXPECT_EQ(codesBox.text, "130|138");
    manager.OnKey(97, Pressed);
    manager.OnKey(97, Released);
    manager.OnKey(98, Pressed);
    manager.OnKey(98, Released);
    EXPECT_EQ(codesBox.text, "98");
}

// Storing writes the hotkey line ahead of the existing trigger line, renames item 4, and passes
// the codes to the trigger. Because item 4 is chosen, the keyboard is polled every 5 ms, and the
// window closes once.
TEST_F(HotkeyManagerTest, StoresRenamesAppliesAndCloses) {
    File() = "[" + keys.triggerKey + "]=4";
    combo.Select(4);
    codesBox.text = "130|97";
    nameBox.text = "Go";
    manager.OnStoreClicked();
    EXPECT_EQ(File(), "[" + keys.hotkeyKey + "]=Go|130|97\r\n[" + keys.triggerKey + "]=4");
    EXPECT_EQ(combo.items[4], "Go");
    EXPECT_THAT(triggers.HotkeyCodes(), ElementsAre("130", "97"));
    EXPECT_THAT(device.calls,
                ElementsAre("Initialise 0", "SelectDevices 010", "SetPollInterval 5"));
    EXPECT_EQ(closes, 1);
}

// With the mouse item chosen, storing still renames item 4, but the device stays on the mouse at
// 10 ms, and the stored trigger value reads "1".
TEST_F(HotkeyManagerTest, StoringWhileAMouseTriggerIsChosenKeepsIt) {
    combo.Select(1);
    codesBox.text = "130|97";
    nameBox.text = "Go";
    manager.OnStoreClicked();
    EXPECT_EQ(combo.items[4], "Go");
    EXPECT_THAT(device.calls,
                ElementsAre("Initialise 0", "SelectDevices 100", "SetPollInterval 10"));
    EXPECT_EQ(settings.ReadValue(keys.triggerKey), "1");
}

// All four stores are refused and nothing closes or is stored. Only the bar in the name and the
// reserved name show a message; an empty name or empty code box is refused silently.
TEST_F(HotkeyManagerTest, RefusesBarsTheReservedNameAndEmptyBoxes) {
    codesBox.text = "130|97";
    nameBox.text = "a|b";
    manager.OnStoreClicked();
    nameBox.text = G("自定义热键");
    manager.OnStoreClicked();
    nameBox.text = "";
    manager.OnStoreClicked();
    nameBox.text = "ok";
    codesBox.text = "";
    manager.OnStoreClicked();
    EXPECT_THAT(Shown(), ElementsAre("脚本名称不能包含字符< | >",
                                     "热键名称不能为<自定义热键>,请换一个名称"));
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(files.Exists(kPath) && File().find("Go") != std::string::npos);
    EXPECT_EQ(settings.ReadValue(keys.hotkeyKey), "");
}

}  // namespace
}  // namespace lingxi
