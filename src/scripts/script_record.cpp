#include "scripts/script_record.h"

namespace lingxi {

Text MakeRecord(std::string_view name, const TextList& lines) {
    Text record(name);
    for (const Text& line : lines) {
        record.append(kLineSeparator);
        record.append(line);
    }
    return record;
}

Text ScriptName(std::string_view record) {
    // Item 1 of the split: everything before the first separator.
    int separator = Find(record, kLineSeparator);
    return separator < 0 ? Text(record) : Left(record, separator - 1);
}

TextList ScriptLines(std::string_view record) {
    TextList items = Split(record, kLineSeparator);
    if (items.size() <= 1) {
        return {};
    }
    return TextList(items.begin() + 1, items.end());
}

}  // namespace lingxi
