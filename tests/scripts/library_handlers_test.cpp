// The handlers of the name list and the step list, on in-memory controls
// and an in-memory settings file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/utf8_texts.h"
#include "scripts/script_editor.h"
#include "scripts/script_list.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

// Path of the settings file inside the in-memory files. Nothing is on disk.
constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

// Wires fake list boxes, a fake combo box, scripted dialogs and an in-memory settings file to a
// ScriptList and a ScriptEditor, as the program's window would.
class LibraryTest : public testing::Test {
protected:
    LibraryTest() {
        // A selection change in the name list goes to the list's handler, so UserSelect shows a
        // script's lines as a real click does.
        names.onSelectionChanged = [this] { list.OnSelectionChanged(); };
        // The template box is filled from the step language, so template 2 is the line the adding
        // test expects.
        for (const Text& item : StepLanguage::Load().Templates()) {
            templates.Add(item);
        }
    }

    // Stores "[s]=" + value and reloads, as a start of the program would.
    void Stored(const std::string& value) {
        files.files[kPath] = "[s]=" + value + "\r\n[k]=0";
        // After the reload the name list holds a blank entry at 0, with the scripts from 1 on.
        ReloadAndList(store, names);
    }
    std::string StoredValue() { return settings.ReadValue("s"); }
    // Sets the step list directly, so no handler runs and the stored scripts are untouched.
    void ShowLines(std::vector<std::string> lines) { steps.items = lines; }
    // The store keeps GBK text, so expected Chinese text is converted before it is stored or
    // compared.
    static Text G(const std::string& utf8) { return Utf8ToGbk(utf8); }
    // Every dialog text, prompts and messages alike, in the order shown, as UTF-8.
    std::vector<std::string> Shown() const { return Utf8Texts(dialogs.Texts()); }

    fakes::MemoryFiles files;
    SettingsFile settings{files, kPath};
    fakes::FakeListBox names;
    fakes::FakeListBox steps;
    fakes::FakeComboBox templates;
    fakes::ScriptedDialogs dialogs;
    LibraryTexts texts = LibraryTexts::Load();
    ScriptStore store{settings, "s"};
    StepLanguage language = StepLanguage::Load();
    // Members are built in declaration order, so the files, settings, controls, texts, store and
    // language above exist before the list and editor that take them. The callback reports the
    // scripts a line refers to, which the list uses to find references.
    ScriptList list{store, names,
                    steps, dialogs,
                    texts, [this](std::string_view line) { return language.ScriptsOf(line); }};
    // Refuses the lines that the step language refuses as they are added.
    ScriptEditor editor{store,
                        names,
                        steps,
                        templates,
                        dialogs,
                        texts,
                        [this](std::string_view line) -> std::optional<Text> {
                            // The refusal text is the literal "refused", which the refusal tests
                            // expect as the message shown.
                            return language.RefusedWhenAdded(line) ? std::optional<Text>("refused")
                                                                   : std::nullopt;
                        }};
};

// Lines are split at "=". No line is selected afterwards, and the blank entry at 0 shows no lines.
TEST_F(LibraryTest, SelectingANameShowsItsLines) {
    Stored("a=1,1=x=y|b=2,2");
    names.UserSelect(1);
    EXPECT_THAT(steps.items, ElementsAre("1,1", "x", "y"));
    EXPECT_EQ(steps.selected, -1);
    names.UserSelect(0);
    EXPECT_THAT(steps.items, IsEmpty());
}

// The rename stores the lines as shown, unsaved edit included. The input box starts with the old
// name.
TEST_F(LibraryTest, RenameStoresTheShownLinesUnderTheNewName) {
    Stored("a=1,1=x|b=2,2");
    names.UserSelect(1);
    steps.items.push_back("edited");
    dialogs.textAnswers = {"c"};
    list.OnDoubleClick();
    EXPECT_EQ(dialogs.shown[0].initial, "a");
    EXPECT_EQ(StoredValue(), "c=1,1=x=edited|b=2,2");
    EXPECT_EQ(names.selected, 1);
    EXPECT_THAT(names.items, ElementsAre("", "c", "b"));
}

