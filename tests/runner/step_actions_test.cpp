// The steps' actions on their own, with a run that records what they ask of
// it: a step asks the run to wait, to hand over or to report, and never
// paces the run itself; a cancelled check leaves the step without acting.
#include "runner/step_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/codepage.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_session.h"
#include "fakes/fake_top_windows.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::ElementsAreArray;

// Records every ask as a line such as "RepeatAfter 1500", texts in UTF-8.
class RecordingRun : public StepContext {
public:
    // Every ask the step made, in order; the cases compare the whole list.
    std::vector<std::string> asks;
    // When set, RunCheck neither runs the check nor reports success, as for a check cancelled
    // before it ran.
    bool checksCancelled = false;
    // HasScript looks names and places up here, so in the cases "a", "b", 1 and 2 resolve while
    // "c", 3 and "登录" do not.
    TextList scripts = {"a", "b"};  // the name list's scripts

    void ReportError(const Text& message) override { asks.push_back("Error " + U(message)); }
    void ShowStatus(const Text& title) override { asks.push_back("Status " + U(title)); }
    void RepeatAfter(int ms) override { asks.push_back("RepeatAfter " + std::to_string(ms)); }
    void NextStepAfter(int ms) override { asks.push_back("NextStepAfter " + std::to_string(ms)); }
    // Not recorded as an ask: a branch's script check shows only through the error that follows a
    // miss.
    bool HasScript(const ScriptReference& script) override {
        return PlaceOfScript(script, scripts).has_value();
    }
    void HandOver(const ScriptReference& script) override {
        asks.push_back("HandOver " + U(ScriptReferenceField(script)));
    }
    // The limit is recorded together with the script it names, when there is one.
    void SetWaitLimit(std::int32_t ms, std::optional<ScriptReference> script) override {
        asks.push_back("WaitLimit " + std::to_string(ms) +
                       (script ? " " + U(ScriptReferenceField(*script)) : std::string()));
    }
    // What the steps found, kept apart from the asks.
    std::vector<std::string> records;
    // Kept out of `asks`, so the ask cases stay free of what the steps found.
    void Record(const Text& event) override { records.push_back(U(event)); }
    // The run's values, by name (GBK).
    std::map<Text, Text> values;
    // An absent name gives nullopt, which a step can tell apart from an empty value.
    std::optional<Text> ValueOf(const Text& name) override {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<Text>(found->second);
    }
    void SetValue(const Text& name, Text value) override { values[name] = std::move(value); }
    Text windowOrigin;
    void SetWindowOrigin(const Text& title) override { windowOrigin = title; }
    const Text& WindowOrigin() override { return windowOrigin; }
    Text backgroundWindow;
    void SetBackgroundWindow(const Text& title) override { backgroundWindow = title; }
    const Text& BackgroundWindow() override { return backgroundWindow; }
    void RunAlongside(const ScriptReference& script) override {
        asks.push_back("RunAlongside " + U(ScriptReferenceField(script)));
    }
    // The check runs at once, on the caller's thread, with a default stop_token that has no stop
    // state and so is never asked to stop. The return says whether it ran.
    bool RunCheck(const std::function<void(const std::stop_token&)>& check) override {
        asks.push_back("RunCheck");
        if (!checksCancelled) {
            check(std::stop_token());
        }
        return !checksCancelled;
    }
    // Tokens come from `stop`, so a test can request a stop on the step.
    std::stop_token StepStop() override { return stop.get_token(); }
    std::stop_source stop;

private:
    // Asks are turned into UTF-8 so the expected strings can be written as they read; step texts
    // are GBK.
    static std::string U(const Text& gbk) { return GbkToUtf8(gbk); }
};

