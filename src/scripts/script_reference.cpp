/*
 * Reads a step line's script field as a place or a name, writes it back, and resolves it against
 * the list of names.
 */
#include "scripts/script_reference.h"

#include <algorithm>

namespace lingxi {
namespace {

// An empty field counts as blank, as do spaces and the characters from tab to carriage return.
bool IsBlank(std::string_view field) {
    return std::all_of(field.begin(), field.end(),
                       [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

ScriptReference ReadScriptReference(std::string_view field) {
    if (IsBlank(field) || IsWholeNumber(field)) {
        return {ToInteger(field), {}};
    }
    return {0, Text(field)};
}

Text ScriptReferenceField(const ScriptReference& reference) {
    return reference.ByName() ? reference.name : ToText(reference.number);
}

std::optional<int> PlaceOfScript(const ScriptReference& reference, const TextList& names) {
    if (!reference.ByName()) {
        bool listed =
            reference.number >= 1 && static_cast<std::size_t>(reference.number) <= names.size();
        return listed ? std::optional<int>(reference.number) : std::nullopt;
    }
    // The first match wins: with names a, b, a, the name a gives place 1.
    auto found = std::find(names.begin(), names.end(), reference.name);
    if (found == names.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - names.begin()) + 1;
}

}  // namespace lingxi
