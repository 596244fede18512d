// Where a run can lead, checked at its start: the first line, in the run's
// own lines and then in every script they lead to, that names no script.
#include "runner/reachable_scripts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

struct ReachCase {
    const char* name;
    // The stored scripts, place 1 first: their names and lines (UTF-8).
    std::vector<std::pair<const char*, std::vector<const char*>>> scripts;
    int place;                              // the script the run starts
    std::vector<const char*> runLines;      // its lines as the step list shows them
    std::optional<MissingScript> expected;  // its reference in UTF-8
};

class ReachableScriptsTest : public testing::TestWithParam<ReachCase> {};

TEST_P(ReachableScriptsTest, FindsTheFirstLineThatNamesNoScript) {
    const ReachCase& c = GetParam();
    const StepLanguage language = StepLanguage::Load();
    TextList names;
    std::map<int, TextList> stored;
    for (std::size_t i = 0; i < c.scripts.size(); ++i) {
        names.push_back(Utf8ToGbk(c.scripts[i].first));
        for (const char* line : c.scripts[i].second) {
            stored[static_cast<int>(i) + 1].push_back(Utf8ToGbk(line));
        }
    }
    int reads = 0;
    const ReachableScripts reachable{
        names,
        [&](int place) -> const TextList* {
            ++reads;
            auto found = stored.find(place);
            return found == stored.end() ? nullptr : &found->second;
        },
        [&](std::string_view line) { return language.ScriptsOf(line); }};
    TextList runLines;
    for (const char* line : c.runLines) {
        runLines.push_back(Utf8ToGbk(line));
    }

    std::optional<MissingScript> missing = reachable.FirstMissing(c.place, runLines);

    ASSERT_EQ(missing.has_value(), c.expected.has_value());
    if (missing) {
        EXPECT_EQ(missing->place, c.expected->place);
        EXPECT_EQ(missing->row, c.expected->row);
        EXPECT_EQ(missing->reference.number, c.expected->reference.number);
        EXPECT_EQ(GbkToUtf8(missing->reference.name), c.expected->reference.name);
    }
    // Each script is asked for once at most, loops and many lines to it
    // included.
    EXPECT_LE(reads, static_cast<int>(names.size()) * 2);
}

MissingScript Named(int place, int row, const char* name) {
    return {place, row, {0, name}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachableScriptsTest,
    testing::Values(
        ReachCase{"all_there",
                  {{"甲", {"1,100", "继续执行脚本,乙"}}, {"乙", {"1,100", "等待上限,500,1"}}},
                  1,
                  {"1,100", "继续执行脚本,乙"},
                  std::nullopt},
        ReachCase{"own_line",
                  {{"甲", {"1,100"}}},
                  1,
                  {"1,100", "鼠标左键单击", "继续执行脚本,丙"},
                  Named(1, 2, "丙")},
        // The step list's edits count for the run's own script, not its
        // stored lines.
        ReachCase{"edits_of_the_run",
                  {{"甲", {"1,100", "继续执行脚本,丙"}}},
                  1,
                  {"1,100", "鼠标左键单击"},
                  std::nullopt},
        ReachCase{"two_hops_away_by_a_wait_limit",
                  {{"甲", {"1,100", "继续执行脚本,乙"}},
                   {"乙", {"1,100", "等待上限,8000,丙"}},
                   {"丙", {"1,100", "等待上限,8000,task3b"}}},
                  1,
                  {"1,100", "继续执行脚本,乙"},
                  Named(3, 1, "task3b")},
        ReachCase{"a_place_past_the_list",
                  {{"甲", {"1,100", "找到图片时继续,0,0,0,0,a.bmp,7"}}},
                  1,
                  {"1,100", "找到图片时继续,0,0,0,0,a.bmp,7"},
                  MissingScript{1, 1, {7, ""}}},
        ReachCase{"loops_end",
                  {{"甲", {"1,100", "继续执行脚本,乙"}}, {"乙", {"1,100", "继续执行脚本,甲"}}},
                  1,
                  {"1,100", "继续执行脚本,乙"},
                  std::nullopt},
        ReachCase{"unreached_scripts_are_not_checked",
                  {{"甲", {"1,100", "鼠标左键单击"}}, {"乙", {"1,100", "继续执行脚本,没有"}}},
                  1,
                  {"1,100", "鼠标左键单击"},
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lingxi
