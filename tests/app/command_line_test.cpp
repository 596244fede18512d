// The command line: what it asks for, and the run it starts and ends.
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/fake_controls.h"
#include "fakes/scripted_dialogs.h"

namespace lingxi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct ParseCase {
    std::vector<std::string> arguments;
    bool run;
    std::string script;
    bool exit;
    std::string error;  // the start of the message; empty when none
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTheArguments) {
    std::vector<Text> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(Utf8ToGbk(argument));
    }
    CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.run, GetParam().run);
    EXPECT_EQ(GbkToUtf8(line.script), GetParam().script);
    EXPECT_EQ(line.exitAfterRun, GetParam().exit);
    if (GetParam().error.empty()) {
        EXPECT_THAT(line.error, IsEmpty());
    } else {
        EXPECT_EQ(GbkToUtf8(line.error).rfind(GetParam().error, 0), 0u) << GbkToUtf8(line.error);
        EXPECT_THAT(GbkToUtf8(line.error), HasSubstr("lingxi.exe /run <脚本名称或序号> [/exit]"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(ParseCase{{}, false, "", false, ""},
                    ParseCase{{"/run", "点击"}, true, "点击", false, ""},
                    ParseCase{{"/RUN", "2", "-Exit"}, true, "2", true, ""},
                    ParseCase{{"/exit", "/run", "a b"}, true, "a b", true, ""},
                    ParseCase{{"/run"}, false, "", false, "命令行参数不对: /run 后面"},
                    ParseCase{{"/run", ""}, false, "", false, "命令行参数不对: /run 后面"},
                    ParseCase{{"/exit"}, false, "", true, "命令行参数不对: /exit 要和"},
                    ParseCase{{"/run", "a", "/fast"}, true, "a", false, "命令行参数不对: /fast"},
                    ParseCase{{"script"}, false, "", false, "命令行参数不对: script"}));

class CommandLineRunTest : public testing::Test {
protected:
    CommandLineRunTest() {
        for (const char* name : {"", "点击", "2", "填表"}) {
            names.Add(Utf8ToGbk(name));
        }
    }
    CommandLineRun Make(std::vector<std::string> arguments) {
        std::vector<Text> gbk;
        for (const std::string& argument : arguments) {
            gbk.push_back(Utf8ToGbk(argument));
        }
        return CommandLineRun(
            ParseCommandLine(gbk), names, dialogs,
            {[this] { calls.push_back("load " + std::to_string(names.selected)); },
             [this] { calls.push_back("run"); },
             [this](int code) { calls.push_back("exit " + std::to_string(code)); }});
    }

    fakes::FakeListBox names;
    fakes::ScriptedDialogs dialogs;
    std::vector<std::string> calls;
};

TEST_F(CommandLineRunTest, ByNameOrByPlaceItSelectsAndRuns) {
    CommandLineRun byName = Make({"/run", "填表"});
    byName.Start();
    CommandLineRun byPlace = Make({"/run", "1"});
    byPlace.Start();
    EXPECT_THAT(calls, ElementsAre("load 3", "run", "load 1", "run"));
    EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

TEST_F(CommandLineRunTest, ExitCodesFollowHowTheRunEnded) {
    struct Case {
        RunEnd end;
        std::string exit;
    };
    for (Case c : {Case{RunEnd::Finished, "exit 0"}, Case{RunEnd::Stopped, "exit 0"},
                   Case{RunEnd::Failed, "exit 1"}}) {
        calls.clear();
        CommandLineRun run = Make({"/run", "点击", "/exit"});
        run.OnRunEnded(RunEnd::Finished);  // before its own run: not its end
        run.Start();
        run.OnRunEnded(c.end);
        run.OnRunEnded(c.end);  // once only
        EXPECT_THAT(calls, ElementsAre("load 1", "run", c.exit));
    }
    calls.clear();
    CommandLineRun stays = Make({"/run", "点击"});
    stays.Start();
    stays.OnRunEnded(RunEnd::Failed);
    EXPECT_THAT(calls, ElementsAre("load 1", "run"));
}

TEST_F(CommandLineRunTest, AnUnknownScriptOrOptionIsSaidAndEndsWithTwoUnderExit) {
    CommandLineRun unknown = Make({"/run", "没有", "/exit"});
    unknown.Start();
    CommandLineRun badOption = Make({"/go"});
    badOption.Start();
    CommandLineRun none = Make({});
    none.Start();
    EXPECT_THAT(calls, ElementsAre("exit 2"));
    ASSERT_EQ(dialogs.Texts().size(), 2u);
    EXPECT_EQ(GbkToUtf8(dialogs.Texts()[0]).rfind("找不到脚本: 没有", 0), 0u);
    EXPECT_EQ(GbkToUtf8(dialogs.Texts()[1]).rfind("命令行参数不对: /go", 0), 0u);
}

}  // namespace
}  // namespace lingxi
