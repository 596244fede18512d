/*
 * These tests check that single step lines are accepted or refused, and what each sends to the
 * recording desktop. Every StepTest case shows a header row and the step at row 1, then turns the
 * run on in SetUp, so the step has already run when ChecksAndActs compares the desktop calls. An
 * empty message means the run goes on; any other message must be the only one shown, and the run
 * must stop with the failing row selected. The fixture tests at the end trace timing and random
 * points through the virtual loop.
 */
#include "fakes/case_printer.h"
#include "runner_fixture.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using namespace messages;

using testing::ElementsAre;
using testing::IsEmpty;

const char kNoFile[] = "文件不存在,请检查路径...";

struct StepCase {
    std::string line;
    std::string message;  // empty: accepted
    std::vector<std::string> calls;
};

class StepTest : public RunnerFixture, public testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override {
        // The cursor at (7,8) is where the right click reads it and moves it back to, and app.exe
        // must exist for the launch to pass.
        desktop.cursor = {7, 8};
        files.files[u"C:\\Tools\\app.exe"] = "";
        Show({"-1,1000", GetParam().line});
        runner.ToggleRun();
    }
};

TEST_P(StepTest, ChecksAndActs) {
    const StepCase& c = GetParam();
    EXPECT_EQ(desktop.calls, c.calls);
    // An accepted step leaves the run going with its box ticked.
    if (c.message.empty()) {
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_TRUE(Running());
        EXPECT_TRUE(runBox.checked);
    } else {
        EXPECT_THAT(Messages(), ElementsAre(c.message));
        EXPECT_EQ(Title(), "脚本命令或脚本参数错误,请检查...");
        EXPECT_FALSE(Running());
        EXPECT_FALSE(runBox.checked);
        // After a failure the step list can be edited again.
        EXPECT_TRUE(steps.enabled);
        EXPECT_EQ(steps.selected, 1);  // the failing row stays selected
    }
}

// The call list for a step that must touch nothing.
const std::vector<std::string> kNone;

