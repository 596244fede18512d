// Which scripts' lines that name a script (continue steps, wait limits) a
// change of the name list would make mean no script or another script, for
// each kind of change, with the step language reading the lines.
#include "scripts/reference_check.h"

#include <array>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/utf8_texts.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// Five scripts, each with one line after its header (UTF-8).
using ScriptLines = std::array<const char*, 5>;

std::vector<Script> Scripts(const ScriptLines& lines) {
    const char* const names[] = {"登录", "巡逻", "收尾", "循环", "坏"};
    std::vector<Script> scripts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        scripts.push_back({Utf8ToGbk(names[i]), {"1,100", Utf8ToGbk(lines[i])}});
    }
    return scripts;
}

// The same references, made by the continue steps and by wait limits: every
// field that names a script follows the same rules.
struct ReferringLines {
    const char* what;
    ScriptLines lines;
};

const ReferringLines kContinueSteps{
    "ContinueSteps",
    {
        "鼠标左键单击",
        "继续执行脚本,1",                      // 登录 by its place
        "找到颜色时继续,1,1,FFFFFF,登录",      // 登录 by its name
        "找到图片时继续,0,0,0,0,a.bmp,4,300",  // itself, a bad tolerance
        "继续执行脚本,9",                      // no script already
    }};
const ReferringLines kWaitLimits{"WaitLimits",
                                 {
                                     "鼠标左键单击",
                                     "等待上限,1500,1",     // 登录 by its place
                                     "等待上限,1500,登录",  // 登录 by its name
                                     "等待上限,1500,4,x",   // itself, with a field too many
                                     "等待上限,1500,9",     // no script already
                                 }};

struct ChangeCase {
    const char* what;
    std::function<ListChange(const std::vector<Script>&)> change;
    std::vector<std::string> referring;  // UTF-8
};

class ReferenceCheckTest : public testing::TestWithParam<std::tuple<ChangeCase, ReferringLines>> {};

TEST_P(ReferenceCheckTest, NamesTheScriptsWhoseLinesWouldMeanAnotherScript) {
    const auto& [change, referringLines] = GetParam();
    const StepLanguage language = StepLanguage::Load();
    const std::vector<Script> scripts = Scripts(referringLines.lines);
    TextList referring = ScriptsWithChangedReferences(
        scripts, change.change(scripts),
        [&](std::string_view line) { return language.ScriptsOf(line); });
    EXPECT_EQ(Utf8Texts(referring), change.referring);
}

using S = const std::vector<Script>&;

INSTANTIATE_TEST_SUITE_P(
    Changes, ReferenceCheckTest,
    testing::Combine(
        testing::Values(
            // The places after the deleted one all move up: 4 now means 坏.
            ChangeCase{
                "DeleteTheTarget", [](S s) { return Removing(s, 1); }, {"巡逻", "收尾", "循环"}},
            ChangeCase{"DeleteTheLast", [](S s) { return Removing(s, 5); }, {}},
            // Its own lines go with it; 坏's 9 meant no script before either.
            ChangeCase{"DeleteTheOneReferringToItself", [](S s) { return Removing(s, 4); }, {}},
            ChangeCase{"MoveTheReferringOneAbove", [](S s) { return Swapping(s, 1, 2); }, {"巡逻"}},
            ChangeCase{
                "MoveAScriptReferringToItself", [](S s) { return Swapping(s, 3, 4); }, {"循环"}},
            ChangeCase{"MoveUnreferencedOnes", [](S s) { return Swapping(s, 2, 3); }, {}},
            ChangeCase{
                "RenameTheTarget", [](S s) { return Renaming(s, 1, Utf8ToGbk("入口")); }, {"收尾"}},
            // A later script of the same name leaves the name meaning the first.
            ChangeCase{"RenameAnotherToTheSameName",
                       [](S s) { return Renaming(s, 2, Utf8ToGbk("登录")); },
                       {}},
            ChangeCase{
                "RenameToTheSameName", [](S s) { return Renaming(s, 1, Utf8ToGbk("登录")); }, {}}),
        testing::Values(kContinueSteps, kWaitLimits)),
    [](const testing::TestParamInfo<std::tuple<ChangeCase, ReferringLines>>& info) {
        return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
    });

// A name that comes to mean the first of two scripts of that name means
// another script than before.
TEST(ReferenceCheckDuplicatesTest, AMoveThatPutsAnotherScriptOfTheNameFirstChangesTheName) {
    const StepLanguage language = StepLanguage::Load();
    const std::vector<Script> scripts = {{"a", {"1,100"}},
                                         {"b", {"1,100"}},
                                         {"b", {"1,100"}},
                                         {"c", {"1,100", Utf8ToGbk("继续执行脚本,b")}}};
    auto referencesOf = [&](std::string_view line) { return language.ScriptsOf(line); };
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Swapping(scripts, 2, 3), referencesOf),
                testing::ElementsAre("c"));
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Swapping(scripts, 1, 2), referencesOf),
                testing::IsEmpty());
}

// A line may name several scripts: it breaks when any of them comes to mean
// another script, whichever its place on the line.
TEST(ReferenceCheckSeveralTest, ALineBreaksWhenAnyOfItsScriptsChanges) {
    const std::vector<Script> scripts = {
        {"a", {"1,100"}}, {"b", {"1,100"}}, {"c", {"1,100"}}, {"d", {"1,100", "both"}}};
    auto referencesOf = [](std::string_view line) {
        return line == "both" ? std::vector<ScriptReference>{{1, {}}, {0, "c"}}
                              : std::vector<ScriptReference>{};
    };
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Swapping(scripts, 1, 2), referencesOf),
                testing::ElementsAre("d"));
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Renaming(scripts, 3, "e"), referencesOf),
                testing::ElementsAre("d"));
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Swapping(scripts, 2, 3), referencesOf),
                testing::IsEmpty());
}

}  // namespace
}  // namespace lingxi
