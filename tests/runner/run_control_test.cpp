/*
 * Drives the runner through RunnerFixture's fake controls and virtual clock: each test shows a
 * script, starts it with ToggleRun, then advances the loop to chosen times. Checks are made
 * against desktop calls stamped with their virtual time, window titles, message boxes, the run box
 * and whether the step list is enabled. The header row sets the run: "count,interval", or
 * "count,-1,low,high" for intervals drawn at random. Faulty headers, too few rows and intervals
 * under 1 ms are refused before any step runs.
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

class RunControlTest : public RunnerFixture {};

// delayMode is the delay box's state. stepTimes are the expected moves with their times. endTime
// is the first millisecond at which the run has stopped.
struct PacingCase {
    bool delayMode;
    std::vector<std::string> stepTimes;
    int endTime;
};

class PacingTest : public RunnerFixture, public testing::WithParamInterface<PacingCase> {};

// Header "3,500" means 3 passes of 2 steps, so 6 moves 500 ms apart. Without delay the first step
// runs at once at 0 and the last at 2500, and the tick at 3000 ends the run. With the delay box
// every step first waits one interval, which shifts all moves to 500..3000 and the end to 3500.
TEST_P(PacingTest, ThreePassesOfTwoStepsAtHalfSecondIntervals) {
    Show({"3,500", "鼠标移到,1,1", "鼠标移到,2,2"});
    delayBox.checked = GetParam().delayMode;
    // Starting through the run box's click follows the user's path; the step list is locked while
    // the run lasts.
    runBox.onClick = [this] { runner.ToggleRun(); };
    runBox.UserClick();
    EXPECT_EQ(Title(), "剩余次数:3");
    EXPECT_FALSE(steps.enabled);
    loop.RunUntil(GetParam().endTime - 1);
    EXPECT_TRUE(Running());
    loop.RunUntil(GetParam().endTime);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Timed("SetCursorPos"), GetParam().stepTimes);
    EXPECT_THAT(Titles(), ElementsAre("剩余次数:3", "剩余次数:2", "剩余次数:1", "剩余次数:0",
                                      "脚本运行完毕"));
    EXPECT_FALSE(runBox.checked);
    EXPECT_TRUE(steps.enabled);
    // Five more seconds bring no further moves, so the run timer really stopped.
    loop.RunFor(5000);
    EXPECT_EQ(Timed("SetCursorPos").size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    DelayMode, PacingTest,
    testing::Values(
        PacingCase{false,
                   {"SetCursorPos 1 1 @0", "SetCursorPos 2 2 @500", "SetCursorPos 1 1 @1000",
                    "SetCursorPos 2 2 @1500", "SetCursorPos 1 1 @2000", "SetCursorPos 2 2 @2500"},
                   3000},
        PacingCase{true,
                   {"SetCursorPos 1 1 @500", "SetCursorPos 2 2 @1000", "SetCursorPos 1 1 @1500",
                    "SetCursorPos 2 2 @2000", "SetCursorPos 1 1 @2500", "SetCursorPos 2 2 @3000"},
                   3500}));

// The title's count drops only when a pass ends: two steps at 500 ms finish the first pass on the
// tick at 1000, so at 999 it still shows 3.
TEST_F(RunControlTest, PassesAreCountedInTheTitleAtTheirEnd) {
    Show({"3,500", "鼠标移到,1,1", "鼠标移到,2,2"});
    runner.ToggleRun();
    loop.RunUntil(999);
    EXPECT_EQ(Title(), "剩余次数:3");
    loop.RunUntil(1000);
    EXPECT_EQ(Title(), "剩余次数:2");
    loop.RunUntil(2000);
    EXPECT_EQ(Title(), "剩余次数:1");
}

// A count of -1 runs without end. The second toggle stops it, restores the idle title, unchecks
// the run box and enables the step list again.
TEST_F(RunControlTest, EndlessRunAlternatesRowsUntilStopped) {
    Show({"-1,1000", "鼠标移到,1,1", "鼠标移到,2,2"});
    runner.ToggleRun();
    EXPECT_EQ(Title(), "无限循环中...");
    loop.RunUntil(3000);
    EXPECT_EQ(Timed("SetCursorPos"),
              (std::vector<std::string>{"SetCursorPos 1 1 @0", "SetCursorPos 2 2 @1000",
                                        "SetCursorPos 1 1 @2000", "SetCursorPos 2 2 @3000"}));
    runner.ToggleRun();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Title(), "灵犀快手 By:松涛社区-quelmor");
    EXPECT_FALSE(runBox.checked);
    EXPECT_TRUE(steps.enabled);
    loop.RunFor(5000);
    EXPECT_EQ(Timed("SetCursorPos").size(), 4u);
}

// For "1,-1,100,300" each interval is drawn in 100..300. A default-built RandomGenerator is
// expected to yield the same sequence, so the test can predict the draws: the start draws the
// first period and each tick draws the next.
TEST_F(RunControlTest, RandomModeDrawsEveryIntervalFromTheGenerator) {
    Show({"1,-1,100,300", "鼠标移到,1,1", "鼠标移到,2,2", "鼠标移到,3,3"});
    RandomGenerator expected;
    int first = expected.InRange(100, 300);   // drawn by the start
    int second = expected.InRange(100, 300);  // drawn by the first tick
    runner.ToggleRun();
    EXPECT_EQ(runTimer.Period(), first);
    loop.RunUntil(first + second);
    EXPECT_EQ(Timed("SetCursorPos"),
              (std::vector<std::string>{"SetCursorPos 1 1 @0",
                                        "SetCursorPos 2 2 @" + std::to_string(first),
                                        "SetCursorPos 3 3 @" + std::to_string(first + second)}));
    EXPECT_EQ(runTimer.Period(), expected.InRange(100, 300));
}

struct RefusedHeaderCase {
    std::string header;
    std::string message;
    // When false, the window title must stay as it was before the start.
    bool errorTitle;  // through ReportStepError, or a plain refusal
};

class RefusedHeaderTest : public RunnerFixture,
                          public testing::WithParamInterface<RefusedHeaderCase> {};

TEST_P(RefusedHeaderTest, ShowsItsMessageAndDoesNotRun) {
    Show({GetParam().header, "鼠标移到,1,1"});
    window.SetTitle(G("before"));
    // The run box is checked first, to show that a refusal unchecks it.
    runBox.checked = true;
    runner.ToggleRun();
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message));
    EXPECT_EQ(Title(), GetParam().errorTitle ? "脚本命令或脚本参数错误,请检查..." : "before");
    EXPECT_FALSE(Running());
    EXPECT_FALSE(runBox.checked);
    EXPECT_TRUE(steps.enabled);
    EXPECT_THAT(Timed("SetCursorPos"), IsEmpty());
}

// Low at or above high gives kRandomOrder; three or five fields give kRandomFields.
// "0,-1,5000,1000" gets the order message, not kZero, so random fields are checked before the
// count. Plain headers with a zero, non-numeric or empty count get kZero without the error title.
// The last case is 2^32+2 and 2^32+100, which are reported as too large instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedHeaderTest,
                         testing::Values(RefusedHeaderCase{"10,-1,3000,1000", kRandomOrder, true},
                                         RefusedHeaderCase{"10,-1,1000,1000", kRandomOrder, true},
                                         RefusedHeaderCase{"10,-1,1000", kRandomFields, true},
                                         RefusedHeaderCase{"10,-1,1,2,3", kRandomFields, true},
                                         RefusedHeaderCase{"0,-1,5000,1000", kRandomOrder, true},
                                         RefusedHeaderCase{"0,1000", kZero, false},
                                         RefusedHeaderCase{"abc,1000", kZero, false},
                                         RefusedHeaderCase{"", kZero, false},
                                         // the count is looked at before the interval
                                         RefusedHeaderCase{"0,0", kZero, false},
                                         // digits that would wrap into 2 passes, 100 ms
                                         RefusedHeaderCase{"4294967298,4294967396", kHeaderTooLarge,
                                                           true}));

// Five fields would be refused, but an empty field after the last comma does not count.
TEST_F(RunControlTest, RandomHeaderWithATrailingCommaIsAccepted) {
    Show({"10,-1,1000,5000,", "鼠标移到,1,1"});
    runner.ToggleRun();
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
}

// The header alone is one row, and it is refused before any title is set.
TEST_F(RunControlTest, FewerThanTwoRowsAreRefused) {
    Show({"1,100"});
    runBox.checked = true;
    runner.ToggleRun();
    EXPECT_THAT(Messages(), ElementsAre("脚本内容不得少于2条,请检查"));
    EXPECT_FALSE(runBox.checked);
    EXPECT_TRUE(window.titleHistory.empty());
}

struct ShortIntervalCase {
    std::string header;
};

class ShortIntervalTest : public RunnerFixture,
                          public testing::WithParamInterface<ShortIntervalCase> {};

// An interval below 1 ms would leave the run timer stopped while the run
// shows itself running: the header is refused as a step error instead, and
// every later start is refused the same way.
TEST_P(ShortIntervalTest, IsRefusedAsAStepError) {
    // Two starts in a row each get the same refusal, the same message and a Failed end, so nothing
    // stays half started.
    Show({GetParam().header, "鼠标移到,1,1", "鼠标移到,2,2"});
    std::vector<RunEnd> ends;
    runner.SetOnRunEnded([&ends](RunEnd end) { ends.push_back(end); });
    for (int start = 0; start < 2; ++start) {
        runBox.checked = true;
        runner.ToggleRun();
        EXPECT_FALSE(Running());
        EXPECT_FALSE(runBox.checked);
        EXPECT_TRUE(steps.enabled);
        EXPECT_EQ(Title(), "脚本命令或脚本参数错误,请检查...");
    }
    loop.RunFor(10000);
    EXPECT_THAT(Timed("SetCursorPos"), testing::IsEmpty());
    EXPECT_THAT(Messages(), ElementsAre(kShortInterval, kShortInterval));
    EXPECT_THAT(ends, ElementsAre(RunEnd::Failed, RunEnd::Failed));
}

// By the runner's reading, each header leaves the interval under 1 ms.
INSTANTIATE_TEST_SUITE_P(Cases, ShortIntervalTest,
                         testing::Values(ShortIntervalCase{"10"}, ShortIntervalCase{"10,0"},
                                         ShortIntervalCase{"3，1000"},  // a full-width comma
                                         ShortIntervalCase{"10, -1,1000,3000"},
                                         ShortIntervalCase{"10,-1,0,1000"}));

// With a single step each tick ends a pass: 3 passes at 100 ms give 3 moves.
TEST_F(RunControlTest, OneStepScriptRunsItsStepOncePerPass) {
    Show({"3,100", "鼠标移到,1,1"});
    runner.ToggleRun();
    loop.RunFor(1000);
    EXPECT_EQ(Timed("SetCursorPos").size(), 3u);
    EXPECT_EQ(Title(), "脚本运行完毕");
}

// The tick at 100 runs step two. Stopping and starting again then runs step one at once, still at
// 100, and the title shows the full count of 5.
TEST_F(RunControlTest, StoppingHalfWayAndStartingAgainBeginsAtStepOne) {
    Show({"5,100", "鼠标移到,1,1", "鼠标移到,2,2"});
    runner.ToggleRun();
    loop.RunUntil(100);
    runner.ToggleRun();
    runner.ToggleRun();
    EXPECT_EQ(Title(), "剩余次数:5");
    EXPECT_EQ(Timed("SetCursorPos").back(), "SetCursorPos 1 1 @100");
}

// Negative counts never end the run, but they still drop at each pass end: -3 becomes -4 after the
// first pass at 100.
TEST_F(RunControlTest, NegativeCountCountsDownWithoutEnding) {
    Show({"-3,100", "鼠标移到,1,1"});
    runner.ToggleRun();
    EXPECT_EQ(Title(), "无限循环中...");
    loop.RunUntil(100);
    EXPECT_EQ(Title(), "剩余次数:-4");
    EXPECT_TRUE(Running());
}

// The first pass end takes -2147483647 down to INT_MIN. Later passes leave it there, and it never
// wraps into a positive count that would end the run.
TEST_F(RunControlTest, NegativeCountNeverWrapsPastTheSmallestValue) {
    Show({"-2147483647,100", "鼠标移到,1,1"});
    runner.ToggleRun();
    loop.RunUntil(200);
    EXPECT_EQ(Title(), "剩余次数:-2147483648");
    loop.RunUntil(300);
    EXPECT_EQ(Title(), "剩余次数:-2147483648");
    EXPECT_TRUE(Running());
}

// Loading b mid-run replaces the rows the runner reads. Its next tick lands on row 0, the header,
// which is no step, so the run stops with the command error.
TEST_F(RunControlTest, SelectingAnotherScriptDuringARunFailsOnItsHeader) {
    Store({{"a", {"-1,100", "鼠标移到,1,1"}}, {"b", {"-1,100", "鼠标移到,2,2"}}});
    names.UserSelect(1);
    LoadSelectedScript(store, names, steps);
    runner.ToggleRun();
    names.UserSelect(2);
    LoadSelectedScript(store, names, steps);
    loop.RunFor(100);
    EXPECT_EQ(steps.selected, 0);
    EXPECT_THAT(Messages(), ElementsAre("<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)"));
    EXPECT_FALSE(Running());
}

// Each toggle, start and stop alike, switches the coordinate display off once.
TEST_F(RunControlTest, StartingOrStoppingSwitchesTheCoordinateDisplayOff) {
    Show({"-1,100", "鼠标移到,1,1"});
    for (int toggle = 1; toggle <= 2; ++toggle) {
        runner.ToggleRun();
        EXPECT_EQ(coordinatesSwitchedOff, toggle);
    }
}

// Rows are read when their step runs, not copied at the start, so the edit to row 2 counts at 100.
TEST_F(RunControlTest, EditsDuringARunChangeTheNextStep) {
    Show({"-1,100", "鼠标移到,1,1", "鼠标移到,2,2"});
    runner.ToggleRun();
    steps.SetItemText(2, G("鼠标移到,9,9"));
    loop.RunUntil(100);
    EXPECT_EQ(Timed("SetCursorPos").back(), "SetCursorPos 9 9 @100");
}

TEST_F(RunControlTest, TicksDuringADoubleClickRunNoStepInsideIt) {
    Show({"-1,100", "鼠标左键双击", "鼠标移到,5,5"});
    runner.ToggleRun();
    loop.RunUntil(1100);
    // Each double click waits 500 ms; the ticks that fall inside do nothing
    // and the next step follows at the first tick after it.
    EXPECT_THAT(Timed("MouseEvent 0x6"),
                ElementsAre("MouseEvent 0x6 0 0 @0", "MouseEvent 0x6 5 5 @600"));
    // The move step at 500 and 1100; the click at 600 moves there and back.
    EXPECT_THAT(Timed("SetCursorPos 5 5"),
                ElementsAre("SetCursorPos 5 5 @500", "SetCursorPos 5 5 @600",
                            "SetCursorPos 5 5 @600", "SetCursorPos 5 5 @1100"));
    EXPECT_EQ(Timed("MouseEvent").size(), 10u);
    // The 500 ms wait nests the loop at most one level; ticks inside it run no step and nest no
    // deeper.
    EXPECT_LE(loop.deepestNesting, 2);
}

// The stop at 200 falls inside the double click begun at 0. Its second click is still sent, and
// the move step never runs.
TEST_F(RunControlTest, AStopDuringADoubleClickStillSendsItsSecondClick) {
    Show({"-1,100", "鼠标左键双击", "鼠标移到,5,5"});
    loop.PostAt(200, [this] { runner.ToggleRun(); });
    runner.ToggleRun();
    loop.RunUntil(2000);
    EXPECT_EQ(Timed("MouseEvent").size(), 5u);
    EXPECT_THAT(Timed("SetCursorPos 5 5"), IsEmpty());
    EXPECT_FALSE(Running());
}

TEST_F(RunControlTest, TriggerDuringAnErrorMessageStartsANewRunThatGoesOn) {
    Show({"-1,100", "鼠标移到,1,1", "鼠标移到,2,2", "鼠标移到,-1,0"});
    // whileOpen runs while a message box is shown, but only for the first box, so the second does
    // not start a third run.
    dialogs.whileOpen = [&] {
        if (Messages().size() == 1) {
            runner.ToggleRun();  // a trigger while the first box is open
            loop.RunFor(1000);   // the user is still reading
        }
    };
    runner.ToggleRun();
    // First run: moves at 0 and 100, then the bad row at 200 opens a box. Inside it a new run
    // moves at 200 and 300 and fails on its own bad row at 400.
    loop.RunFor(1000);
    // The new run's steps went on behind the box until its own bad line.
    EXPECT_EQ(Timed("SetCursorPos"),
              (std::vector<std::string>{"SetCursorPos 1 1 @0", "SetCursorPos 2 2 @100",
                                        "SetCursorPos 1 1 @200", "SetCursorPos 2 2 @300"}));
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_FALSE(Running());
}

TEST_F(RunControlTest, TheEndOfARunIsToldWithHowItEnded) {
    std::vector<std::string> ends;
    // Counting messages inside the callback shows that the end is told only after its error box
    // closed.
    runner.SetOnRunEnded([&](RunEnd end) {
        ends.push_back(end == RunEnd::Finished  ? "finished"
                       : end == RunEnd::Stopped ? "stopped"
                                                : "failed");
        ends.back() += " after " + std::to_string(Messages().size()) + " messages";
    });
    Show({"1,100", "鼠标移到,1,1"});
    runner.ToggleRun();
    loop.RunFor(200);
    Show({"-1,100", "鼠标移到,1,1"});
    runner.ToggleRun();
    runner.ToggleRun();
    Show({"-1,100", "鼠标移到,-1,1"});
    runner.ToggleRun();
    // A header with no steps is too few rows, which counts as a failed run.
    Show({"-1,100"});
    runner.ToggleRun();
    EXPECT_THAT(ends, ElementsAre("finished after 0 messages", "stopped after 0 messages",
                                  "failed after 1 messages", "failed after 2 messages"));
}

TEST_F(RunControlTest, StopIfRunningStopsLikeTheRunBoxAndIsIdleOtherwise) {
    Show({"-1,100", "鼠标移到,1,1"});
    // With nothing running, StopIfRunning sets no title and shows no message.
    runner.StopIfRunning(RunCause::Corner);
    EXPECT_TRUE(Titles().empty());
    EXPECT_THAT(Messages(), IsEmpty());
    runner.ToggleRun();
    runner.StopIfRunning(RunCause::Corner);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(runBox.checked);
    EXPECT_TRUE(steps.enabled);
    EXPECT_EQ(Title(), "灵犀快手 By:松涛社区-quelmor");
}

}  // namespace
}  // namespace lingxi
