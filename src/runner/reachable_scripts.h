// Where a run can lead: the scripts its lines name (continue, the branches,
// a wait limit's script), the scripts their lines name, and so on. A run
// is checked at its start, so that a reference to a script that is not
// there is said at once, not after a wait or hours into a run.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "scripts/script_reference.h"

namespace lingxi {

// A line that names no script, and where it stands.
struct MissingScript {
    int place = 0;  // the name-list place of the script that holds the line
    int row = 0;    // the line's row in that script
    ScriptReference reference;
};

struct ReachableScripts {
    // The names in the name list, in order (place 1 first).
    TextList names;
    // The stored lines of the script at a place, or null when none is stored.
    std::function<const TextList*(int place)> linesAt;
    // The scripts a step line names (StepLanguage::ScriptsOf).
    std::function<std::vector<ScriptReference>(std::string_view line)> scriptsOf;

    // The first reference that names no script, in the run's own lines
    // (those of the script at `place`, as the step list holds them, edits
    // included), then in each script they lead to, nearest first; every
    // script is read once, however many lines lead to it.
    std::optional<MissingScript> FirstMissing(int place, const TextList& lines) const;
};

}  // namespace lingxi
