// The window steps: finding a window by a piece of its title, bringing it
// forward, coordinates that count from its client area through a run (and
// wait while it is absent or minimised), input held back from the program's
// own windows, and input that Windows would drop refused with a message.
#include "fakes/case_printer.h"
#include "runner/window_titles.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

// Exact message each dropped-input case expects as the run's only message; the run stops with it
// before any mouse, key, SendInput or clipboard call.
const char kElevated[] =
    "目标窗口以管理员身份运行,本程序发出的点击和按键会被系统拦截。请以管理员身份运行本程序。";

// One TitleHolds check: the window title, the piece looked for in it, and whether the piece should
// be found.
struct TitleCase {
    std::u16string title;
    std::u16string sought;
    bool held;
};

class TitleTest : public testing::TestWithParam<TitleCase> {};

// Letters match whatever their case: fullwidth Latin, Cyrillic and accented Latin. Han characters
// have no case, so they must match as typed. × and ÷ differ by the same offset as a case pair in
// Latin-1, yet the last case expects no match, so only real letters are folded.
TEST_P(TitleTest, LettersCompareInAnyCase) {
    EXPECT_EQ(TitleHolds(GetParam().title, GetParam().sought), GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleTest,
                         testing::Values(TitleCase{u"Untitled - Notepad", u"notepad", true},
                                         TitleCase{u"Untitled - Notepad", u"NOTE", true},
                                         TitleCase{u"Untitled - Notepad", u"Notepad2", false},
                                         TitleCase{u"\uFF2E\uFF4F\uFF54\uFF45",
                                                   u"\uFF4E\uFF4F\uFF34\uFF25", true},
                                         TitleCase{u"\u0411\u043B\u043E\u043A\u043D\u043E\u0442",
                                                   u"\u0431\u043B\u043E", true},
                                         TitleCase{u"\u00C9t\u00E9", u"\u00E9T\u00C9", true},
                                         TitleCase{u"\u8BB0\u4E8B\u672C", u"\u4E8B\u672C", true},
                                         TitleCase{u"\u8BB0\u4E8B\u672C", u"\u4E8B\u4E8B", false},
                                         TitleCase{u"a\u00D7b", u"A\u00F7B", false}));

// Starts every test on an 800×600 all-white desktop with no windows of its own.
class WindowStepTest : public RunnerFixture {
protected:
    WindowStepTest() {
        // Pixels are stored row by row, so the pixel at x, y is at index y * 800 + x. For example,
        // 52 * 800 + 101 is x 101, y 52.
        desktop.pixels = {800, 600, std::vector<std::uint32_t>(800 * 600, 0xFFFFFF)};
        desktop.screenWidth = 800;
        desktop.screenHeight = 600;
    }
    // The lines are run as shown in the step list, with no stored script behind them, and the run
    // is started with cause Box.
    void Run(std::vector<std::string> lines) {
        Show(std::move(lines));
        runner.ToggleRun(RunCause::Box);
    }
    // The title carries both "Target" and "目标", so "target" in any case and "目标" both find it.
    WindowHandle AddTarget(Corners client) {
        return topWindows.Add(u"Lingxi Target \u76EE\u6807", client);
    }
};

// The own-program window matches "target" and was added first, but it is passed over. Of the two
// other matches, the one added earlier is returned.
TEST_F(WindowStepTest, FindsTheFrontmostWindowOfAnotherProgram) {
    WindowHandle own = topWindows.Add(u"target (own window)", {0, 0, 10, 10});
    topWindows.windows.at(own).ownProgram = true;
    WindowHandle front = topWindows.Add(u"The Target", {0, 0, 10, 10});
    topWindows.Add(u"another target", {0, 0, 10, 10});
    EXPECT_EQ(FindNamedWindow(topWindows, "TARGET"), front);
    EXPECT_EQ(FindNamedWindow(topWindows, "nothing"), std::nullopt);
}

// "Other" is added first so the target is not the only window present.
TEST_F(WindowStepTest, ActivateBringsAMinimisedWindowForwardAndGoesOn) {
    topWindows.Add(u"Other", {0, 0, 100, 100});
    WindowHandle target = AddTarget({100, 100, 300, 300});
    topWindows.windows.at(target).minimised = true;
    Run({"-1,100", "激活窗口,lingxi target", "鼠标移到,5,5"});
    // This is checked before the loop advances, so the window is brought forward and restored as
    // the run starts.
    EXPECT_THAT(topWindows.broughtToFront, ElementsAre(target));
    EXPECT_FALSE(topWindows.windows.at(target).minimised);
    // No window coordinates are set, so the move goes to the desktop point 5, 5.
    loop.RunFor(100);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 5 5"));
}

// With no wait limit, the search goes on for as long as the run does.
TEST_F(WindowStepTest, ActivateWaitsForAnAbsentWindowUntilItComesOrTheRunStops) {
    Run({"-1,100", "激活窗口,目标", "鼠标移到,5,5"});
    EXPECT_EQ(Title(), "未找到窗口,继续查找...");
    // After 3000 ms of searching the run is still on and nothing has moved.
    loop.RunFor(3000);
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
    EXPECT_TRUE(Running());
    WindowHandle target = AddTarget({100, 100, 300, 300});
    // Within 1600 ms of the window appearing, the next search finds it, brings it forward and lets
    // the move run.
    loop.RunFor(1600);
    EXPECT_THAT(topWindows.broughtToFront, ElementsAre(target));
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 5 5"));

    // The run is running here, so toggling it stops it.
    runner.ToggleRun(RunCause::Box);  // stopped
    topWindows.Close(target);
    Run({"-1,100", "激活窗口,目标"});
    // This toggle stops the second run while it is still searching for the closed window.
    runner.ToggleRun(RunCause::Box);  // stopped while it waits
    AddTarget({100, 100, 300, 300});
    loop.RunFor(5000);
    // Only the first run's activation is recorded, so a window that appears after a stop is left
    // alone.
    EXPECT_EQ(topWindows.broughtToFront.size(), 1u);
}

// Points are offset by the client area's top-left as it is at each step, not as it was when window
// coordinates were set. An empty title turns them back to desktop points.
TEST_F(WindowStepTest, CoordinatesFollowTheWindowUntilTheyAreTurnedBack) {
    WindowHandle target = AddTarget({100, 50, 500, 450});
    Run({"1,100", "窗口坐标,target", "鼠标移到,10,20", "鼠标左键区域单击,0,0,1,1", "窗口坐标,",
         "鼠标移到,10,20"});
    loop.RunFor(100);
    topWindows.windows.at(target).client = {300, 200, 700, 600};  // moved during the run
    loop.RunFor(300);
    std::vector<std::string> moves = Calls("SetCursorPos");
    ASSERT_FALSE(moves.empty());
    // Client origin 100, 50 plus the step's 10, 20 gives 110, 70.
    EXPECT_EQ(moves.front(), "SetCursorPos 110 70");
    // After the move the origin is 300, 200, so the region click in 0..1 lands at an x of 300 or
    // 301.
    EXPECT_THAT(moves, testing::Contains(testing::StartsWith("SetCursorPos 30")));
    // After "窗口坐标," with no title, 10, 20 is a desktop point again.
    EXPECT_EQ(moves.back(), "SetCursorPos 10 20");
}

// Four zeros search the whole client area, 500 − 100 by 450 − 50, which is 400 × 400 at 100, 50.
// For 1,2,3,4 the area starts at 100 + 1, 50 + 2 and spans 3 − 1 by 4 − 2.
TEST_F(WindowStepTest, AllFourZeroIsTheWindowsClientArea) {
    AddTarget({100, 50, 500, 450});
    // The coloured pixel at x 101, y 52 lies inside both areas searched.
    desktop.pixels.pixels[52 * 800 + 101] = 0x123456;
    Run({"1,100", "窗口坐标,target", "找色单击,0,0,0,0,123456", "找色单击,1,2,3,4,123456"});
    loop.RunFor(250);
    EXPECT_THAT(Calls("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels 100 50 400 400",
                                                          "CaptureScreenPixels 101 52 2 2"));
}

// No window matches "target" yet, so the move waits and shows the not-found title.
TEST_F(WindowStepTest, AStepWaitsWhileItsWindowIsAbsentAndAStopEndsTheWait) {
    Run({"-1,100", "窗口坐标,target", "鼠标移到,10,20"});
    loop.RunFor(2000);
    EXPECT_EQ(Title(), "未找到窗口,继续查找...");
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
    // A stop with cause Corner ends the wait as a box stop does.
    runner.StopIfRunning(RunCause::Corner);
    EXPECT_FALSE(Running());
    AddTarget({100, 50, 500, 450});
    loop.RunFor(3000);
    // The window appears after the stop, and no late move follows.
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());

    // A fresh run with the window present moves at once, to client origin 100, 50 plus 10, 20.
    Run({"1,100", "窗口坐标,target", "鼠标移到,10,20"});
    loop.RunFor(200);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 110 70"));
}

