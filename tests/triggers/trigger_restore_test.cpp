/*
 * Tests the start-up path of the trigger choice: the settings file lives in an in-memory file set,
 * the script list is reloaded first, and then TriggerSelection restores the stored trigger.
 * Restoring reads the stored index and any stored hotkey, selects the combo item, writes the index
 * back, and configures a recording device whose calls are checked as strings. The combo is filled
 * with TriggerItems before each test, so item indexes match the program's list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "fakes/recording_trigger_device.h"
#include "scripts/script_list.h"
#include "settings/settings_texts.h"
#include "triggers/trigger_selection.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

class TriggerRestoreTest : public testing::Test {
protected:
    TriggerRestoreTest() {
        for (const Text& item : TriggerItems()) {
            combo.Add(item);
        }
    }

    std::string& File() { return files.files[kPath]; }
    // Builds the "[key]=value" line used by the settings file. Expectations join such lines with
    // "\r\n".
    Text TriggerLine(const std::string& value) { return "[" + keys.triggerKey + "]=" + value; }
    // What the program does with the file when its window opens: the
    // scripts listed first, then the trigger restored.
    void Start() {
        ReloadAndList(store, names);
        triggers.RestoreAtStart();
    }

    // Members are built in declaration order, so files, keys, combo and device exist before
    // settings, store and triggers take references to them.
    fakes::MemoryFiles files;
    SettingsFile settings{files, kPath};
    SettingsTexts keys = SettingsTexts::Load();
    fakes::FakeListBox names;
    fakes::FakeComboBox combo;
    fakes::RecordingTriggerDevice device;
    int hotkeyWindowsOpened = 0;
    ScriptStore store{settings, keys.scriptsKey};
    int toggles = 0;
    TriggerSelection triggers{
        settings, keys, combo, device, [this] { ++hotkeyWindowsOpened; }, [this] { ++toggles; }};
};

// With no stored value the first item is chosen and "0" is written with a line ending. The device
// gets interval 0 and no devices, and is not initialised.
TEST_F(TriggerRestoreTest, FirstStartInAnEmptyFolder) {
    Start();
    EXPECT_TRUE(names.items.empty());  // no file when the list was loaded
    EXPECT_EQ(combo.selected, 0);
    EXPECT_EQ(File(), TriggerLine("0") + "\r\n");
    EXPECT_THAT(device.calls, ElementsAre("SetPollInterval 0", "SelectDevices 000"));
}

struct StoredIndexCase {
    std::string stored;
    int selected;
    std::string storedAfter;
};

class StoredTriggerTest : public TriggerRestoreTest,
                          public testing::WithParamInterface<StoredIndexCase> {};

// The stored hotkey line is written before the trigger line, and the test checks that restoring
// keeps it unchanged.
TEST_P(StoredTriggerTest, SelectsAndStoresTheIndex) {
    File() = "[" + keys.hotkeyKey + "]=Go|130|97\r\n" + TriggerLine(GetParam().stored);
    Start();
    EXPECT_EQ(combo.selected, GetParam().selected);
    EXPECT_EQ(File(),
              "[" + keys.hotkeyKey + "]=Go|130|97\r\n" + TriggerLine(GetParam().storedAfter));
}

// Empty or non-numeric values fall back to 0 and are rewritten. "9" is cut to 4, the last of the
// five items. "-5" selects -1 and is left as stored.
INSTANTIATE_TEST_SUITE_P(Cases, StoredTriggerTest,
                         testing::Values(StoredIndexCase{"", 0, "0"},
                                         StoredIndexCase{"abc", 0, "0"},
                                         StoredIndexCase{"2", 2, "2"}, StoredIndexCase{"9", 4, "4"},
                                         StoredIndexCase{"-5", -1, "-5"}));

// "Go|130|97" renames item 4 to "Go" and hands codes 130 and 97 to the trigger. The keyboard alone
// is polled at interval 5.
TEST_F(TriggerRestoreTest, StoredHotkeyNamesTheFifthItemAndIsApplied) {
    File() = "[" + keys.hotkeyKey + "]=Go|130|97\r\n" + TriggerLine("4");
    Start();
    EXPECT_EQ(combo.items[4], "Go");
    EXPECT_THAT(triggers.HotkeyCodes(), ElementsAre("130", "97"));
    EXPECT_THAT(device.calls,
                ElementsAre("Initialise 0", "SelectDevices 010", "SetPollInterval 5"));
    EXPECT_EQ(hotkeyWindowsOpened, 0);
}

// Index 1 is a mouse trigger: mouse only, polled every 10 ms.
TEST_F(TriggerRestoreTest, MouseTriggerPollsTheMouse) {
    File() = TriggerLine("1");
    Start();
    EXPECT_THAT(device.calls,
                ElementsAre("Initialise 0", "SelectDevices 100", "SetPollInterval 10"));
}

// A hotkey index with no stored hotkey opens the hotkey window instead. The device is left
// untouched and the file is not rewritten.
TEST_F(TriggerRestoreTest, IndexFourWithoutHotkeyOpensTheHotkeyWindow) {
    File() = TriggerLine("4");
    Start();
    EXPECT_EQ(hotkeyWindowsOpened, 1);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(File(), TriggerLine("4"));
}

}  // namespace
}  // namespace lingxi
