// A script is a name and its lines. It is stored as one record, the name
// followed by "=" and each line ("demo=-1,1000=鼠标左键单击"), and all records
// are joined by "|" into one value of the settings file. This pair of
// functions is the only place that reads or writes that text.
#pragma once

#include <vector>

#include "base/text.h"

namespace lingxi {

inline constexpr std::string_view kRecordSeparator = "|";
inline constexpr std::string_view kLineSeparator = "=";

struct Script {
    Text name;
    TextList lines;
    friend bool operator==(const Script&, const Script&) = default;
};

// The record of one script.
Text MakeRecord(const Script& script);
// The script of one record: item 1 of the record split at "=" is the name,
// the other items are the lines (an empty last line is lost); an empty
// record is a script with no name and no lines.
Script ReadRecord(std::string_view record);

// The settings value of all scripts, and the scripts of a value. An empty
// record (a value starting with "|" or holding "||") is kept as a script
// with no name, so that every record keeps its place.
Text MakeScriptsValue(const std::vector<Script>& scripts);
std::vector<Script> ReadScriptsValue(std::string_view value);

}  // namespace lingxi