// A minimised window's client area lies off the desktop: a step whose
// points count from it waits, as for an absent window, until it is
// restored.
TEST_F(WindowStepTest, AStepWaitsWhileItsWindowIsMinimisedAndGoesOnOnceRestored) {
    // The window exists but is minimised, so the wait shows a different title from the not-found
    // one.
    WindowHandle target = AddTarget({100, 50, 500, 450});
    topWindows.windows.at(target).minimised = true;
    Run({"1,100", "窗口坐标,target", "鼠标移到,10,20"});
    loop.RunFor(5000);
    EXPECT_EQ(Title(), "窗口已最小化,等待还原...");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
    EXPECT_TRUE(Running());
    // A minimised window is not brought forward or restored by the step. It only waits.
    EXPECT_THAT(topWindows.broughtToFront, IsEmpty());  // left as the user put it
    topWindows.windows.at(target).minimised = false;
    loop.RunFor(1600);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 110 70"));
}

// The wait limit also covers waiting for a minimised window.
TEST_F(WindowStepTest, TheWaitForAMinimisedWindowKeepsToTheLimitAndEndsAtAStop) {
    WindowHandle target = AddTarget({100, 50, 500, 450});
    topWindows.windows.at(target).minimised = true;
    Run({"-1,100", "等待上限,2000", "窗口坐标,target", "鼠标移到,10,20"});
    // At 1900 ms, still under the 2000 ms limit, the run goes on.
    loop.RunFor(1900);
    EXPECT_TRUE(Running());
    loop.RunFor(1600);
    EXPECT_FALSE(Running());
    // The message names the step that waited, not the window-coordinates line before it.
    EXPECT_THAT(Messages(), ElementsAre("等待超过2000毫秒:鼠标移到,10,20"));

    // Without a limit the wait lasts until a stop, and restoring the window after the stop brings
    // no move.
    Run({"-1,100", "窗口坐标,target", "鼠标移到,10,20"});
    loop.RunFor(2000);
    EXPECT_EQ(Title(), "窗口已最小化,等待还原...");
    runner.StopIfRunning(RunCause::Corner);
    EXPECT_FALSE(Running());
    topWindows.windows.at(target).minimised = false;
    loop.RunFor(3000);
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
}

