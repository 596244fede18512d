// A run bound to a window in the background: its clicks and keys become the
// window's own messages, its looks see the window's own picture with points
// counted from the client area, and neither the real pointer nor the window
// in front ever changes.
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "input/window_messages.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Posted = fakes::FakeTopWindows::Posted;

constexpr WindowHandle kButton = 0x900;
constexpr WindowHandle kEdit = 0x901;

class BackgroundStepsTest : public RunnerFixture {
protected:
    BackgroundStepsTest() {
        target = topWindows.Add(u"目标 - 甲", {100, 200, 300, 400});
        // The user's own window is in front and under the pointer.
        user = topWindows.Add(u"用户的窗口", {0, 0, 800, 600});
        topWindows.foreground = user;
        topWindows.underCursor = user;
        topWindows.childAreas.push_back({target, {10, 10, 60, 40}, kButton});
        topWindows.focus[target] = kEdit;
        // The window's own picture: white, with a green pixel at (100, 100).
        PixelRect picture{200, 200, std::vector<std::uint32_t>(200 * 200, 0xFFFFFF)};
        picture.pixels[100 * 200 + 100] = 0x00FF00;
        desktop.windowPixels[target] = picture;
        files.files[u"C:\\run\\pictures\\dot.bmp"] = fakes::BmpFile(1, 1, {0x00FF00});
        std::vector<std::uint32_t> area(20 * 20, 0xFFFFFF);
        area[10 * 20 + 10] = 0x00FF00;
        files.files[u"C:\\run\\pictures\\area.bmp"] = fakes::BmpFile(20, 20, area);
    }
    void Run(std::vector<std::string> lines) {
        Store({{"s", std::move(lines)}, {"到了", {"1,100", "鼠标移到,7,7"}}});
        names.UserSelect(1);
        LoadSelectedScript(store, names, steps);
        runner.ToggleRun();
    }
    // What went to `window`, as message and wParam.
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> Keys(WindowHandle window) const {
        std::vector<std::pair<std::uint32_t, std::uintptr_t>> keys;
        for (const Posted& p : topWindows.posted) {
            if (p.window == window) {
                keys.emplace_back(p.message, p.wParam);
            }
        }
        return keys;
    }
    // Nothing reached the real pointer, the keyboard, the clipboard or the
    // window in front.
    void ExpectUserLeftAlone() {
        EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
        EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
        EXPECT_THAT(Calls("SendInput"), IsEmpty());
        EXPECT_THAT(Calls("KeybdEvent"), IsEmpty());
        EXPECT_THAT(Calls("SetClipboardText"), IsEmpty());
        EXPECT_EQ(topWindows.foreground, user);
        EXPECT_THAT(topWindows.broughtToFront, IsEmpty());
    }
    WindowHandle target = 0;
    WindowHandle user = 0;
};

TEST_F(BackgroundStepsTest, MouseStepsAreTheWindowsOwnMessagesAtClientPoints) {
    Run({"1,100", "后台窗口,目标", "鼠标移到,20,15", "鼠标左键单击", "鼠标移到,5,5", "鼠标右键单击",
         "鼠标左键双击"});
    loop.RunFor(1000);
    EXPECT_THAT(Messages(), IsEmpty());
    // The button covers (10,10)-(60,40): a point on it is in its own client
    // coordinates, and goes to it.
    const std::intptr_t onButton = PointParam({10, 5});
    const std::intptr_t onWindow = PointParam({5, 5});
    EXPECT_THAT(topWindows.posted, ElementsAreArray(std::vector<Posted>{
                                       {kButton, kWmMouseMove, 0, onButton},
                                       {kButton, kWmMouseMove, 0, onButton},
                                       {kButton, kWmLButtonDown, kMkLButton, onButton},
                                       {kButton, kWmLButtonUp, 0, onButton},
                                       {target, kWmMouseMove, 0, onWindow},
                                       {target, kWmMouseMove, 0, onWindow},
                                       {target, kWmRButtonDown, kMkRButton, onWindow},
                                       {target, kWmRButtonUp, 0, onWindow},
                                       // A double click is a click, then the double click's two.
                                       {target, kWmMouseMove, 0, onWindow},
                                       {target, kWmLButtonDown, kMkLButton, onWindow},
                                       {target, kWmLButtonUp, 0, onWindow},
                                       {target, kWmMouseMove, 0, onWindow},
                                       {target, kWmLButtonDown, kMkLButton, onWindow},
                                       {target, kWmLButtonUp, 0, onWindow},
                                       {target, kWmLButtonDown, kMkLButton, onWindow},
                                       {target, kWmLButtonUp, 0, onWindow},
                                   }));
    ExpectUserLeftAlone();
}