// The blank entry and no selection both get the choose-a-script message. A cancelled answer and an
// empty answer store nothing.
TEST_F(LibraryTest, RenameNeedsAScriptAndAnAnswer) {
    Stored("a=1,1");
    names.selected = 0;
    list.OnDoubleClick();
    names.selected = -1;
    list.OnDoubleClick();
    EXPECT_THAT(Shown(), ElementsAre("请选择要修改的脚本名称", "请选择要修改的脚本名称"));
    names.selected = 1;
    dialogs.textAnswers = {std::nullopt, ""};
    list.OnDoubleClick();
    list.OnDoubleClick();
    EXPECT_EQ(StoredValue(), "a=1,1");
}

// Two names are refused for their separators. The rename to "fine" and the save are refused for
// the "=" in a shown line: three boxes, four refusals, and the save asks nothing first.
TEST_F(LibraryTest, NamesAndLinesWithSeparatorsAreRefused) {
    Stored("a=1,1=x");
    names.UserSelect(1);
    for (const char* name : {"x|y", "x=y"}) {
        dialogs.textAnswers = {name};
        list.OnDoubleClick();
    }
    steps.items.push_back("typed a=b");
    dialogs.textAnswers = {"fine"};
    list.OnDoubleClick();
    editor.Save();
    EXPECT_EQ(StoredValue(), "a=1,1=x");
    EXPECT_EQ(Shown().size(), 7u);  // three input boxes, four refusals
    EXPECT_THAT(dialogs.Texts(), testing::Contains(texts.separatorInText).Times(4));
}

// selected counts the blank entry at 0, so 1 is the first script.
struct MoveCase {
    int selected;
    bool up;
    std::string storedAfter;
    int selectedAfter;
};

class MoveScriptTest : public LibraryTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveScriptTest, SwapsWithTheNeighbourOrDoesNothingAtTheEnds) {
    Stored("a=1|b=2|c=3");
    names.UserSelect(GetParam().selected);
    GetParam().up ? list.MoveUp() : list.MoveDown();
    EXPECT_EQ(StoredValue(), GetParam().storedAfter);
    EXPECT_EQ(names.selected, GetParam().selectedAfter);
}

// Moving 2 up swaps it with 1, and moving 2 down swaps it with 3. Up from 1, down from 3, and
// either way from the blank entry change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveScriptTest,
    testing::Values(MoveCase{2, true, "b=2|a=1|c=3", 1}, MoveCase{1, true, "a=1|b=2|c=3", 1},
                    MoveCase{0, true, "a=1|b=2|c=3", 0}, MoveCase{2, false, "a=1|c=3|b=2", 3},
                    MoveCase{3, false, "a=1|b=2|c=3", 3}, MoveCase{0, false, "a=1|b=2|c=3", 0}));

// After the move the selection follows b to place 1, and the step list still shows b's lines.
TEST_F(LibraryTest, MovedScriptKeepsShowingItsLines) {
    Stored("a=1,1=x|b=2,2=y");
    names.UserSelect(2);
    list.MoveUp();
    EXPECT_THAT(steps.items, ElementsAre("2,2", "y"));
    EXPECT_THAT(names.items, ElementsAre("", "b", "a"));
}

// Deleting the last script removes the whole [s] line, leaving only "[k]=0" and the blank entry.
TEST_F(LibraryTest, DeleteEmptiesTheStepsAndLeavesNoSelection) {
    Stored("a=1,1=x|b=2,2");
    names.UserSelect(1);
    list.Delete();
    EXPECT_EQ(StoredValue(), "b=2,2");
    EXPECT_THAT(steps.items, IsEmpty());
    EXPECT_EQ(names.selected, -1);
    names.UserSelect(1);
    list.Delete();
    EXPECT_EQ(files.files[kPath], "[k]=0");
    EXPECT_THAT(names.items, ElementsAre(""));
}

// A delete, a move or a rename that would change which script another
// script's continue step means asks first, naming the scripts whose lines
// do; No leaves every script as it was, Yes makes the change.
enum class ListEdit { Delete, MoveUp, MoveDown, Rename };

// 巡逻 continues with 登录 by its place, 收尾 by its name.
constexpr char kContinuingScripts[] =
    "登录=1,1=x|巡逻=1,1=继续执行脚本,1|收尾=1,1=找到颜色时继续,1,1,FFFFFF,登录";
// 收尾's wait hands over to 巡逻 by its place when its limit passes, 登录's
// by its name.
constexpr char kWaitingScripts[] =
    "登录=1,1=等待上限,1500,巡逻|巡逻=1,1=x|收尾=1,1=等待上限,1500,2";