class StepActionsTest : public testing::Test {
protected:
    // The 40x30 screen is white except one green pixel at (7,5), index 5 * 40 + 7. dot.bmp is that
    // green as a 1x1 picture; red.bmp's colour is nowhere on the screen, so searches for it fail.
    StepActionsTest() {
        desktop.pixels = {40, 30, std::vector<std::uint32_t>(40 * 30, 0xFFFFFF)};
        desktop.pixels.pixels[5 * 40 + 7] = 0x00FF00;
        files.files[u"C:\\run\\pictures\\dot.bmp"] = fakes::BmpFile(1, 1, {0x00FF00});
        files.files[u"C:\\run\\pictures\\red.bmp"] = fakes::BmpFile(1, 1, {0xFF0000});
    }
    // Acts on the step of the line, which must read.
    void Act(const std::string& line) {
        // The line is parsed from its GBK form. A line that fails to parse fails the test and is
        // not acted on.
        ParsedStep parsed = language.ParseStep(Utf8ToGbk(line));
        ASSERT_FALSE(parsed.fault) << line;
        actions.Act(*parsed.step);
    }
    // Only cursor moves and mouse events are kept, the calls that show where and how a step
    // clicked.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const std::string& call : desktop.calls) {
            // rfind with position 0 matches only at the start, which makes it a prefix test.
            if (call.rfind("MouseEvent", 0) == 0 || call.rfind("SetCursorPos", 0) == 0) {
                clicks.push_back(call);
            }
        }
        return clicks;
    }

    StepLanguage language = StepLanguage::Load();
    RunnerTexts texts = RunnerTexts::Load();
    fakes::VirtualEventLoop loop;
    fakes::RecordingDesktop desktop;
    fakes::MemoryFiles files;
    RandomGenerator random;
    MouseActions mouse{desktop, loop};
    KeyboardActions keyboard{desktop, loop};
    ScreenGrabber grabber{desktop, loop};
    RecordingRun run;
    fakes::FakeWorkstation workstation;
    fakes::FakeTopWindows topWindows;
    RunEvents events = RunEvents::Load();
    // StepActions gets the services a runner would give it, including the pictures folder that
    // holds dot.bmp and red.bmp, and reports to `run` in place of a runner.
    StepActions actions{StepServices{desktop, random, mouse, keyboard, grabber, files, files,
                                     u"C:\\run\\pictures", workstation, topWindows, loop},
                        texts, events, run};
};

// A step line and the exact asks it must make, in order.
struct AskCase {
    std::string line;
    std::vector<std::string> asks;
};

class StepAsksTest : public StepActionsTest, public testing::WithParamInterface<AskCase> {};

TEST_P(StepAsksTest, AsksTheRunForWhatConcernsIt) {
    Act(GetParam().line);
    EXPECT_THAT(run.asks, ElementsAreArray(GetParam().asks)) << GetParam().line;
}

// A found picture takes two checks and a found colour one, then a status naming (7,5). A miss
// reports and asks to repeat after 1500 ms; a colour condition on white (8,5) repeats after 100. A
// missing picture file stops after one check with an error.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepAsksTest,
    testing::Values(
        AskCase{"延迟,2000", {"NextStepAfter 2000"}},
        AskCase{"鼠标移到,5000,5", {"Error <脚本命令>或<参数>错误,请检查..."}},
        AskCase{"继续执行脚本,3", {"HandOver 3"}}, AskCase{"同时运行脚本,甲", {"RunAlongside 甲"}},
        AskCase{"找图单击,0,0,0,0,dot.bmp", {"RunCheck", "RunCheck", "Status 找到图片:7,5"}},
        AskCase{"找图双击,0,0,0,0,red.bmp",
                {"RunCheck", "RunCheck", "Status 未找到图片,继续查找...", "RepeatAfter 1500"}},
        AskCase{"找图单击,0,0,0,0,none.bmp", {"RunCheck", "Error 对比图片不存在"}},
        AskCase{"找色右键单击,0,0,0,0,00FF00", {"RunCheck", "Status 找到颜色:7,5"}},
        AskCase{"找色单击,0,0,0,0,FF0000",
                {"RunCheck", "Status 未找到颜色,继续查找...", "RepeatAfter 1500"}},
        AskCase{"颜色相同时,7,5,00FF00", {"Status 颜色:00FF00相同 ,执行下一条脚本"}},
        AskCase{"颜色相同时,8,5,00FF00",
                {"Status 颜色:FFFFFF不同,,继续检测...", "RepeatAfter 100"}},
        // A branch checks its script first, and looks only when it is there.
        AskCase{
            "找到图片时继续,0,0,0,0,dot.bmp,3",
            {"Error 脚本参数错误,在选择脚本栏第一条空白为0,下一条为1,请输入正确的脚本位置号码"}},
        AskCase{"找到图片时继续,0,0,0,0,dot.bmp,登录",
                {"Error 脚本参数错误,选择脚本栏中没有名为“登录”的脚本,"
                 "请输入正确的脚本名称或脚本位置号码"}},
        AskCase{"找到图片时继续,0,0,0,0,dot.bmp,2", {"RunCheck", "RunCheck", "HandOver 2"}},
        AskCase{"找到图片时继续,0,0,0,0,dot.bmp,b", {"RunCheck", "RunCheck", "HandOver b"}},
        AskCase{"找到图片时继续,0,0,0,0,red.bmp,2",
                {"RunCheck", "RunCheck", "Status 未找到图片,执行下一条脚本"}},
        AskCase{"找到颜色时继续,7,5,00FF00,1", {"HandOver 1"}},
        AskCase{"找到颜色时继续,7,5,00FF00,a", {"HandOver a"}},
        AskCase{"找到颜色时继续,7,5,00FF00,c",
                {"Error 脚本参数错误,选择脚本栏中没有名为“c”的脚本,"
                 "请输入正确的脚本名称或脚本位置号码"}},
        AskCase{"找到颜色时继续,7,5,FF0000,1", {"Status 颜色:00FF00不同,执行下一条脚本"}}));

