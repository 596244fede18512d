// The command line: what it asks for, and the run it starts and ends.
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "fakes/run_record_text.h"
#include "fakes/scripted_dialogs.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// One row of the parse table: the words as typed (UTF-8), whether a run is asked for, the script
// named, whether to exit after it, the expected start of the error, and the /set values by name.
struct ParseCase {
    std::vector<std::string> arguments;
    bool run;
    std::string script;
    bool exit;
    std::string error;                               // the start of the message; empty when none
    std::map<std::string, std::string> values = {};  // /set, in UTF-8
};

// Labels a failing row by its arguments alone, so the failure message shows what was typed.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.arguments);
}

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTheArguments) {
    // ParseCommandLine reads GBK text, so each UTF-8 argument is converted first; results are
    // converted back to UTF-8 for comparison.
    std::vector<Text> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(Utf8ToGbk(argument));
    }
    CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.run, GetParam().run);
    EXPECT_EQ(GbkToUtf8(line.script), GetParam().script);
    EXPECT_EQ(line.exitAfterRun, GetParam().exit);
    std::map<std::string, std::string> values;
    // Collected into a std::map, so the order of the /set words does not matter to the comparison.
    for (const auto& [name, value] : line.values) {
        values[GbkToUtf8(name)] = GbkToUtf8(value);
    }
    EXPECT_EQ(values, GetParam().values);
    // A row with no expected error demands an empty error; otherwise the message must start with
    // the expected text and also carry the usage line.
    if (GetParam().error.empty()) {
        EXPECT_THAT(line.error, IsEmpty());
    } else {
        // rfind with position 0 can only match at the start, so this is a starts-with test; the
        // full message is printed on failure.
        EXPECT_EQ(GbkToUtf8(line.error).rfind(GetParam().error, 0), 0u) << GbkToUtf8(line.error);
        EXPECT_THAT(GbkToUtf8(line.error),
                    HasSubstr("lingxi.exe /run <脚本名称或序号> [/set 变量名=值]... [/exit]"));
    }
}

// Only the exact forms are taken, in either order of /run and /exit; a
// refused line asks for nothing but its message, whatever it held besides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(
        ParseCase{{}, false, "", false, ""}, ParseCase{{"/run", "点击"}, true, "点击", false, ""},
        ParseCase{{"/RUN", "2", "-Exit"}, true, "2", true, ""},
        ParseCase{{"/exit", "/run", "a b"}, true, "a b", true, ""},
        ParseCase{{"/run"}, false, "", false, "命令行参数不对: /run 后面"},
        ParseCase{{"/run", ""}, false, "", false, "命令行参数不对: /run 后面"},
        ParseCase{{"/run", "/exit"}, false, "", false, "命令行参数不对: /run 后面"},
        ParseCase{{"/run", "-备份", "/exit"}, false, "", false, "命令行参数不对: /run 后面"},
        ParseCase{{"/exit"}, false, "", false, "命令行参数不对: /exit 要和"},
        ParseCase{{"/run", "a", "/fast"}, false, "", false, "命令行参数不对: /fast"},
        ParseCase{{"/rn", "填表", "/exit"}, false, "", false, "命令行参数不对: /rn"},
        ParseCase{{"/exit", "/rn", "填表"}, false, "", false, "命令行参数不对: /rn"},
        ParseCase{{"/run", "a", "b"}, false, "", false, "命令行参数不对: b"},
        ParseCase{{"/run", "a", "/run", "b"}, false, "", false, "命令行参数不对: /run"},
        ParseCase{{"/run", "a", "/exit", "-EXIT"}, false, "", false, "命令行参数不对: -EXIT"},
        ParseCase{{"/exit", "/run", "a", "/exit"}, false, "", false, "命令行参数不对: /exit"},
        ParseCase{{"script"}, false, "", false, "命令行参数不对: script"},
        // Values to start with, the three characters a line cannot hold
        // written out; an empty value is a value.
        ParseCase{{"/run", "a", "/set", "次数=3", "-SET", "地址=北京{逗号}海淀{等号}{竖线}"},
                  true,
                  "a",
                  false,
                  "",
                  {{"次数", "3"}, {"地址", "北京,海淀=|"}}},
        ParseCase{{"/set", "x=1=2", "/exit", "/run", "a", "/set", "_空="},
                  true,
                  "a",
                  true,
                  "",
                  {{"x", "1=2"}, {"_空", ""}}},
        ParseCase{{"/run", "a", "/set"}, false, "", false, "命令行参数不对: /set 后面要写"},
        ParseCase{{"/run", "a", "/set", "x"}, false, "", false, "命令行参数不对: /set 后面要写"},
        ParseCase{
            {"/run", "a", "/set", "/exit"}, false, "", false, "命令行参数不对: /set 后面要写"},
        ParseCase{{"/run", "a", "/set", "=1"}, false, "", false, "命令行参数不对: /set 的变量名"},
        ParseCase{{"/run", "a", "/set", "1x=2"}, false, "", false, "命令行参数不对: /set 的变量名"},
        ParseCase{
            {"/run", "a", "/set", "a b=2"}, false, "", false, "命令行参数不对: /set 的变量名"},
        ParseCase{{"/run", "a", "/set", "x=1", "/set", "x=2"},
                  false,
                  "",
                  false,
                  "命令行参数不对: /set 给同一个"},
        ParseCase{{"/set", "x=1"}, false, "", false, "命令行参数不对: /set 要和"}));