// One list edit on a script that others refer to. The question and the stored value after Yes are
// UTF-8. scripts is GBK-converted before it is stored.
struct ReferenceEditCase {
    const char* what;
    int selected;
    ListEdit edit;
    std::string question;  // UTF-8
    std::string storedAfterYes;
    const char* scripts = kContinuingScripts;
};

class ReferenceEditTest : public LibraryTest,
                          public testing::WithParamInterface<ReferenceEditCase> {
protected:
    // The selected script's own lines are shown, so a rename stores them unchanged. Both dialog
    // answers are set before the edit, whichever one it asks.
    void Edit(bool yes) {
        Stored(G(GetParam().scripts));
        names.UserSelect(GetParam().selected);
        ShowLines(store.At(GetParam().selected).lines);
        dialogs.yesNoAnswers = {yes};
        dialogs.textAnswers = {G("入口")};
        switch (GetParam().edit) {
            case ListEdit::Delete:
                return list.Delete();
            case ListEdit::MoveUp:
                return list.MoveUp();
            case ListEdit::MoveDown:
                return list.MoveDown();
            case ListEdit::Rename:
                return list.OnDoubleClick();
        }
    }
};

// With No, the stored value matches the one stored before, byte for byte.
TEST_P(ReferenceEditTest, NoLeavesEveryScriptAsItWas) {
    Edit(false);
    EXPECT_THAT(Shown(), testing::Contains(GetParam().question));
    EXPECT_EQ(StoredValue(), G(GetParam().scripts));
}

// With Yes, only the edit itself happens: the other scripts' lines keep their references as typed.
TEST_P(ReferenceEditTest, YesMakesTheChange) {
    Edit(true);
    EXPECT_THAT(Shown(), testing::Contains(GetParam().question));
    EXPECT_EQ(GbkToUtf8(StoredValue()), GetParam().storedAfterYes);
}

// Deleting 登录 (place 1) makes 巡逻's "1" mean 巡逻 and leaves 收尾's name pointing at nothing. Moving
// either of the first two scripts changes only place references. A rename lists only name
// references. In the wait-limit set, deleting or moving 巡逻 from place 2 turns 收尾's "2" into 收尾
// itself.
INSTANTIATE_TEST_SUITE_P(
    Edits, ReferenceEditTest,
    testing::Values(
        ReferenceEditCase{"Delete", 1, ListEdit::Delete,
                          "删除这个脚本后,下列脚本中继续执行的命令将找不到要继续的脚本,"
                          "或改为继续执行另一个脚本:\r\n    巡逻\r\n    收尾\r\n是否继续?",
                          "巡逻=1,1=继续执行脚本,1|收尾=1,1=找到颜色时继续,1,1,FFFFFF,登录"},
        ReferenceEditCase{"MoveUp", 2, ListEdit::MoveUp,
                          "移动这个脚本后,下列脚本中继续执行的命令将改为继续执行另一个脚本:"
                          "\r\n    巡逻\r\n是否继续?",
                          "巡逻=1,1=继续执行脚本,1|登录=1,1=x|收尾=1,1=找到颜色时继续,1,1,"
                          "FFFFFF,登录"},
        ReferenceEditCase{"MoveDown", 1, ListEdit::MoveDown,
                          "移动这个脚本后,下列脚本中继续执行的命令将改为继续执行另一个脚本:"
                          "\r\n    巡逻\r\n是否继续?",
                          "巡逻=1,1=继续执行脚本,1|登录=1,1=x|收尾=1,1=找到颜色时继续,1,1,"
                          "FFFFFF,登录"},
        ReferenceEditCase{"Rename", 1, ListEdit::Rename,
                          "改名后,下列脚本中按名称继续执行的命令将找不到这个脚本,"
                          "或改为继续执行另一个脚本:\r\n    收尾\r\n是否继续?",
                          "入口=1,1=x|巡逻=1,1=继续执行脚本,1|收尾=1,1=找到颜色时继续,1,1,"
                          "FFFFFF,登录"},
        ReferenceEditCase{"WaitLimitDelete", 2, ListEdit::Delete,
                          "删除这个脚本后,下列脚本中继续执行的命令将找不到要继续的脚本,"
                          "或改为继续执行另一个脚本:\r\n    登录\r\n    收尾\r\n是否继续?",
                          "登录=1,1=等待上限,1500,巡逻|收尾=1,1=等待上限,1500,2", kWaitingScripts},
        ReferenceEditCase{"WaitLimitMoveDown", 2, ListEdit::MoveDown,
                          "移动这个脚本后,下列脚本中继续执行的命令将改为继续执行另一个脚本:"
                          "\r\n    收尾\r\n是否继续?",
                          "登录=1,1=等待上限,1500,巡逻|收尾=1,1=等待上限,1500,2|巡逻=1,1=x",
                          kWaitingScripts},
        ReferenceEditCase{"WaitLimitRename", 2, ListEdit::Rename,
                          "改名后,下列脚本中按名称继续执行的命令将找不到这个脚本,"
                          "或改为继续执行另一个脚本:\r\n    登录\r\n是否继续?",
                          "登录=1,1=等待上限,1500,巡逻|入口=1,1=x|收尾=1,1=等待上限,1500,2",
                          kWaitingScripts}),
    [](const testing::TestParamInfo<ReferenceEditCase>& info) { return info.param.what; });