// Each parameter is a step line that uses points, run after window coordinates are set for a
// minimised window.
class MinimisedWindowTest : public WindowStepTest,
                            public testing::WithParamInterface<const char*> {};

// Over 4000 ms with no limit, no step reads the screen, moves the pointer or clicks. Each only
// waits with the minimised title.
TEST_P(MinimisedWindowTest, EveryStepWithPointsWaitsWithoutActing) {
    WindowHandle target = AddTarget({100, 50, 500, 450});
    topWindows.windows.at(target).minimised = true;
    Store({{"next", {"1,100", "延迟,1"}}});  // the script a branch names
    Run({"-1,100", "窗口坐标,target", GetParam()});
    loop.RunFor(4000);
    EXPECT_EQ(Title(), "窗口已最小化,等待还原...");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_TRUE(Running());
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
    EXPECT_THAT(Calls("CaptureScreenPixels"), IsEmpty());
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
}

// The cases cover steps that move, click a region, find and click a colour, and two that only
// compare a colour.
INSTANTIATE_TEST_SUITE_P(Steps, MinimisedWindowTest,
                         testing::Values("鼠标移到,10,20", "鼠标左键区域单击,1,1,5,5",
                                         "找色单击,0,0,0,0,123456", "颜色相同时,1,1,123456",
                                         "找到颜色时继续,1,1,123456,1"));

