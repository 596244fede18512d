// Values through a run: stored, added to, compared, filled into lines,
// kept across a continue and given by the command line.
#include "fakes/case_printer.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ValueStepsTest : public RunnerFixture {
protected:
    void Run(int script) {
        names.UserSelect(script);
        LoadSelectedScript(store, names, steps);
        runner.ToggleRun();
    }
};

// The counted loop users ask for: five clicks, then the run ends.
TEST_F(ValueStepsTest, ACounterEndsALoopThroughIf) {
    Store({{"数", {"1,100", "设置变量,次数,0", "继续执行脚本,点"}},
           {"点", {"1,100", "鼠标移到,$(次数),7", "变量加,次数,1", "如果,次数,小于,5,点"}}});
    Run(1);
    loop.RunFor(20000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Title(), "脚本运行完毕");
    EXPECT_THAT(Calls("SetCursorPos"),
                ElementsAre("SetCursorPos 0 7", "SetCursorPos 1 7", "SetCursorPos 2 7",
                            "SetCursorPos 3 7", "SetCursorPos 4 7"));
}

// A new run starts without the last run's values.
TEST_F(ValueStepsTest, ARunStartsWithNoValues) {
    Store({{"设", {"1,100", "设置变量,x,5"}}, {"用", {"1,100", "鼠标移到,$(x),1"}}});
    Run(1);
    loop.RunFor(1000);
    Run(2);
    EXPECT_THAT(Messages(), ElementsAre("变量“x”没有值,请先用设置变量给它一个值"));
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
    EXPECT_THAT(files.files[u"C:\\run\\运行记录.txt"],
                HasSubstr("第2行出错:鼠标移到,$(x),1:变量“x”没有值"));
}

TEST_F(ValueStepsTest, TheCommandLineGivesItsRunValuesAndNoOtherRun) {
    Store({{"用", {"1,100", "鼠标移到,$(x),$(y)"}}});
    runner.SetCommandLineValues({{"x", "12"}, {"y", "34"}});
    names.UserSelect(1);
    LoadSelectedScript(store, names, steps);
    runner.ToggleRun(RunCause::CommandLine);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 12 34"));
    loop.RunFor(1000);
    runner.ToggleRun(RunCause::Box);
    EXPECT_THAT(Messages(), ElementsAre("变量“x”没有值,请先用设置变量给它一个值"));
}

struct ValueErrorCase {
    std::string what;
    std::vector<std::string> lines;
    std::string message;
};

class ValueErrorTest : public ValueStepsTest, public testing::WithParamInterface<ValueErrorCase> {};

TEST_P(ValueErrorTest, StopsTheRunNamingTheValue) {
    Store({{"s", GetParam().lines}});
    Run(1);
    loop.RunFor(1000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueErrorTest,
    testing::Values(ValueErrorCase{"add_to_nothing",
                                   {"1,100", "变量加,次数,1"},
                                   "变量“次数”没有值,请先用设置变量给它一个值"},
                    ValueErrorCase{"add_to_text",
                                   {"1,100", "设置变量,次数,五", "变量加,次数,1"},
                                   "变量“次数”的值不是整数:五"},
                    ValueErrorCase{"past_64_bits",
                                   {"1,100", "设置变量,n,9223372036854775807", "变量加,n,1"},
                                   "变量“n”加上后超出范围"},
                    ValueErrorCase{"bad_name",
                                   {"1,100", "设置变量,1x,1"},
                                   "变量名错误,变量名只能由字母、汉字、数字和_组成,不能以数字开头"},
                    ValueErrorCase{"bad_comparison",
                                   {"1,100", "如果,1,相等,1,1"},
                                   "比较错误,只能是等于、不等于、小于、大于、不小于、不大于之一,"
                                   "如:如果,次数,小于,5,2"},
                    ValueErrorCase{"filled_in_then_refused",
                                   {"1,100", "设置变量,ms,abc", "延迟,$(ms)"},
                                   "<脚本命令>或<参数>错误,请检查..."}),
    [](const testing::TestParamInfo<ValueErrorCase>& info) { return info.param.what; });

// A value goes in as one field: its comma is pasted, not taken for another
// field; "{逗号}" in a stored value or a pasted text is a comma.
TEST_F(ValueStepsTest, AValueWithACommaGoesInWhole) {
    Store({{"s",
            {"1,100", "设置变量,地址,北京{逗号}海淀", "粘贴,$(地址);",
             "粘贴,a{逗号}b{等号}c{竖线}"}}});
    Run(1);
    loop.RunFor(2000);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Calls("SetClipboardText"),
                ElementsAre("SetClipboardText " + G("北京,海淀;"), "SetClipboardText a,b=c|"));
}

// A script field filled in from a value is not checked at the start: the
// value decides where the run goes.
TEST_F(ValueStepsTest, AScriptNamedByAValueIsReachedWhenTheStepRuns) {
    Store({{"甲", {"1,100", "设置变量,下一步,乙", "如果,1,小于,2,$(下一步)"}},
           {"乙", {"1,100", "鼠标移到,9,9"}}});
    Run(1);
    loop.RunFor(1000);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(names.selected, 2);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 9 9"));
}

TEST_F(ValueStepsTest, ASideThatNamesAValueStandsForIt) {
    Store({{"甲", {"1,100", "设置变量,结果,完成", "如果,结果,等于,完成,乙", "鼠标移到,1,1"}},
           {"乙",
            {"1,100", "如果,结果,不等于,完成,甲", "设置变量,d,1{逗号}5",
             "如果,$(d),不等于,1{逗号}5,甲", "设置变量,c,结果", "如果,$(c),等于,完成,甲",
             "如果,没有,等于,没有,丙"}},
           {"丙", {"1,100", "鼠标移到,3,3"}}});
    Run(1);
    loop.RunFor(1000);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 3 3"));
}

}  // namespace
}  // namespace lingxi
