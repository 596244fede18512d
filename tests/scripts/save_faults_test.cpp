// Every change to the stored scripts and the hotkey, with each file call it
// makes failing in turn: the settings file is afterwards byte for byte the
// old one or the new one, no temporary file is left, the name list shows
// what the file holds, and a change that was not stored is said.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/fake_controls.h"
#include "fakes/faulty_files.h"
#include "fakes/memory_files.h"
#include "fakes/recording_trigger_device.h"
#include "fakes/scripted_dialogs.h"
#include "scripts/script_editor.h"
#include "scripts/script_list.h"
#include "scripts/script_record.h"
#include "settings/settings_texts.h"
#include "steps/step_language.h"
#include "triggers/hotkey_manager.h"
#include "triggers/trigger_selection.h"

namespace lingxi {
namespace {

// Every handler in a Library reads and writes this one path, so after a change the memory file
// system must hold exactly one entry.
constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

// One program's worth of library handlers over a faulty file system.
struct Library {
    // failAt is the number of the file call that fails, counted from the change on; the clean run
    // passes 0 and expects the change to be stored.
    explicit Library(int failAt) {
        // Three scripts, a, b and c, and hotkey code 0, in GBK. Each operation below alters some
        // of this, so the stored bytes must end up different from it.
        memory.files[kPath] = G("[脚本内容]=a=1,1=x|b=2,2=y|c=3,3=z\r\n[热键代码]=0\r\n");
        for (const Text& item : TriggerItems()) {
            combo.Add(item);
        }
        combo.Select(0);
        names.onSelectionChanged = [this] { list.OnSelectionChanged(); };
        // Reading at start happens before the counter is reset, so the first load can never be the
        // failing call.
        ReloadAndList(store, names);
        files.calls = 0;  // count from the change on
        files.failAt = failAt;
    }
    static Text G(const char* utf8) { return Utf8ToGbk(utf8); }

    // The test reads memory directly, while every handler goes through files, so only the handlers
    // see the faults.
    fakes::MemoryFiles memory;
    fakes::FaultyFiles files{memory};
    SettingsFile settings{files, kPath};
    SettingsTexts keys = SettingsTexts::Load();
    fakes::FakeListBox names;
    fakes::FakeListBox steps;
    fakes::FakeComboBox templates;
    fakes::FakeComboBox combo;
    fakes::FakeEditBox codes;
    fakes::FakeEditBox name;
    fakes::FakeCheckBox capture;
    fakes::RecordingTriggerDevice device;
    fakes::ScriptedDialogs dialogs;
    LibraryTexts texts = LibraryTexts::Load();
    ScriptStore store{settings, keys.scriptsKey};
    StepLanguage language = StepLanguage::Load();
    // The list gets the step language's ScriptsOf, so its moves, renames and deletes can find the
    // lines that name scripts. The editor's lambda finds none.
    ScriptList list{store, names,
                    steps, dialogs,
                    texts, [this](std::string_view line) { return language.ScriptsOf(line); }};
    ScriptEditor editor{store,
                        names,
                        steps,
                        templates,
                        dialogs,
                        texts,
                        [](std::string_view) { return std::nullopt; }};
    TriggerSelection triggers{settings, keys, combo, device, nullptr, nullptr};
    HotkeyManager hotkeys{settings, keys,   HotkeyControls{codes, name, capture}, device, dialogs,
                          triggers, nullptr};
};

struct Operation {
    const char* what;
    std::function<void(Library&)> run;
};

class SaveFaultsTest : public testing::TestWithParam<Operation> {};

TEST_P(SaveFaultsTest, TheFileIsOldOrNewAndTheListSaysWhich) {
    // A clean run records the bytes before and after and how many file calls the change made. If
    // nothing changed, or no call was made, the loop below would test nothing.
    Library clean(0);
    const std::string before = clean.memory.files[kPath];
    GetParam().run(clean);
    const std::string after = clean.memory.files[kPath];
    const int calls = clean.files.calls;
    ASSERT_NE(before, after) << GetParam().what;
    ASSERT_GT(calls, 0);
    // Each pass is a fresh library whose call number failAt fails, so every call of the change is
    // made to fail once.
    for (int failAt = 1; failAt <= calls; ++failAt) {
        Library library(failAt);
        GetParam().run(library);
        const std::string& file = library.memory.files[kPath];
        EXPECT_TRUE(file == before || file == after) << GetParam().what << ", call " << failAt;
        EXPECT_EQ(library.memory.files.size(), 1u) << "a temporary file was left";
        // The list holds a blank item and then one item per record actually on disk, in the same
        // order, whatever the handler kept in memory.
        TextList onDisk = Split(library.settings.ReadValue(library.keys.scriptsKey), "|");
        ASSERT_EQ(library.names.Count(), static_cast<int>(onDisk.size()) + 1);
        for (std::size_t i = 0; i < onDisk.size(); ++i) {
            EXPECT_EQ(library.names.ItemText(static_cast<int>(i) + 1), ReadRecord(onDisk[i]).name);
        }
        // The failure message must be the last one shown exactly when the file kept its old bytes:
        // a lost change is reported, and a stored one is not.
        bool said =
            !library.dialogs.Texts().empty() && GbkToUtf8(library.dialogs.Texts().back()) ==
                                                    "保存失败,请检查文件是否只读或文件夹是否可写";
        EXPECT_EQ(said, file == before) << GetParam().what << ", call " << failAt;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, SaveFaultsTest,
                         testing::Values(Operation{"save a new script",
                                                   [](Library& l) {
                                                       // A header line and one step; the dialog answers
                                                       // "new" when asked for the name.
                                                       l.steps.items = {"1,1", "q"};
                                                       l.dialogs.textAnswers = {"new"};
                                                       l.editor.Save();
                                                   }},
                                         Operation{"rename",
                                                   [](Library& l) {
                                                       // Item 2 is script b, because item 0 is the blank
                                                       // one.
                                                       l.names.UserSelect(2);
                                                       l.dialogs.textAnswers = {"renamed"};
                                                       l.list.OnDoubleClick();
                                                   }},
                                         Operation{"move",
                                                   [](Library& l) {
                                                       // Moving b up puts it above a, which changes the
                                                       // order of the records.
                                                       l.names.UserSelect(2);
                                                       l.list.MoveUp();
                                                   }},
                                         Operation{"delete",
                                                   [](Library& l) {
                                                       // Item 1 is script a, the first record.
                                                       l.names.UserSelect(1);
                                                       l.list.Delete();
                                                   }},
                                         Operation{"store a hotkey", [](Library& l) {
                                                       // The hotkey codes and a name as the hotkey fields
                                                       // hold them.
                                                       l.codes.text = "130|97";
                                                       l.name.text = "Go";
                                                       l.hotkeys.OnStoreClicked();
                                                   }}));

}  // namespace
}  // namespace lingxi
