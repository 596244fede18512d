// How a step line names the script a run continues with: by its place in
// the name list (from 1), or by its name. A field that reads as a whole
// number, or is blank, is a place, as lines have always written it; any
// other field is a name, matched byte for byte. Where several scripts share
// a name, the first of them in the list is meant.
#pragma once

#include <cstdint>
#include <optional>

#include "base/text.h"

namespace lingxi {

struct ScriptReference {
    std::int32_t number = 0;  // the place, when `name` is empty
    Text name;                // never empty, blank or a whole number when set
    bool ByName() const { return !name.empty(); }
    friend bool operator==(const ScriptReference&, const ScriptReference&) = default;
};

// The reference a step line's field makes.
ScriptReference ReadScriptReference(std::string_view field);
// The field that reads back as the reference: the name or the place.
Text ScriptReferenceField(const ScriptReference& reference);

// The place (from 1) of the script the reference means among the scripts
// whose names are `names`, in list order; nullopt when it means none.
std::optional<int> PlaceOfScript(const ScriptReference& reference, const TextList& names);

}  // namespace lingxi
