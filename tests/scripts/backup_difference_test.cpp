// What a backup holds against today's scripts, as the list of backups says
// it.
#include "scripts/backup_difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/codepage.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// A script in UTF-8: its name and its one line after the header.
using Named = std::pair<const char*, const char*>;

// Converts each UTF-8 name and line to GBK and gives every script the same "1,100" header, so
// scripts differ only by name and their one line.
std::vector<Script> Scripts(const std::vector<Named>& named) {
    std::vector<Script> scripts;
    for (const auto& [name, line] : named) {
        scripts.push_back({Utf8ToGbk(name), {"1,100", Utf8ToGbk(line)}});
    }
    return scripts;
}

// One comparison: a name for the test, the backup's scripts, today's scripts, and the expected
// summary in UTF-8.
struct DifferenceCase {
    const char* name;
    std::vector<Named> backup;
    std::vector<Named> now;
    const char* said;
};

class BackupDifferenceTest : public testing::TestWithParam<DifferenceCase> {};

// BackupDifference works in GBK, so its summary is turned back into UTF-8 to compare with the
// case.
TEST_P(BackupDifferenceTest, SaysWhatTheBackupHoldsAgainstToday) {
    const DifferenceCase& c = GetParam();
    EXPECT_EQ(
        GbkToUtf8(BackupDifference(Scripts(c.backup), Scripts(c.now), DifferenceTexts::Load())),
        c.said);
}

// Order does not matter. Parts are joined by two spaces in the order more, fewer, changed.
// Repeated names are matched by occurrence. Five extra names show as the first three followed by
// the count 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupDifferenceTest,
    testing::Values(
        DifferenceCase{"same",
                       {{"甲", "延迟,1"}, {"乙", "延迟,2"}},
                       {{"甲", "延迟,1"}, {"乙", "延迟,2"}},
                       "和现在一样"},
        DifferenceCase{"same_in_another_order",
                       {{"乙", "延迟,2"}, {"甲", "延迟,1"}},
                       {{"甲", "延迟,1"}, {"乙", "延迟,2"}},
                       "和现在一样"},
        DifferenceCase{"every_part",
                       {{"甲", "延迟,1"}, {"丙", "延迟,9"}, {"丁", "延迟,4"}},
                       {{"甲", "延迟,1"}, {"乙", "延迟,2"}, {"丙", "延迟,3"}},
                       "比现在多:丁  少:乙  改动:丙"},
        DifferenceCase{"only_fewer", {}, {{"甲", "延迟,1"}}, "少:甲"},
        // Two scripts of one name: the second is what the backup has more.
        DifferenceCase{"a_name_twice",
                       {{"甲", "延迟,1"}, {"甲", "延迟,5"}},
                       {{"甲", "延迟,1"}},
                       "比现在多:甲"},
        DifferenceCase{"a_name_twice_the_second_changed",
                       {{"甲", "延迟,1"}, {"甲", "延迟,5"}},
                       {{"甲", "延迟,1"}, {"甲", "延迟,6"}},
                       "改动:甲"},
        DifferenceCase{
            "many_names_are_counted",
            {{"a", "延迟,1"}, {"b", "延迟,1"}, {"c", "延迟,1"}, {"d", "延迟,1"}, {"e", "延迟,1"}},
            {},
            "比现在多:a、b、c等5个"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lingxi