// Holds the script list, dialogs, in-memory files and run record that a CommandLineRun works
// against. Each callback appends to calls, so a test checks the order of load, run and exit.
class CommandLineRunTest : public testing::Test {
protected:
    CommandLineRunTest() {
        // The empty name at index 0 puts the k-th script at index k: "点击" is 1, "2" is 2, "填表" is
        // 3, "/备份" is 4.
        for (const char* name : {"", "点击", "2", "填表", "/备份"}) {
            names.Add(Utf8ToGbk(name));
        }
    }
    // Builds a run from UTF-8 words; the load callback records the list's selected index at the
    // moment of loading.
    CommandLineRun Make(std::vector<std::string> arguments) {
        std::vector<Text> gbk;
        for (const std::string& argument : arguments) {
            gbk.push_back(Utf8ToGbk(argument));
        }
        return CommandLineRun(
            ParseCommandLine(gbk), names, dialogs, record,
            {[this] { calls.push_back("load " + std::to_string(names.selected)); },
             [this] { calls.push_back("run"); },
             [this](int code) { calls.push_back("exit " + std::to_string(code)); }});
    }

    // The run record's text as written into the in-memory files.
    std::string Record() { return fakes::RunRecordText(files); }

    fakes::FakeListBox names;
    fakes::ScriptedDialogs dialogs;
    fakes::MemoryFiles files;
    fakes::FakeClock clock;
    // The record writes under C:\run through the in-memory files and the fake clock.
    RunRecord record{files, clock, u"C:\\run"};
    std::vector<std::string> calls;
};

TEST_F(CommandLineRunTest, ByNameOrByPlaceItSelectsAndRuns) {
    CommandLineRun byName = Make({"/run", "填表"});
    byName.Start();
    CommandLineRun byPlace = Make({"/run", "1"});
    byPlace.Start();
    // A name that reads as an option is reached by its place.
    CommandLineRun optionLikeName = Make({"/run", "4"});
    optionLikeName.Start();
    // "填表" is found by name at 3, "1" selects place 1, and "4" selects "/备份" at 4; each load is
    // followed by its run.
    EXPECT_THAT(calls, ElementsAre("load 3", "run", "load 1", "run", "load 4", "run"));
    // A script that is found shows no dialog.
    EXPECT_THAT(dialogs.Texts(), IsEmpty());
}

// A name with characters that GBK has not would read as "??": it names no
// script, not one whose name is question marks.
TEST_F(CommandLineRunTest, ANameOutsideGbkNamesNoScript) {
    names.Add("??");
    // Parsed from UTF-16, so the parser can tell that the Korean name has no GBK form.
    CommandLine line = ParseCommandLine(std::vector<std::u16string>{u"/run", u"한국", u"/exit"});
    EXPECT_TRUE(line.scriptOutsideGbk);
    CommandLineRun run(line, names, dialogs, record,
                       {[] {}, [this] { calls.push_back("run"); },
                        [this](int code) { calls.push_back("exit " + std::to_string(code)); }});
    run.Start();
    // With /exit, the unfound script ends the program with code 2 and nothing is run.
    EXPECT_THAT(calls, ElementsAre("exit 2"));
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_THAT(GbkToUtf8(dialogs.Texts()[0]), HasSubstr("找不到脚本"));
    // A name that GBK holds is read as before.
    EXPECT_FALSE(ParseCommandLine(std::vector<std::u16string>{u"/run", u"填表"}).scriptOutsideGbk);
    EXPECT_EQ(GbkToUtf8(ParseCommandLine(std::vector<std::u16string>{u"/run", u"填表"}).script),
              "填表");
}