// Where nothing refers to what changes, nothing more is asked.
TEST_F(LibraryTest, AnEditThatChangesNoReferenceAsksNothing) {
    // 巡逻 refers by name and 收尾 to place 9, where no script is. Neither meaning changes when 巡逻
    // moves down or when 收尾, now at 2, is deleted.
    Stored(G("登录=1,1=x|巡逻=1,1=继续执行脚本,登录|收尾=1,1=继续执行脚本,9"));
    names.UserSelect(2);
    list.MoveDown();  // 巡逻 by name, 收尾 to no script before and after
    names.UserSelect(2);
    list.Delete();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(GbkToUtf8(StoredValue()), "登录=1,1=x|巡逻=1,1=继续执行脚本,登录");
}

// After each add the last row is selected. Here that is 4, the template appended first, not the
// typed line inserted at 2. Empty text adds nothing.
TEST_F(LibraryTest, AddingPutsTheLineAfterTheSelectionAndSelectsTheLast) {
    ShowLines({"1,1", "a", "b"});
    templates.UserSelect(2);
    editor.AddLine();  // nothing selected: appended
    steps.selected = 1;
    templates.SetText("typed");
    editor.AddLine();
    EXPECT_THAT(steps.items, ElementsAre("1,1", "a", "typed", "b", G("鼠标左键单击")));
    EXPECT_EQ(steps.selected, 4);
    templates.SetText("");
    editor.AddLine();
    EXPECT_EQ(steps.items.size(), 5u);
}

// With no line selected no box opens. An empty answer leaves the line as it was, and the box
// starts with the line's text.
TEST_F(LibraryTest, EditingReplacesTheLineAndKeepsTheSelection) {
    ShowLines({"1,1", "a"});
    editor.EditLine();  // nothing selected
    steps.selected = 1;
    dialogs.textAnswers = {"b", ""};
    editor.EditLine();
    editor.EditLine();
    EXPECT_THAT(steps.items, ElementsAre("1,1", "b"));
    EXPECT_EQ(steps.selected, 1);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].initial, "a");
}

// What the settings file cannot hold is refused as it is typed, with a
// message, wherever a line or a name is typed: nothing of it is stored.
TEST_F(LibraryTest, TypedTextWithoutAGbkFormIsRefused) {
    // Each text holds a character with no GBK form. The add refuses without a box. The line edit,
    // the rename and the save of a new script each show their box and then the refusal.
    Stored("a=1,1=x");
    names.UserSelect(1);
    templates.UserType(u"激活窗口,\u2615");
    editor.AddLine();
    steps.selected = 1;
    dialogs.textAnswers = {u"激活窗口,\u2615", u"\U0001F642"};
    editor.EditLine();
    list.OnDoubleClick();
    names.UserSelect(0);
    ShowLines({"1,1", "x"});
    dialogs.textAnswers = {u"脚本\u2615"};
    editor.Save();
    const std::string refusal = GbkToUtf8(texts.notGbk);
    EXPECT_THAT(Shown(), ElementsAre(refusal, "请输入新的脚本命令:", refusal,
                                     "请输入新的脚本名:", refusal, "请输入脚本名称:", refusal));
    EXPECT_THAT(steps.items, ElementsAre("1,1", "x"));
    EXPECT_EQ(StoredValue(), "a=1,1=x");
}

