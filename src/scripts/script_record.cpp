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
    TextList items = Split(record, kLineSeparator);
    return items.empty() ? Text() : items.front();
}

TextList ScriptLines(std::string_view record) {
    TextList items = Split(record, kLineSeparator);
    if (items.size() <= 1) {
        return {};
    }
    return TextList(items.begin() + 1, items.end());
}

}  // namespace lingxi
