/*
 * Works out which scripts would have their references change meaning after a delete, swap or
 * rename. Removing, Swapping and Renaming each start from Unchanged, a one-to-one ListChange with
 * places from 1, and edit it. ScriptsWithChangedReferences resolves every reference against the
 * names before and after, and uses the entries' placeBefore to tell whether it still reaches the
 * same script.
 */
#include "scripts/reference_check.h"

#include <algorithm>
#include <utility>

namespace lingxi {
namespace {

ListChange Unchanged(const std::vector<Script>& scripts) {
    ListChange change;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        // Places count from 1, as the references do.
        change.push_back({static_cast<int>(i) + 1, scripts[i].name});
    }
    return change;
}

TextList NamesAfter(const ListChange& change) {
    TextList names;
    for (const ListedAfter& listed : change) {
        names.push_back(listed.name);
    }
    return names;
}

TextList NamesOf(const std::vector<Script>& scripts) {
    TextList names;
    for (const Script& script : scripts) {
        names.push_back(script.name);
    }
    return names;
}

}  // namespace

ListChange Removing(const std::vector<Script>& scripts, int place) {
    ListChange change = Unchanged(scripts);
    // Drops the entry that was at `place`; a place outside 1..size removes nothing.
    std::erase_if(change,
                  [place](const ListedAfter& listed) { return listed.placeBefore == place; });
    return change;
}

ListChange Swapping(const std::vector<Script>& scripts, int a, int b) {
    ListChange change = Unchanged(scripts);
    // at() throws if a or b is outside 1..size.
    std::swap(change.at(static_cast<std::size_t>(a - 1)),
              change.at(static_cast<std::size_t>(b - 1)));
    return change;
}

ListChange Renaming(const std::vector<Script>& scripts, int place, const Text& name) {
    ListChange change = Unchanged(scripts);
    // Only the name changes; placeBefore stays, so the entry is still the same script.
    change.at(static_cast<std::size_t>(place - 1)).name = name;
    return change;
}

TextList ScriptsWithChangedReferences(const std::vector<Script>& scripts, const ListChange& change,
                                      const LineReferences& referencesOf) {
    const TextList before = NamesOf(scripts);
    const TextList after = NamesAfter(change);
    auto changesMeaning = [&](const ScriptReference& reference) {
        // A reference that names no script before the change is not counted.
        std::optional<int> meant = PlaceOfScript(reference, before);
        if (!meant) {
            return false;
        }
        std::optional<int> meantAfter = PlaceOfScript(reference, after);
        // After swapping 1 and 2, a reference to place 1 resolves to the entry whose placeBefore
        // is 2, which is not 1, so it changed. A reference by a name that was renamed away
        // resolves to nothing, so it changed too.
        return !meantAfter ||
               change[static_cast<std::size_t>(*meantAfter - 1)].placeBefore != *meant;
    };
    TextList referring;
    for (const ListedAfter& listed : change) {
        // Looks up by placeBefore, so a deleted script is not checked and names come out in the
        // order after the change.
        const Script& script = scripts.at(static_cast<std::size_t>(listed.placeBefore - 1));
        bool breaks = std::any_of(script.lines.begin(), script.lines.end(), [&](const Text& line) {
            return std::ranges::any_of(referencesOf(line), changesMeaning);
        });
        if (breaks) {
            referring.push_back(script.name);
        }
    }
    return referring;
}

}  // namespace lingxi
