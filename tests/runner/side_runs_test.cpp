// Runs beside the shown one (同时运行脚本): each with its own position,
// values and window; screen runs taking turns a whole step at a time; every
// stop stopping every run; the record naming each run; the end the command
// line waits for coming with the last run.
#include "fakes/case_printer.h"
#include "input/window_messages.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Posted = fakes::FakeTopWindows::Posted;

class SideRunsTest : public RunnerFixture {
protected:
    SideRunsTest() {
        a = topWindows.Add(u"窗口A", {0, 0, 100, 100});
        b = topWindows.Add(u"窗口B", {200, 0, 300, 100});
        runner.SetOnRunEnded([this](RunEnd end) { ends.push_back(end); });
    }
    void Run(int script) {
        names.UserSelect(script);
        LoadSelectedScript(store, names, steps);
        runner.ToggleRun();
    }
    // The x of every mouse move posted to `window`.
    std::vector<int> MovesTo(WindowHandle window) const {
        std::vector<int> xs;
        for (const Posted& p : topWindows.posted) {
            if (p.window == window && p.message == kWmMouseMove) {
                xs.push_back(static_cast<int>(p.lParam & 0xFFFF));
            }
        }
        return xs;
    }
    std::string Record() { return files.files[u"C:\\run\\运行记录.txt"]; }

    WindowHandle a = 0;
    WindowHandle b = 0;
    std::vector<RunEnd> ends;
};

TEST_F(SideRunsTest, EachRunHasItsOwnPlaceValuesAndWindow) {
    Store({{"起", {"1,100", "设置变量,x,5", "同时运行脚本,甲", "同时运行脚本,乙", "鼠标移到,1,1"}},
           {"甲", {"2,100", "后台窗口,A", "鼠标移到,$(x),1"}},
           {"乙", {"2,100", "后台窗口,B", "变量加,x,1", "鼠标移到,$(x),2"}}});
    Run(1);
    loop.RunFor(300);
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(Title(), "3个脚本运行中");
    loop.RunFor(3000);
    EXPECT_THAT(Messages(), IsEmpty());
    // Each began with a copy of the starter's values and changed its own.
    EXPECT_THAT(MovesTo(a), ElementsAre(5, 5));
    EXPECT_THAT(MovesTo(b), ElementsAre(6, 7));
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 1 1"));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(runBox.IsChecked());
    EXPECT_EQ(Title(), "脚本运行完毕");
    EXPECT_THAT(ends, ElementsAre(RunEnd::Finished));
    const std::string record = Record();
    EXPECT_THAT(record, HasSubstr("运行2:开始运行脚本2<甲>,由同时运行脚本启动"));
    EXPECT_THAT(record, HasSubstr("运行3:开始运行脚本3<乙>,由同时运行脚本启动"));
    EXPECT_THAT(record, HasSubstr("运行1:脚本1<起>第1遍完成"));
    EXPECT_THAT(record, HasSubstr("运行3:脚本3<乙>第2遍完成"));
    EXPECT_THAT(record, HasSubstr("运行2:运行结束:完成"));
}

// The run box stays ticked while a run beside goes on after the shown one
// has ended, and the command line hears of the end once, with the worst.
TEST_F(SideRunsTest, TheLastRunsEndIsTheEndAndAnErrorIsAnError) {
    Store({{"起", {"1,100", "同时运行脚本,甲"}},
           {"甲", {"3,100", "后台窗口,A", "鼠标移到,1,1", "鼠标移到,$(没有),1"}}});
    Run(1);
    loop.RunFor(150);
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_TRUE(runBox.IsChecked());
    EXPECT_THAT(ends, IsEmpty());
    loop.RunFor(3000);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(runBox.IsChecked());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("运行2:变量“没有”没有值")));
    EXPECT_THAT(ends, ElementsAre(RunEnd::Failed));
    EXPECT_THAT(Record(), HasSubstr("运行2:第4行出错:鼠标移到,$(没有),1"));
}

TEST_F(SideRunsTest, ARunBesideOfAMissingScriptOrOneTooManyIsAnError) {
    Store({{"起",
            {"1,100", "同时运行脚本,甲", "同时运行脚本,甲", "同时运行脚本,甲", "同时运行脚本,甲"}},
           {"甲", {"-1,1000", "后台窗口,A", "鼠标移到,1,1"}},
           {"缺", {"1,100", "同时运行脚本,没有"}}});
    Run(1);
    loop.RunFor(1000);
    // Three spare timers: the fourth run beside is refused, and the shown
    // run and three beside it go on.
    EXPECT_THAT(Messages(), ElementsAre("同时运行的脚本太多,最多4个"));
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(Title(), "3个脚本运行中");
    runner.ToggleRun(RunCause::Box);
    EXPECT_FALSE(runner.IsRunning());
    // A script that is not there refuses the start, as 继续执行脚本's does.
    Run(3);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_THAT(Messages().back(), HasSubstr("没有名为“没有”的脚本"));
}