// Script one sets window coordinates and then continues with script 2. Script 2's move still goes
// to desktop 10, 20, not 110, 70.
TEST_F(WindowStepTest, ANewRunAndAContinuedScriptStartInDesktopCoordinates) {
    AddTarget({100, 50, 500, 450});
    Store({{"one", {"-1,100", "窗口坐标,target", "继续执行脚本,2"}},
           {"two", {"-1,100", "鼠标移到,10,20"}}});
    names.UserSelect(1);
    LoadSelectedScript(store, names, steps);
    runner.ToggleRun(RunCause::Box);
    loop.RunFor(300);
    EXPECT_EQ(Calls("SetCursorPos").front(), "SetCursorPos 10 20");
}

// One input step. keys chooses whether the test window is put in front or under the pointer, which
// is where that step's input would land.
struct DroppedCase {
    std::string line;
    bool keys;  // the step types into the foreground window
};

class DroppedInputTest : public WindowStepTest, public testing::WithParamInterface<DroppedCase> {};

// The test window is marked higherRights and placed where the step's input goes. The step is
// refused before any input is sent, clipboard included.
TEST_P(DroppedInputTest, InputToAProgramWithHigherRightsStopsTheRunWithTheMessage) {
    WindowHandle admin = AddTarget({0, 0, 800, 600});
    topWindows.windows.at(admin).higherRights = true;
    (GetParam().keys ? topWindows.foreground : topWindows.underCursor) = admin;
    // This pixel at x 10, y 10 gives the find step a colour to find, so it reaches its click.
    desktop.pixels.pixels[10 * 800 + 10] = 0x123456;
    Run({"-1,100", GetParam().line});
    EXPECT_THAT(Messages(), ElementsAre(kElevated));
    EXPECT_FALSE(Running());
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
    EXPECT_THAT(Calls("KeybdEvent"), IsEmpty());
    EXPECT_THAT(Calls("SendInput"), IsEmpty());
    EXPECT_THAT(Calls("SetClipboardText"), IsEmpty());
}

// Every step that clicks at the pointer or types into the window in front.
const std::vector<DroppedCase> kInputSteps = {
    {"鼠标左键单击", false},   {"鼠标右键单击", false},
    {"鼠标左键双击", false},   {"鼠标左键区域单击,1,1,5,5", false},
    {"键盘按键,ab", true},     {"组合键,^c", true},
    {"键盘特殊按键,13", true}, {"全选", true},
    {"粘贴,x", true}};

// And a find step, which clicks where it found.
std::vector<DroppedCase> WithAFindStep() {
    // Only the dropped-input cases take the find step. OwnWindowInputTest uses kInputSteps alone.
    std::vector<DroppedCase> steps = kInputSteps;
    steps.push_back({"找色单击,0,0,0,0,123456", false});
    return steps;
}

INSTANTIATE_TEST_SUITE_P(Steps, DroppedInputTest, testing::ValuesIn(WithAFindStep()));