// The entry between the two refusals is the edit box's prompt. A plain wildcard name passes the
// same check and is added.
TEST_F(LibraryTest, LinesRefusedAsTheyAreAddedAreNeitherAddedNorEdited) {
    ShowLines({"1,1", "a"});
    templates.SetText(G("找图单击,0,0,0,0,..\\灵犀快守.ini"));
    editor.AddLine();
    steps.selected = 1;
    dialogs.textAnswers = {G("图片相同时,0,0,0,0,con.bmp")};
    editor.EditLine();
    EXPECT_THAT(Shown(), ElementsAre("refused", testing::_, "refused"));
    EXPECT_THAT(steps.items, ElementsAre("1,1", "a"));
    templates.SetText(G("找图单击,0,0,0,0,*.bmp"));
    editor.AddLine();
    EXPECT_THAT(steps.items, ElementsAre("1,1", "a", G("找图单击,0,0,0,0,*.bmp")));
}

// The header line moves like any other line: up from row 0 and down from the last row do nothing,
// and the selection follows each swap.
TEST_F(LibraryTest, LineMovesStopAtTheEndsAndTheHeaderCanMoveDown) {
    ShowLines({"1,1", "a", "b"});
    steps.selected = 0;
    editor.MoveLineUp();
    editor.MoveLineDown();
    EXPECT_THAT(steps.items, ElementsAre("a", "1,1", "b"));
    EXPECT_EQ(steps.selected, 1);
    steps.selected = 2;
    editor.MoveLineDown();
    EXPECT_THAT(steps.items, ElementsAre("a", "1,1", "b"));
    editor.MoveLineUp();
    EXPECT_THAT(steps.items, ElementsAre("a", "b", "1,1"));
}

// Row 1 is deleted with no selection left, so "c" goes to the end rather than after a row.
TEST_F(LibraryTest, DeletingALineLeavesNoSelectionSoTheNextAddAppends) {
    ShowLines({"1,1", "a", "b"});
    steps.selected = 1;
    editor.DeleteLine();
    EXPECT_EQ(steps.selected, -1);
    templates.SetText("c");
    editor.AddLine();
    EXPECT_THAT(steps.items, ElementsAre("1,1", "b", "c"));
}

// A one-line list is refused with the message, and the script stays as stored.
TEST_F(LibraryTest, SaveNeedsTwoLines) {
    Stored("a=1,1=x");
    ShowLines({"1,1"});
    editor.Save();
    EXPECT_THAT(Shown(), ElementsAre("脚本内容不能少于2条,请检查..."));
    EXPECT_EQ(StoredValue(), "a=1,1=x");
}

// With the blank entry selected, Save asks for a name, adds the script at the end, selects it and
// shows its lines.
TEST_F(LibraryTest, SaveWithoutASelectedScriptStoresANewOne) {
    Stored("a=1,1=x");
    names.UserSelect(0);
    ShowLines({"2,2", "y"});
    dialogs.textAnswers = {"new"};
    editor.Save();
    EXPECT_THAT(Shown(), ElementsAre("请输入脚本名称:"));
    EXPECT_EQ(StoredValue(), "a=1,1=x|new=2,2=y");
    EXPECT_EQ(names.selected, 2);
    EXPECT_THAT(steps.items, ElementsAre("2,2", "y"));
}

// The question names the selected script. Yes rewrites that script in place and keeps the
// selection.
TEST_F(LibraryTest, SaveYesUpdatesTheSelectedScript) {
    Stored("a=1,1=x|b=2,2");
    names.UserSelect(1);
    steps.items[1] = "z";
    dialogs.yesNoAnswers = {true};
    editor.Save();
    EXPECT_THAT(Shown(), ElementsAre("是否更新脚本:a"));
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(StoredValue(), "a=1,1=z|b=2,2");
    EXPECT_EQ(names.selected, 1);
}

// No on the first save keeps a and stores the lines again as "copy", which is then selected. On
// the second save, No and then Cancel store nothing.
TEST_F(LibraryTest, SaveNoAsksForANewNameAndKeepsTheFirst) {
    Stored("a=1,1=x");
    names.UserSelect(1);
    dialogs.yesNoAnswers = {false, false};
    dialogs.textAnswers = {"copy", std::nullopt};
    editor.Save();
    EXPECT_EQ(StoredValue(), "a=1,1=x|copy=1,1=x");
    EXPECT_EQ(names.selected, 2);
    editor.Save();  // No, then Cancel: nothing
    EXPECT_EQ(StoredValue(), "a=1,1=x|copy=1,1=x");
    EXPECT_EQ(GbkToUtf8(dialogs.shown[1].text), "请输入新的脚本名称:");
}

