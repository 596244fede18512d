#include "fakes/case_printer.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

const char kPosition[] =
    "脚本参数错误,在选择脚本栏第一条空白为0,下一条为1,请输入正确的脚本位置号码";

class ContinueStepTest : public RunnerFixture {
protected:
    void SetUp() override {
        Store({{"first", {"2,100", "鼠标移到,1,1"}},
               {"second", {"-1,100", "鼠标移到,2,2", "继续执行脚本,1"}},
               {"self", {"1,100", "继续执行脚本,3"}}});
    }
    void Run(int script) {
        names.UserSelect(script);
        LoadSelectedScript(store, names, steps);
        runner.ToggleRun();
    }
};

TEST_F(ContinueStepTest, HandsTheRunToTheOtherScriptAtTheNextTick) {
    Run(2);
    loop.RunUntil(100);
    // The second script's step 2 continues with the first script, whose
    // header (two passes) takes over and whose step 1 waits for the tick.
    EXPECT_EQ(names.selected, 1);
    EXPECT_EQ(steps.items, (std::vector<std::string>{"2,100", G("鼠标移到,1,1")}));
    EXPECT_THAT(Titles(), ElementsAre("无限循环中...", "继续执行脚本:first", "剩余次数:2"));
    EXPECT_EQ(Timed("SetCursorPos"), (std::vector<std::string>{"SetCursorPos 2 2 @0"}));
    EXPECT_TRUE(runBox.checked);
    loop.RunUntil(300);
    EXPECT_THAT(Timed("SetCursorPos"), ElementsAre("SetCursorPos 2 2 @0", "SetCursorPos 1 1 @200",
                                                   "SetCursorPos 1 1 @300"));
    EXPECT_EQ(Title(), "剩余次数:1");
    loop.RunUntil(400);
    EXPECT_EQ(Title(), "脚本运行完毕");
}

TEST_F(ContinueStepTest, AScriptThatContinuesWithItselfRestartsWithoutRecursion) {
    Run(3);
    loop.RunFor(10000);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_LE(loop.deepestNesting, 1);
    EXPECT_EQ(Title(), "剩余次数:1");
}

struct ContinueErrorCase {
    std::string line;
    std::vector<std::string> titles;
    std::string message;
};

class ContinueErrorTest : public ContinueStepTest,
                          public testing::WithParamInterface<ContinueErrorCase> {};

TEST_P(ContinueErrorTest, StopsAndReports) {
    Show({"-1,100", GetParam().line});
    runner.ToggleRun();
    EXPECT_THAT(Titles(), testing::ElementsAreArray(GetParam().titles));
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message));
    EXPECT_FALSE(Running());
}

constexpr const char* kErrorTitle = "脚本命令或脚本参数错误,请检查...";

// A line that names no script refuses the run at its start; one that the
// step language cannot read names none and stops the run when it is reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueErrorTest,
    testing::Values(ContinueErrorCase{"继续执行脚本,0", {kErrorTitle}, kPosition},
                    ContinueErrorCase{"继续执行脚本,4", {kErrorTitle}, kPosition},
                    ContinueErrorCase{"继续执行脚本,-1", {kErrorTitle}, kPosition},
                    ContinueErrorCase{"继续执行脚本,2,x",
                                      {"无限循环中...", "继续执行脚本:second", kErrorTitle},
                                      "脚本命令参数不对"},
                    // No field at all reads as the place 0, which no script has.
                    ContinueErrorCase{"继续执行脚本", {kErrorTitle}, kPosition}));

// A line anywhere the run can lead that names no script (here a wait
// limit's, two scripts on) is said at the start: no step runs, and the
// record names the script and the line.
TEST_F(ContinueStepTest, AMissingScriptWhereTheRunLeadsRefusesItsStart) {
    Store({{"甲", {"1,100", "鼠标移到,1,1", "继续执行脚本,乙"}},
           {"乙", {"1,100", "等待上限,8000,task3b"}}});
    Run(1);
    loop.RunFor(1000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Timed("SetCursorPos"), IsEmpty());
    EXPECT_THAT(Messages(), ElementsAre("脚本“乙”第2行:脚本参数错误,选择脚本栏中没有名为“task3b”"
                                        "的脚本,请输入正确的脚本名称或脚本位置号码"));
    EXPECT_THAT(files.files[u"C:\\run\\运行记录.txt"],
                testing::HasSubstr("第2行出错:等待上限,8000,task3b:脚本“乙”第2行:"));
}

// A name is looked up in the name list when the step runs, so it reaches
// its script wherever the list has moved it since the line was written.
TEST_F(ContinueStepTest, ANameReachesItsScriptAfterTheListChanged) {
    Store({{"self", {"1,100", "继续执行脚本,3"}},
           {"first", {"2,100", "鼠标移到,1,1"}},
           {"second", {"-1,100", "继续执行脚本,first"}}});
    Run(3);
    EXPECT_EQ(names.selected, 2);
    EXPECT_EQ(steps.items, (std::vector<std::string>{"2,100", G("鼠标移到,1,1")}));
    EXPECT_THAT(Titles(), ElementsAre("无限循环中...", "继续执行脚本:first", "剩余次数:2"));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ContinueStepTest, ANameNoScriptHasIsReportedWithTheNameAtTheStart) {
    Show({"-1,100", "继续执行脚本,登录"});
    runner.ToggleRun();
    EXPECT_THAT(Titles(), ElementsAre("脚本命令或脚本参数错误,请检查..."));
    EXPECT_THAT(Messages(), ElementsAre("脚本参数错误,选择脚本栏中没有名为“登录”的脚本,"
                                        "请输入正确的脚本名称或脚本位置号码"));
    EXPECT_FALSE(Running());
}

TEST_F(ContinueStepTest, TheLastScriptNumberIsAccepted) {
    Show({"-1,100", "继续执行脚本,3"});
    runner.ToggleRun();
    EXPECT_EQ(names.selected, 3);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_TRUE(Running());
}

}  // namespace
}  // namespace lingxi
