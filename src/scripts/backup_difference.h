// What a backup holds against the scripts of today, in a few words for the
// list of backups: the names it has more, the names it lacks, and the names
// whose lines differ ("比现在多:甲  少:乙  改动:丙"), so that the backup from
// before a mistake is found without restoring each in turn.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text.h"
#include "scripts/script_record.h"

namespace lingxi {

struct DifferenceTexts {
    Text more;       // "比现在多:"
    Text fewer;      // "少:"
    Text changed;    // "改动:"
    Text same;       // "和现在一样"
    Text between;    // "、", between two names
    Text andOthers;  // "等", before the count of the names left out
    Text count;      // "个", after it

    static DifferenceTexts Load();
};

// At most this many names are shown in each part; the rest are counted.
inline constexpr std::size_t kNamesShown = 3;

// Scripts are matched by name; a name that several scripts share is matched
// in list order, the first with the first. The parts with no name are left
// out, and a backup that holds exactly today's scripts, in whatever order,
// is said to be the same.
Text BackupDifference(const std::vector<Script>& backup, const std::vector<Script>& now,
                      const DifferenceTexts& texts);

}  // namespace lingxi
