// Before the name list changes (a delete, a move, a rename): which scripts
// have a line that names a script (a continue step, a wait limit's script)
// that, after the change, would be no script or another script than before. A place means another
// script once scripts move; a name once its script is renamed or deleted, or when another script of
// that name comes before it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "scripts/script_record.h"
#include "scripts/script_reference.h"

namespace lingxi {

// Every script a line names, each field that names one alike: the step
// language reads them.
using LineReferences = std::function<std::vector<ScriptReference>(std::string_view line)>;

// One script of the name list after a change: its place before the change
// (from 1) and its name after it.
struct ListedAfter {
    int placeBefore = 0;
    Text name;
};
// The scripts after a change of the name list, in their order.
using ListChange = std::vector<ListedAfter>;

ListChange Removing(const std::vector<Script>& scripts, int place);
ListChange Swapping(const std::vector<Script>& scripts, int a, int b);
ListChange Renaming(const std::vector<Script>& scripts, int place, const Text& name);

// The names of the scripts, among those the change keeps and in their order
// after it, with a line of which any reference means a script before the
// change and no script or another one after it. A reference that means no
// script already is left alone: the change does not break it.
TextList ScriptsWithChangedReferences(const std::vector<Script>& scripts, const ListChange& change,
                                      const LineReferences& referencesOf);

}  // namespace lingxi