TEST_F(CommandLineRunTest, ExitCodesFollowHowTheRunEnded) {
    struct Case {
        RunEnd end;
        std::string exit;
    };
    // Finished and Stopped both exit with 0; only Failed exits with 1.
    for (Case c : {Case{RunEnd::Finished, "exit 0"}, Case{RunEnd::Stopped, "exit 0"},
                   Case{RunEnd::Failed, "exit 1"}}) {
        // calls is cleared each pass, so every case checks its own load, run and exit.
        calls.clear();
        CommandLineRun run = Make({"/run", "点击", "/exit"});
        run.OnRunEnded(RunEnd::Finished);  // before its own run: not its end
        run.Start();
        run.OnRunEnded(c.end);
        // A second end after the first produces no second exit call.
        run.OnRunEnded(c.end);  // once only
        EXPECT_THAT(calls, ElementsAre("load 1", "run", c.exit));
    }
    // Without /exit, even a failed run makes no exit call.
    calls.clear();
    CommandLineRun stays = Make({"/run", "点击"});
    stays.Start();
    stays.OnRunEnded(RunEnd::Failed);
    EXPECT_THAT(calls, ElementsAre("load 1", "run"));
}

// Each row must show exactly one dialog starting with the message and write it to the record. An
// exit call comes only with /exit, or with a refused line, which exits with 2 even without /exit
// (as for "/go").
TEST_F(CommandLineRunTest, ARefusedLineEndsWithTwoAnUnknownScriptOnlyUnderExit) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // its start
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{"/run", "没有", "/exit"}, "找不到脚本: 没有", {"exit 2"}},
        {{"/run", "没有"}, "找不到脚本: 没有", {}},
        {{"/go"}, "命令行参数不对: /go", {"exit 2"}},
        {{"/rn", "填表", "/exit"}, "命令行参数不对: /rn", {"exit 2"}},
        {{"/run", "/exit"}, "命令行参数不对: /run 后面", {"exit 2"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Dialogs and files are reset each pass (files at the end), so each row sees only its own
        // dialog and record.
        dialogs.shown.clear();
        CommandLineRun run = Make(c.arguments);
        run.Start();
        std::string label = testing::PrintToString(c.arguments);
        EXPECT_EQ(calls, c.calls) << label;
        ASSERT_EQ(dialogs.Texts().size(), 1u) << label;
        EXPECT_EQ(GbkToUtf8(dialogs.Texts()[0]).rfind(c.message, 0), 0u)
            << GbkToUtf8(dialogs.Texts()[0]);
        // The record says what was wrong, the usage left out.
        EXPECT_THAT(Record(), HasSubstr("命令行启动失败:" + c.message)) << label;
        // The record must not hold the 序号从1起 text.
        EXPECT_THAT(Record(), testing::Not(HasSubstr("序号从1起"))) << label;
        files.files.clear();
    }
    calls.clear();
    dialogs.shown.clear();
    // An empty line loads nothing, shows nothing and writes no record.
    CommandLineRun none = Make({});
    none.Start();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(dialogs.Texts(), IsEmpty());
    EXPECT_EQ(Record(), "");
}

// /exit among the words, even of a line refused, means that nobody is there
// to read a box; a line without it has somebody to read it.
TEST(UnattendedLineTest, ExitAmongTheWordsTakenOrRefused) {
    // "/EXIT" and a refused "/rn" line still count as unattended; a misspelt "/exti" does not.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"/run", "a", "/exit"}, true},
        {{"/run", "a"}, false},
        {{"/rn", "a", "/exit"}, true},
        {{"/run", "/EXIT"}, true},
        {{"/exit"}, true},
        {{"/run", "a", "/exti"}, false},
        {{}, false},
    };
    for (const auto& [arguments, unattended] : cases) {
        // The arguments are ASCII only, so they go into Text without Utf8ToGbk.
        std::vector<Text> gbk(arguments.begin(), arguments.end());
        EXPECT_EQ(ParseCommandLine(gbk).unattended, unattended)
            << testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace lingxi
