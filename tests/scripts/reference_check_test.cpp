// Which scripts' continue steps a change of the name list would make mean
// no script or another script, for each kind of change, with the step
// language reading the lines.
#include "scripts/reference_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

std::vector<Script> Scripts() {
    auto script = [](const char* name, const char* line) {
        return Script{Utf8ToGbk(name), {"1,100", Utf8ToGbk(line)}};
    };
    return {
        script("登录", "鼠标左键单击"),
        script("巡逻", "继续执行脚本,1"),                      // 登录 by its place
        script("收尾", "找到颜色时继续,1,1,FFFFFF,登录"),      // 登录 by its name
        script("循环", "找到图片时继续,0,0,0,0,a.bmp,4,300"),  // itself, with a bad tolerance
        script("坏", "继续执行脚本,9"),                        // no script already
    };
}

struct ChangeCase {
    const char* what;
    std::function<ListChange(const std::vector<Script>&)> change;
    std::vector<std::string> referring;  // UTF-8
};

class ReferenceCheckTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ReferenceCheckTest, NamesTheScriptsWhoseLinesWouldMeanAnotherScript) {
    const StepLanguage language = StepLanguage::Load();
    const std::vector<Script> scripts = Scripts();
    TextList referring = ScriptsWithChangedReferences(
        scripts, GetParam().change(scripts),
        [&](std::string_view line) { return language.ScriptOf(line); });
    std::vector<std::string> names;
    for (const Text& name : referring) {
        names.push_back(GbkToUtf8(name));
    }
    EXPECT_EQ(names, GetParam().referring);
}

using S = const std::vector<Script>&;

INSTANTIATE_TEST_SUITE_P(
    Changes, ReferenceCheckTest,
    testing::Values(
        // The places after the deleted one all move up: 4 now means 坏.
        ChangeCase{"DeleteTheTarget", [](S s) { return Removing(s, 1); }, {"巡逻", "收尾", "循环"}},
        ChangeCase{"DeleteTheLast", [](S s) { return Removing(s, 5); }, {}},
        // Its own lines go with it; 坏's 9 meant no script before either.
        ChangeCase{"DeleteTheOneReferringToItself", [](S s) { return Removing(s, 4); }, {}},
        ChangeCase{"MoveTheReferringOneAbove", [](S s) { return Swapping(s, 1, 2); }, {"巡逻"}},
        ChangeCase{"MoveAScriptReferringToItself", [](S s) { return Swapping(s, 3, 4); }, {"循环"}},
        ChangeCase{"MoveUnreferencedOnes", [](S s) { return Swapping(s, 2, 3); }, {}},
        ChangeCase{
            "RenameTheTarget", [](S s) { return Renaming(s, 1, Utf8ToGbk("入口")); }, {"收尾"}},
        // A later script of the same name leaves the name meaning the first.
        ChangeCase{"RenameAnotherToTheSameName",
                   [](S s) { return Renaming(s, 2, Utf8ToGbk("登录")); },
                   {}},
        ChangeCase{
            "RenameToTheSameName", [](S s) { return Renaming(s, 1, Utf8ToGbk("登录")); }, {}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.what; });

// A name that comes to mean the first of two scripts of that name means
// another script than before.
TEST(ReferenceCheckDuplicatesTest, AMoveThatPutsAnotherScriptOfTheNameFirstChangesTheName) {
    const StepLanguage language = StepLanguage::Load();
    const std::vector<Script> scripts = {{"a", {"1,100"}},
                                         {"b", {"1,100"}},
                                         {"b", {"1,100"}},
                                         {"c", {"1,100", Utf8ToGbk("继续执行脚本,b")}}};
    auto referenceOf = [&](std::string_view line) { return language.ScriptOf(line); };
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Swapping(scripts, 2, 3), referenceOf),
                testing::ElementsAre("c"));
    EXPECT_THAT(ScriptsWithChangedReferences(scripts, Swapping(scripts, 1, 2), referenceOf),
                testing::IsEmpty());
}

}  // namespace
}  // namespace lingxi
