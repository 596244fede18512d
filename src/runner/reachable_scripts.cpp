/*
 * Walks outward from a run's lines, breadth first, through every script a line names, and returns
 * the first reference that PlaceOfScript cannot place among the names, with the place and row of
 * the line that holds it.
 */
#include "runner/reachable_scripts.h"

#include <deque>
#include <set>
#include <utility>

namespace lingxi {

std::optional<MissingScript> ReachableScripts::FirstMissing(int place,
                                                            const TextList& lines) const {
    // The run's own place is marked seen at once, so its stored lines are never read in place of
    // the given ones, which hold the step list's edits.
    std::set<int> seen{place};
    std::deque<std::pair<int, const TextList*>> toRead{{place, &lines}};
    while (!toRead.empty()) {
        const auto [holder, holderLines] = toRead.front();
        toRead.pop_front();
        // Row 0 is the header line, which names no script.
        for (std::size_t row = 1; row < holderLines->size(); ++row) {
            for (const ScriptReference& reference : scriptsOf((*holderLines)[row])) {
                // The first reference that finds no place ends the whole search; later rows and
                // scripts are not looked at.
                const std::optional<int> named = PlaceOfScript(reference, names);
                if (!named) {
                    return MissingScript{holder, static_cast<int>(row), reference};
                }
                const TextList* namedLines = linesAt ? linesAt(*named) : nullptr;
                // A script with no stored lines is neither read nor marked seen; insert's second
                // is false for a place already queued, so each script is queued once.
                if (namedLines != nullptr && seen.insert(*named).second) {
                    toRead.emplace_back(*named, namedLines);
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace lingxi