// While a failed run's box waits for the user, the others go on, the box
// and the title already show the end, and the end is told once, as an
// error, when the box is closed.
TEST_F(SideRunsTest, AFailedRunsBoxHoldsNeitherTheEndNorTheOtherRuns) {
    Store({{"起", {"1,100", "同时运行脚本,坏", "同时运行脚本,屏幕"}},
           {"坏", {"1,100", "鼠标移到,5000,5"}},
           {"屏幕", {"3,100", "鼠标移到,9,9"}}});
    bool seen = false;
    dialogs.whileOpen = [&] {
        seen = true;
        loop.RunFor(1000);
        // The shown run and the screen run have ended behind the box.
        EXPECT_FALSE(runner.IsRunning());
        EXPECT_FALSE(runBox.IsChecked());
        EXPECT_THAT(ends, IsEmpty());
    };
    Run(1);
    loop.RunFor(2000);
    EXPECT_TRUE(seen);
    // The screen run's steps went on while the box of the failed screen
    // step was open.
    EXPECT_THAT(Calls("SetCursorPos 9 9"), testing::SizeIs(3));
    EXPECT_THAT(ends, ElementsAre(RunEnd::Failed));
}

struct StopCase {
    const char* name;
    int after;  // ms into the run
    std::function<void(Runner&)> stop;
    const char* recorded;
};

class EveryStopTest : public SideRunsTest, public testing::WithParamInterface<StopCase> {};

// A stop at any moment ends every run at once: before a run beside has
// taken its first step, while one waits for a window to close, and after
// the shown run has ended with the others still going.
TEST_P(EveryStopTest, AStopEndsEveryRun) {
    const StopCase& c = GetParam();
    Store({{"起", {"1,100", "同时运行脚本,甲", "同时运行脚本,乙"}},
           {"甲", {"-1,100", "后台窗口,A", "鼠标移到,1,1"}},
           {"乙", {"-1,100", "等待窗口关闭,窗口A"}}});
    Run(1);
    loop.RunFor(c.after);
    EXPECT_TRUE(runner.IsRunning());
    c.stop(runner);
    EXPECT_FALSE(runner.IsRunning()) << c.name;
    EXPECT_FALSE(runBox.IsChecked());
    const std::size_t posted = topWindows.posted.size();
    loop.RunFor(3000);
    EXPECT_EQ(topWindows.posted.size(), posted) << c.name;
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_THAT(ends, ElementsAre(RunEnd::Stopped));
    // Every run that started was stopped by it.
    for (const char* run : {"运行2:", "运行3:"}) {
        const bool started = Record().find(std::string(run) + "开始运行脚本") != std::string::npos;
        EXPECT_EQ(Record().find(run + std::string("运行结束:") + c.recorded) != std::string::npos,
                  started)
            << c.name << " " << run;
    }
    EXPECT_THAT(Record(), HasSubstr(std::string("运行2:运行结束:") + c.recorded)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, EveryStopTest,
    testing::Values(StopCase{"box, before the first step beside", 0,
                             [](Runner& r) { r.ToggleRun(RunCause::Box); }, "取消勾选运行"},
                    StopCase{"trigger, while they go", 550,
                             [](Runner& r) { r.ToggleRun(RunCause::Trigger); }, "热键停止"},
                    StopCase{"corner, after the shown run ended", 1000,
                             [](Runner& r) { r.StopIfRunning(RunCause::Corner); },
                             "鼠标移到左上角停止"}));

TEST_F(SideRunsTest, ACloseEndsEveryRunInTheRecord) {
    Store({{"起", {"-1,100", "同时运行脚本,甲", "延迟,100"}},
           {"甲", {"-1,100", "后台窗口,A", "鼠标移到,1,1"}}});
    Run(1);
    loop.RunFor(500);
    runner.EndForClose();
    EXPECT_THAT(Record(), HasSubstr("运行1:运行结束:窗口关闭"));
    EXPECT_THAT(Record(), HasSubstr("运行2:运行结束:窗口关闭"));
}

// A screen run's tick that falls due during another run's screen step
// waits for its next tick; a background run's goes on at once, and so does
// a step that needs no screen.
TEST_F(SideRunsTest, ScreenRunsTakeTurnsAndBackgroundRunsDoNot) {
    desktop.doubleClickTime = 500;
    std::vector<std::int64_t> postedAt;
    topWindows.onPost = [&](const Posted&) { postedAt.push_back(loop.Now()); };
    Store({{"起", {"1,100", "同时运行脚本,屏幕", "同时运行脚本,后台", "鼠标左键双击"}},
           {"屏幕", {"1,250", "鼠标移到,9,9"}},
           {"后台", {"1,250", "后台窗口,A", "鼠标移到,8,8"}}});
    Run(1);
    loop.RunFor(2000);
    EXPECT_THAT(Messages(), IsEmpty());
    // The double click pumps for 500 ms from 200 on; the screen run's ticks
    // at 250 and 500 fall within it.
    EXPECT_THAT(Timed("GetDoubleClickTime"), ElementsAre("GetDoubleClickTime @200"));
    EXPECT_THAT(Timed("SetCursorPos 9 9"), ElementsAre("SetCursorPos 9 9 @750"));
    // The background run's steps at 350 and 600 did not wait.
    EXPECT_THAT(postedAt, ElementsAre(600));
}

}  // namespace
}  // namespace lingxi