// The same find-then-click serves pictures and colours: each click kind
// presses the same buttons for both.
TEST_F(StepActionsTest, PicturesAndColoursClickAlikeForEachKind) {
    const std::pair<std::string, std::string> kinds[] = {
        {"找图单击,0,0,0,0,dot.bmp", "找色单击,0,0,0,0,00FF00"},
        {"找图右键单击,0,0,0,0,dot.bmp", "找色右键单击,0,0,0,0,00FF00"},
        {"找图双击,0,0,0,0,dot.bmp", "找色双击,0,0,0,0,00FF00"},
    };
    // The calls are cleared before each step so Clicks() holds only that step's presses.
    for (const auto& [picture, colour] : kinds) {
        desktop.calls.clear();
        Act(picture);
        std::vector<std::string> pictureClicks = Clicks();
        desktop.calls.clear();
        Act(colour);
        EXPECT_EQ(Clicks(), pictureClicks) << picture;
        // This guards against two empty click lists passing as equal.
        EXPECT_FALSE(pictureClicks.empty()) << picture;
    }
}

// The worker captures into a buffer of its own, also for a single pixel, so
// that the window thread's pixel (the colour aid, a colour condition) is
// never overwritten while it reads it.
TEST_F(StepActionsTest, SearchesCaptureIntoTheWorkersBufferAndPixelsIntoTheWindows) {
    // The region from x 7 to x 8 captures one pixel wide, 8 - 7 = 1, and it goes into the worker's
    // buffer.
    Act("找色单击,7,5,8,6,00FF00");
    ASSERT_EQ(desktop.captured.count(CaptureBuffer::CheckWorker), 1u);
    EXPECT_EQ(desktop.captured[CaptureBuffer::CheckWorker].width, 1);
    EXPECT_EQ(desktop.captured.count(CaptureBuffer::WindowThread), 0u);
    // A colour condition reads its single pixel into the window thread's buffer instead.
    Act("颜色相同时,7,5,00FF00");
    EXPECT_EQ(desktop.captured.count(CaptureBuffer::WindowThread), 1u);
}

// A picture or colour that shows only on the program's own windows is not
// found there: a click would press the program's own buttons (the main
// window's, or a dialog's 确定).
TEST_F(StepActionsTest, TheSearchesLeaveTheProgramsOwnWindowsOut) {
    // A second green pixel at (30,20) falls inside the dialog's 25..35 by 15..25, and the first at
    // (7,5) inside main's 5..10 by 3..8. The third line's region covers both.
    desktop.pixels.pixels[20 * 40 + 30] = 0x00FF00;
    topWindows.AddOwn(u"main", {5, 3, 10, 8});
    topWindows.AddOwn(u"dialog", {25, 15, 35, 25});
    const char* lines[] = {"找图单击,0,0,0,0,dot.bmp", "找色单击,0,0,0,0,00FF00",
                           "找图单击,2,2,31,21,dot.bmp"};
    for (const char* line : lines) {
        run.asks.clear();
        Act(line);
        // Each search takes the not-found path and asks to repeat after 1500 ms.
        EXPECT_EQ(run.asks.back(), "RepeatAfter 1500") << line;
    }
    EXPECT_TRUE(Clicks().empty());
    // Where another window lies over the program's, what shows there is
    // that window's, and it is clicked.
    topWindows.BringToFront(topWindows.Add(u"other", {0, 0, 12, 10}));
    for (const char* line : lines) {
        run.asks.clear();
        Act(line);
        EXPECT_THAT(run.asks.back(), testing::EndsWith("7,5")) << line;
    }
    EXPECT_FALSE(Clicks().empty());
}

TEST_F(StepActionsTest, ACancelledCheckLeavesTheStepWithoutActing) {
    // The check is the only ask left: no status, repeat or hand-over follows, not even the
    // branch's hand-over to script 2, and nothing is clicked.
    run.checksCancelled = true;
    for (const char* line : {"找图单击,0,0,0,0,dot.bmp", "找色双击,0,0,0,0,00FF00",
                             "找到图片时继续,0,0,0,0,dot.bmp,2"}) {
        run.asks.clear();
        desktop.calls.clear();
        Act(line);
        EXPECT_THAT(run.asks, ElementsAre("RunCheck")) << line;
        EXPECT_TRUE(Clicks().empty()) << line;
    }
}