TEST_F(BackgroundStepsTest, KeysGoToTheControlThatHasTheWindowsFocus) {
    Run({"1,100", "后台窗口,目标", "键盘按键,aB{ENTER}", "组合键,^a", "全选", "删除", "粘贴,你好",
         "键盘特殊按键,9"});
    loop.RunFor(1000);
    EXPECT_THAT(Messages(), IsEmpty());
    const std::vector<std::pair<std::uint32_t, std::uintptr_t>> expected = {
        {kWmChar, u'a'},    {kWmChar, u'B'},    {kWmKeyDown, 0x0D}, {kWmChar, u'\r'},
        {kWmKeyUp, 0x0D},   {kWmKeyDown, 0x11}, {kWmChar, 1},       {kWmKeyUp, 0x11},
        {kWmKeyDown, 0x11}, {kWmChar, 1},       {kWmKeyUp, 0x11},   {kWmKeyDown, 0x2E},
        {kWmKeyUp, 0x2E},   {kWmChar, u'你'},   {kWmChar, u'好'},   {kWmKeyDown, 9},
        {kWmChar, u'\t'},   {kWmKeyUp, 9}};
    EXPECT_THAT(Keys(kEdit), ElementsAreArray(expected));
    EXPECT_THAT(Keys(target), IsEmpty());
    ExpectUserLeftAlone();
}

// A window that is not in front often has no focus: keys then go where a
// real click would have put it, the control under the run's pointer.
TEST_F(BackgroundStepsTest, WithoutAFocusKeysGoToTheControlUnderThePointer) {
    topWindows.focus.clear();
    Run({"1,100", "后台窗口,目标", "键盘按键,x", "鼠标移到,20,15", "键盘按键,y"});
    loop.RunFor(1000);
    EXPECT_THAT(Keys(target), ElementsAre(std::pair<std::uint32_t, std::uintptr_t>{kWmChar, u'x'}));
    EXPECT_THAT(Keys(kButton),
                ElementsAre(std::pair<std::uint32_t, std::uintptr_t>{kWmMouseMove, 0},
                            std::pair<std::uint32_t, std::uintptr_t>{kWmChar, u'y'}));
}

// A key repeated many times goes out a piece at a time, and a stop between
// pieces ends it.
TEST_F(BackgroundStepsTest, ALongLineOfKeysEndsAtAStop) {
    int posted = 0;
    topWindows.onPost = [&](const Posted&) {
        if (++posted == 100) {
            runner.ToggleRun(RunCause::Box);
        }
    };
    Run({"1,100", "后台窗口,目标", "键盘按键,{a 100000}"});
    loop.RunFor(1000);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_LT(topWindows.posted.size(), 100 + WindowTarget::kMessagesPerPiece);
}

TEST_F(BackgroundStepsTest, LooksSeeTheWindowsPictureCountedFromItsClientArea) {
    // The screen shows the same green elsewhere: it is never looked at.
    desktop.pixels.pixels.assign(desktop.pixels.pixels.size(), 0x00FF00);
    Run({"1,100", "后台窗口,目标", "找图单击,0,0,0,0,dot.bmp", "找色右键单击,90,95,120,130,00FF00",
         "颜色相同时,100,100,00FF00", "图片相同时,90,90,110,110,area.bmp",
         "找到颜色时继续,100,100,00FF00,到了"});
    loop.RunFor(5000);
    EXPECT_THAT(Messages(), IsEmpty());
    const std::intptr_t found = PointParam({100, 100});
    EXPECT_THAT(topWindows.posted, ElementsAreArray(std::vector<Posted>{
                                       {target, kWmMouseMove, 0, found},
                                       {target, kWmMouseMove, 0, found},
                                       {target, kWmLButtonDown, kMkLButton, found},
                                       {target, kWmLButtonUp, 0, found},
                                       {target, kWmMouseMove, 0, found},
                                       {target, kWmMouseMove, 0, found},
                                       {target, kWmRButtonDown, kMkRButton, found},
                                       {target, kWmRButtonUp, 0, found},
                                       // 到了's move, in the window
                                       {target, kWmMouseMove, 0, PointParam({7, 7})}}));
    const std::string window = std::to_string(target);
    EXPECT_THAT(Calls("CaptureWindowPixels"),
                ElementsAre("CaptureWindowPixels " + window + " 0 0 200 200",
                            "CaptureWindowPixels " + window + " 90 95 30 35",
                            "CaptureWindowPixels " + window + " 100 100 1 1",
                            "CaptureWindowPixels " + window + " 0 0 200 200",
                            "CaptureWindowPixels " + window + " 100 100 1 1"));
    EXPECT_THAT(Calls("CaptureScreenPixels"), IsEmpty());
    ExpectUserLeftAlone();
}