// Moves are accepted from 0 to 1280 and from 0 to 1024, both ends included, and -1, 1281 and 1025
// are refused. Extra fields are ignored for a move or a click but refused for a region click, as
// are a region of zero width or height and one with a missing field.
INSTANTIATE_TEST_SUITE_P(
    Mouse, StepTest,
    testing::Values(
        StepCase{"鼠标移到,0,0", "", {"SetCursorPos 0 0"}},
        StepCase{"鼠标移到,1280,1024,9", "", {"SetCursorPos 1280 1024"}},
        StepCase{"鼠标移到,-1,0", kDefault, kNone}, StepCase{"鼠标移到,1281,0", kDefault, kNone},
        StepCase{"鼠标移到,0,1025", kDefault, kNone}, StepCase{"鼠标移到,100", kDefault, kNone},
        StepCase{"鼠标左键单击,x", "", {"MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}},
        StepCase{"鼠标右键单击",
                 "",
                 {"GetCursorPos", "SetCursorPos 7 8", "MouseEvent 0x18 7 8", "SetCursorPos 7 8"}},
        StepCase{"鼠标左键区域单击,10,10,10,20", kRegion, kNone},
        StepCase{"鼠标右键区域单击,10,20,20,20", kRegion, kNone},
        StepCase{"鼠标左键区域单击,10,10,20,20,1", kRegion, kNone},
        StepCase{"鼠标左键区域单击,10,10,20", kRegion, kNone}));

// Special key codes 8 and 137 pass while 7 and 138 fail. An empty key text or an unknown braced
// key sends nothing and is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, StepTest,
    testing::Values(StepCase{"键盘按键,a,b", "", {"SendInput 2"}}, StepCase{"键盘按键,", "", kNone},
                    StepCase{"键盘按键,a+b^c%d~e", "", {"SendInput 26"}},
                    StepCase{"组合键,^c", "", {"SendInput 4"}},
                    StepCase{"组合键,{NOSUCHKEY}", "", kNone},
                    StepCase{"键盘特殊按键,13", "", {"KeybdEvent 13 down", "KeybdEvent 13 up"}},
                    StepCase{"键盘特殊按键,8", "", {"KeybdEvent 8 down", "KeybdEvent 8 up"}},
                    StepCase{"键盘特殊按键,137", "", {"KeybdEvent 137 down", "KeybdEvent 137 up"}},
                    StepCase{"键盘特殊按键,7", kDefault, kNone},
                    StepCase{"键盘特殊按键,138", kDefault, kNone},
                    StepCase{"键盘特殊按键,", kDefault, kNone},
                    StepCase{"全选",
                             "",
                             {"KeybdEvent 17 down", "KeybdEvent 65 down", "KeybdEvent 17 up",
                              "KeybdEvent 65 up"}},
                    StepCase{"删除", "", {"KeybdEvent 46 down", "KeybdEvent 46 up"}},
                    StepCase{"显示桌面",
                             "",
                             {"KeybdEvent 91 down", "KeybdEvent 77 down", "KeybdEvent 91 up",
                              "KeybdEvent 77 up"}},
                    StepCase{"粘贴,abc",
                             "",
                             {"OpenClipboard", "EmptyClipboard", "SetClipboardText abc",
                              "CloseClipboard", "KeybdEvent 17 down", "KeybdEvent 86 down",
                              "KeybdEvent 17 up", "KeybdEvent 86 up"}},
                    StepCase{"粘贴,", kDefault, kNone}, StepCase{"粘贴,,x", kDefault, kNone}));

// A delay must be present and above 0. The launch runs in the program's own folder, and a missing
// file is refused for 启动程序 but quietly accepted for 启动征途. A trailing space, full-width commas or a
// leading comma make the keyword unknown.
INSTANTIATE_TEST_SUITE_P(
    Other, StepTest,
    testing::Values(StepCase{"延迟,0", kDefault, kNone}, StepCase{"延迟", kDefault, kNone},
                    StepCase{"延迟,-5", kDefault, kNone},
                    StepCase{"启动程序,C:\\Tools\\app.exe",
                             "",
                             {"ShellExecute C:\\Tools\\app.exe in [C:\\Tools\\]"}},
                    StepCase{"启动程序,C:\\none.exe", kNoFile, kNone},
                    StepCase{"启动程序,a,b", kCount, kNone}, StepCase{"启动程序", kCount, kNone},
                    StepCase{"启动征途,C:\\none.exe", "", kNone},
                    StepCase{"启动征途,x,y", kCount, kNone},
                    StepCase{"鼠标左键单击 ", kUnknown, kNone},
                    StepCase{"鼠标移到，1，1", kUnknown, kNone}, StepCase{"mouse", kUnknown, kNone},
                    StepCase{",鼠标左键单击", kUnknown, kNone}));

// An empty row and no selected row (-1) both give the default error, and ExecuteCurrentStep runs
// the current row without a toggle.
TEST_F(RunnerFixture, EmptyOrMissingRowGivesTheDefaultError) {
    Show({"-1,1000", ""});
    runner.ToggleRun();
    EXPECT_THAT(Messages(), ElementsAre(kDefault));
    steps.Select(-1);
    runner.ExecuteCurrentStep();
    EXPECT_THAT(Messages(), ElementsAre(kDefault, kDefault));
}

// The delay stretches only the next tick: the moves fall at 2000 and then 300 ms later, at 2300.
TEST_F(RunnerFixture, DelayStepChangesTheTimeToTheNextTickOnly) {
    Show({"-1,300", "延迟,2000", "鼠标移到,1,1", "鼠标移到,2,2"});
    runner.ToggleRun();
    EXPECT_EQ(runTimer.Period(), 2000);
    loop.RunUntil(2300);
    EXPECT_THAT(Timed("SetCursorPos"),
                ElementsAre("SetCursorPos 1 1 @2000", "SetCursorPos 2 2 @2300"));
}

TEST_F(RunnerFixture, RegionClickLandsOnTheDrawnPoint) {
    Show({"-1,1000", "鼠标左键区域单击,10,10,20,20"});
    // A fresh generator draws the same numbers as the runner's, x first and then y, so the
    // expected point can be worked out in advance.
    RandomGenerator expected;
    int x = expected.InRange(10, 20);
    int y = expected.InRange(10, 20);
    runner.ToggleRun();
    std::string point = std::to_string(x) + " " + std::to_string(y);
    EXPECT_THAT(desktop.calls,
                ElementsAre("SetCursorPos " + point, "GetCursorPos", "SetCursorPos " + point,
                            "MouseEvent 0x6 " + point, "SetCursorPos " + point));
}

TEST_F(RunnerFixture, RegionClicksStayInsideTheRectangleEdgesIncluded) {
    // At a 1 ms period, 300 ms gives many clicks; seeing each of 10, 11 and 12 shows that both
    // edges are reached.
    Show({"-1,1", "鼠标右键区域单击,10,10,12,12"});
    runner.ToggleRun();
    loop.RunFor(300);
    std::set<int> seen;
    for (const std::string& call : Timed("MouseEvent 0x18")) {
        int x = 0;
        int y = 0;
        ASSERT_EQ(std::sscanf(call.c_str(), "MouseEvent 0x18 %d %d", &x, &y), 2);
        ASSERT_GE(x, 10);
        ASSERT_LE(x, 12);
        ASSERT_GE(y, 10);
        ASSERT_LE(y, 12);
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));
}

TEST_F(RunnerFixture, DoubleClickSendsThreePressesTheLastAfterTheDoubleClickTime) {
    desktop.doubleClickTime = 500;
    Show({"-1,10000", "鼠标左键双击"});
    runner.ToggleRun();
    // The first event at 0 is followed at 0 by one press and release, and by another only after
    // the 500 ms double-click time.
    EXPECT_THAT(Timed("MouseEvent"), ElementsAre("MouseEvent 0x6 0 0 @0", "MouseEvent 0x2 0 0 @0",
                                                 "MouseEvent 0x4 0 0 @0", "MouseEvent 0x2 0 0 @500",
                                                 "MouseEvent 0x4 0 0 @500"));
}

TEST_F(RunnerFixture, PasteGoesOnWhenTheClipboardIsBusy) {
    desktop.clipboardBusy = true;
    Show({"-1,1000", "粘贴,abc"});
    runner.ToggleRun();
    // Opening fails, so the text is never set, but the paste keys still go out and the run goes
    // on.
    EXPECT_THAT(desktop.calls,
                ElementsAre("OpenClipboard", "KeybdEvent 17 down", "KeybdEvent 86 down",
                            "KeybdEvent 17 up", "KeybdEvent 86 up"));
    EXPECT_TRUE(Running());
}

}  // namespace
}  // namespace lingxi