// While the screen is locked, input goes nowhere and a look sees the lock
// screen: every step that sends input or looks waits; the others go on.
struct LockedCase {
    const char* line;
    // True when the step needs the screen and so must wait while it is locked.
    bool waits;
};

// Names each case by its line in test output.
void PrintTo(const LockedCase& c, std::ostream* out) {
    *out << c.line << (c.waits ? " (waits)" : " (goes on)");
}

// One case per step keyword; EveryKeywordHasItsCase fails when a keyword has none.
const LockedCase kLockedCases[] = {
    {"鼠标移到,1,1", true},
    {"鼠标左键单击", true},
    {"鼠标左键双击", true},
    {"鼠标右键单击", true},
    {"鼠标左键区域单击,1,1,5,5", true},
    {"鼠标右键区域单击,1,1,5,5", true},
    {"键盘按键,a", true},
    {"键盘特殊按键,13", true},
    {"显示桌面", true},
    {"全选", true},
    {"删除", true},
    {"粘贴,x", true},
    {"组合键,^c", true},
    {"图片相同时,0,0,10,10,dot.bmp", true},
    {"找图单击,0,0,0,0,dot.bmp", true},
    {"找图右键单击,0,0,0,0,dot.bmp", true},
    {"找图双击,0,0,0,0,dot.bmp", true},
    {"颜色相同时,7,5,00FF00", true},
    {"找色单击,0,0,0,0,00FF00", true},
    {"找色右键单击,0,0,0,0,00FF00", true},
    {"找色双击,0,0,0,0,00FF00", true},
    {"找到图片时继续,0,0,0,0,dot.bmp,1", true},
    {"找到颜色时继续,7,5,00FF00,1", true},
    {"激活窗口,记事本", true},
    {"延迟,10", false},
    {"启动程序,C:\\x.exe", false},
    {"启动征途,C:\\x.exe", false},
    {"继续执行脚本,1", false},
    {"等待上限,100", false},
    {"窗口坐标,记事本", false},
    {"设置变量,次数,1", false},
    {"变量加,次数,1", false},
    {"如果,1,小于,2,1", false},
    {"窗口存在时继续,记事本,1", false},
    {"窗口不存在时继续,记事本,1", false},
    {"等待窗口关闭,记事本", false},
    {"移动窗口,记事本,1,1", false},
    {"关闭窗口,记事本", false},
    {"单击控件,记事本,确定", false},
    {"设置控件文字,记事本,Edit1,x", false},
    {"读取控件文字,记事本,Edit1,x", false},
    {"读取剪贴板,x", false},
    {"后台窗口,记事本", false},
    {"同时运行脚本,1", false},
};

class LockedScreenTest : public StepActionsTest, public testing::WithParamInterface<LockedCase> {};

TEST_P(LockedScreenTest, AStepThatNeedsTheScreenWaitsWhileItIsLocked) {
    workstation.locked = true;
    Act(GetParam().line);
    // A waiting step asks exactly this pair; any other step must ask something else, though not
    // necessarily nothing.
    const std::vector<std::string> waiting = {"Status 屏幕已锁定,等待解锁...", "RepeatAfter 500"};
    if (GetParam().waits) {
        EXPECT_EQ(run.asks, waiting);
    } else {
        EXPECT_NE(run.asks, waiting);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, LockedScreenTest, testing::ValuesIn(kLockedCases),
                         [](const testing::TestParamInfo<LockedCase>& info) {
                             // Cases are named by index, since their lines hold characters test
                             // names cannot contain.
                             return "Step" + std::to_string(info.index);
                         });

TEST(LockedScreenCasesTest, EveryKeywordHasItsCase) {
    const StepLanguage language = StepLanguage::Load();
    for (const Text& gbk : language.Keywords()) {
        const std::string keyword = GbkToUtf8(gbk);
        EXPECT_TRUE(std::any_of(std::begin(kLockedCases), std::end(kLockedCases),
                                [&](const LockedCase& c) {
                                    // A case counts when its line is the keyword alone or the
                                    // keyword followed by a comma, so a longer keyword's line does
                                    // not stand in for a shorter keyword that is its prefix.
                                    return std::string(c.line).starts_with(keyword + ",") ||
                                           c.line == keyword;
                                }))
            << keyword;
    }
}

}  // namespace
}  // namespace lingxi