// A file holding only the [k] line gets the [s] line above it. The trailing line break of the
// original file is not kept.
TEST_F(LibraryTest, FirstSaveInAFreshFolderGoesAboveTheTriggerLine) {
    files.files[kPath] = "[k]=0\r\n";
    ReloadAndList(store, names);  // as the start does
    ShowLines({"-1,1000", "x"});
    dialogs.textAnswers = {"demo"};
    editor.Save();
    EXPECT_EQ(files.files[kPath], "[s]=demo=-1,1000=x\r\n[k]=0");
    EXPECT_THAT(names.items, ElementsAre("", "demo"));
    EXPECT_EQ(names.selected, 1);
}

// The whole script in one box: every line checked as a run would read it.
class WholeScriptTest : public LibraryTest {
protected:
    // Each test starts with a header line and one step shown.
    WholeScriptTest() { ShowLines({"1,100", G("鼠标左键单击")}); }
    std::vector<std::string> Lines() const { return Utf8Texts(steps.items); }

    // A second editor whose whole-script check reads row 0 as a header and every other row as a
    // step. Its add check refuses nothing.
    ScriptEditor whole{store,
                       names,
                       steps,
                       templates,
                       dialogs,
                       texts,
                       [](std::string_view) { return std::nullopt; },
                       [this](int row, std::string_view line) -> std::optional<Text> {
                           const bool refused =
                               row == 0 ? StepLanguage::ParseHeader(line).fault.has_value()
                                        : language.ParseStep(line).fault.has_value();
                           return refused ? std::optional<Text>("refused") : std::nullopt;
                       }};
};

// Both \r\n and \n end lines, and blank lines are dropped. The box opens on the shown lines joined
// by \r\n. No file is written, since nothing is saved.
TEST_F(WholeScriptTest, OkReplacesTheLinesBlankOnesLeftOutAndNothingIsSaved) {
    dialogs.linesAnswers = {u"2,500\r\n\r\n鼠标移到,1,2\n延迟,10\r\n\r\n"};
    whole.EditWhole();
    EXPECT_THAT(dialogs.linesShown, ElementsAre(u"1,100\r\n鼠标左键单击\r\n"));
    EXPECT_THAT(Lines(), ElementsAre("2,500", "鼠标移到,1,2", "延迟,10"));
    EXPECT_EQ(files.files.count(kPath), 0u);
}

// Cancel leaves the lines as shown. The whole-script prompt is the only text shown.
TEST_F(WholeScriptTest, CancelChangesNothing) {
    dialogs.linesAnswers = {std::nullopt};
    whole.EditWhole();
    EXPECT_THAT(Lines(), ElementsAre("1,100", "鼠标左键单击"));
    EXPECT_THAT(Shown(), ElementsAre(GbkToUtf8(texts.editWholePrompt)));
}

// A bad line is said with its number among the lines that count, and the
// box opens again on the text as typed; the lines change only once every
// line passes.
TEST_F(WholeScriptTest, ABadLineIsSaidWithItsNumberAndTheTextIsKept) {
    // Blank lines are not counted: "不是命令" is the fourth typed line but the third that counts.
    struct Case {
        std::u16string typed;
        std::string said;
    };
    const Case cases[] = {
        {u"1,100\r\n\r\n鼠标左键单击\r\n不是命令", "第3行:refused"},
        {u"头,100\r\n鼠标左键单击", "第1行:refused"},
        {u"1,100\r\n键盘按键,a|b", "第2行:" + GbkToUtf8(texts.separatorInText)},
        {u"1,100\r\n键盘按键,x=1", "第2行:" + GbkToUtf8(texts.separatorInText)},
        {u"1,100\r\n键盘按键,\uD55C", "第2行:" + GbkToUtf8(texts.notGbk)},
    };
    for (const Case& c : cases) {
        // Dialog records are cleared so each case sees only its own message and boxes.
        dialogs.shown.clear();
        dialogs.linesShown.clear();
        // The second answer is valid, so the box opens twice and the lines take the second text.
        dialogs.linesAnswers = {c.typed, u"3,100\r\n延迟,1"};
        whole.EditWhole();
        EXPECT_THAT(Utf8Texts(dialogs.MessageTexts()), ElementsAre(c.said));
        ASSERT_EQ(dialogs.linesShown.size(), 2u);
        EXPECT_EQ(dialogs.linesShown[1], c.typed);
        EXPECT_THAT(Lines(), ElementsAre("3,100", "延迟,1"));
        // Puts back the starting lines before the next case.
        ShowLines({"1,100", G("鼠标左键单击")});
    }
}

}  // namespace
}  // namespace lingxi
