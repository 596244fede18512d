#include "scripts/script_record.h"

namespace lingxi {

Text MakeRecord(const Script& script) {
    Text record = script.name;
    for (const Text& line : script.lines) {
        record.append(kLineSeparator);
        record.append(line);
    }
    return record;
}

Script ReadRecord(std::string_view record) {
    // The name is everything before the first separator, even when a split
    // would drop it as an empty last piece.
    int separator = Find(record, kLineSeparator);
    if (separator < 0) {
        return {Text(record), {}};
    }
    TextList items = Split(record, kLineSeparator);
    return {Left(record, separator - 1), TextList(items.begin() + 1, items.end())};
}

Text MakeScriptsValue(const std::vector<Script>& scripts) {
    Text value;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        if (i > 0) {
            value.append(kRecordSeparator);
        }
        value.append(MakeRecord(scripts[i]));
    }
    return value;
}

std::vector<Script> ReadScriptsValue(std::string_view value) {
    std::vector<Script> scripts;
    for (std::string_view record : SplitViews(value, kRecordSeparator)) {
        scripts.push_back(ReadRecord(record));
    }
    return scripts;
}

}  // namespace lingxi