struct WaitCase {
    const char* name;
    std::function<void(fakes::FakeTopWindows&, WindowHandle)> hold;
    std::function<void(fakes::FakeTopWindows&, WindowHandle)> release;
    const char* title;
};

class BackgroundWaitTest : public BackgroundStepsTest,
                           public testing::WithParamInterface<WaitCase> {};

TEST_P(BackgroundWaitTest, AStepWaitsUntilTheWindowCanTakeIt) {
    const WaitCase& c = GetParam();
    c.hold(topWindows, target);
    Run({"1,100", "后台窗口,目标", "鼠标左键单击"});
    loop.RunFor(3000);
    EXPECT_TRUE(Running());
    EXPECT_EQ(Title(), c.title);
    EXPECT_THAT(topWindows.posted, IsEmpty());
    c.release(topWindows, target);
    loop.RunFor(2000);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Keys(target).size(), 3U);
    ExpectUserLeftAlone();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BackgroundWaitTest,
    testing::Values(
        WaitCase{
            "minimised",
            [](fakes::FakeTopWindows& w, WindowHandle t) { w.windows.at(t).minimised = true; },
            [](fakes::FakeTopWindows& w, WindowHandle t) { w.windows.at(t).minimised = false; },
            "窗口已最小化,等待还原..."},
        WaitCase{"hung", [](fakes::FakeTopWindows& w, WindowHandle t) { w.hung.push_back(t); },
                 [](fakes::FakeTopWindows& w, WindowHandle) { w.hung.clear(); },
                 "窗口没有响应,等待..."},
        WaitCase{
            "absent",
            [](fakes::FakeTopWindows& w, WindowHandle t) { w.windows.at(t).title = u"别的"; },
            [](fakes::FakeTopWindows& w, WindowHandle t) { w.windows.at(t).title = u"目标 - 甲"; },
            "未找到窗口,继续查找..."}));

TEST_F(BackgroundStepsTest, AWaitForTheWindowEndsAtTheWaitLimit) {
    topWindows.windows.at(target).minimised = true;
    Run({"1,100", "等待上限,3000", "后台窗口,目标", "鼠标左键单击"});
    loop.RunFor(5000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), ElementsAre(testing::HasSubstr("鼠标左键单击")));
}

TEST_F(BackgroundStepsTest, AWindowOfHigherRightsStopsTheRun) {
    topWindows.windows.at(target).higherRights = true;
    Run({"1,100", "后台窗口,目标", "鼠标左键单击"});
    loop.RunFor(1000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), ElementsAre(GbkToUtf8(runner.Texts().targetElevated)));
    EXPECT_THAT(topWindows.posted, IsEmpty());
}

// No title goes back to the screen; 窗口坐标 takes the place of the window.
TEST_F(BackgroundStepsTest, TheScreenComesBackWithNoTitleOrWindowCoordinates) {
    Run({"1,100", "后台窗口,目标", "鼠标移到,1,1", "后台窗口,", "鼠标移到,2,2", "后台窗口,目标",
         "窗口坐标,目标", "鼠标移到,3,3"});
    loop.RunFor(2000);
    EXPECT_THAT(topWindows.posted,
                ElementsAre(Posted{target, kWmMouseMove, 0, PointParam({1, 1})}));
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 2 2", "SetCursorPos 103 203"));
}

// A run keeps its window through the scripts it continues with; a new run
// starts on the screen.
TEST_F(BackgroundStepsTest, TheWindowIsKeptThroughAHandOverButNotIntoANewRun) {
    Run({"1,100", "后台窗口,目标", "继续执行脚本,到了"});
    loop.RunFor(1000);
    EXPECT_THAT(topWindows.posted,
                ElementsAre(Posted{target, kWmMouseMove, 0, PointParam({7, 7})}));
    names.UserSelect(2);
    LoadSelectedScript(store, names, steps);
    runner.ToggleRun();
    loop.RunFor(1000);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 7 7"));
}

}  // namespace
}  // namespace lingxi