// A run never clicks or types into the program's own windows (a dialog's
// 确定, a message box): the step waits, saying so, until the window is gone,
// within the run's wait limit, and any stop ends the wait.
class OwnWindowInputTest : public WindowStepTest, public testing::WithParamInterface<DroppedCase> {
protected:
    // Puts the window where this case's step sends its input: in front for key steps, under the
    // pointer for click steps.
    void HoldWith(WindowHandle window) {
        (GetParam().keys ? topWindows.foreground : topWindows.underCursor) = window;
    }
    // Paste sets the clipboard, so a clipboard call counts as input along with mouse, key and
    // SendInput calls.
    bool InputSent() const {
        return !Calls("MouseEvent").empty() || !Calls("KeybdEvent").empty() ||
               !Calls("SendInput").empty() || !Calls("SetClipboardText").empty();
    }
    // Title shown while the step waits; it differs for key steps and pointer steps.
    std::string Held() const {
        return GetParam().keys ? "本程序自己的窗口在最前面,等待切换到别的窗口..."
                               : "鼠标处是本程序自己的窗口,等待它关闭或移开...";
    }
};

// The program's own dialog covers the whole desktop. For 5000 ms the step only waits, with no
// message. Once another program's window takes its place, the input goes through within 2000 ms.
TEST_P(OwnWindowInputTest, WaitsUntilTheProgramsWindowIsGone) {
    WindowHandle dialog = topWindows.AddOwn(u"\u4FE1\u606F", {0, 0, 800, 600});
    HoldWith(dialog);
    desktop.pixels.pixels[10 * 800 + 10] = 0x123456;
    Run({"1,100", GetParam().line});
    loop.RunFor(5000);
    EXPECT_TRUE(Running());
    EXPECT_FALSE(InputSent());
    EXPECT_EQ(Title(), Held());
    EXPECT_THAT(Messages(), IsEmpty());
    topWindows.Close(dialog);
    HoldWith(AddTarget({0, 0, 800, 600}));
    loop.RunFor(2000);
    EXPECT_TRUE(InputSent());
    EXPECT_THAT(Messages(), IsEmpty());
}

// The 2000 ms limit ends the wait by 3000 ms, with a message naming the held step.
TEST_P(OwnWindowInputTest, TheWaitLimitEndsTheWait) {
    HoldWith(topWindows.AddOwn(u"\u4FE1\u606F", {0, 0, 800, 600}));
    desktop.pixels.pixels[10 * 800 + 10] = 0x123456;
    Run({"1,100", "等待上限,2000", GetParam().line});
    loop.RunFor(3000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), ElementsAre("等待超过2000毫秒:" + GetParam().line));
    EXPECT_FALSE(InputSent());
}

// A box stop after 1200 ms ends the wait. The 2000 ms that follow show no late input and no
// restart.
TEST_P(OwnWindowInputTest, AStopEndsTheWait) {
    HoldWith(topWindows.AddOwn(u"\u4FE1\u606F", {0, 0, 800, 600}));
    desktop.pixels.pixels[10 * 800 + 10] = 0x123456;
    Run({"1,100", GetParam().line});
    loop.RunFor(1200);
    runner.ToggleRun(RunCause::Box);
    EXPECT_FALSE(Running());
    loop.RunFor(2000);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(InputSent());
}

INSTANTIATE_TEST_SUITE_P(Steps, OwnWindowInputTest, testing::ValuesIn(kInputSteps));

// The window is not marked higherRights. The click goes through with no message, even though it is
// in front and under the pointer.
TEST_F(WindowStepTest, InputToAnEqualProgramGoesThrough) {
    WindowHandle other = AddTarget({0, 0, 800, 600});
    topWindows.underCursor = other;
    topWindows.foreground = other;
    Run({"-1,100", "鼠标左键单击", "键盘特殊按键,13"});
    loop.RunFor(100);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Calls("MouseEvent"), testing::Not(IsEmpty()));
}

}  // namespace
}  // namespace lingxi
