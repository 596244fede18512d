// A script is a name and its lines; it is stored as one record, the name
// followed by "=" and each line ("demo=-1,1000=鼠标左键单击"), and all records
// are joined by "|" into one value of the settings file.
#pragma once

#include "base/text.h"

namespace lingxi {

inline constexpr std::string_view kRecordSeparator = "|";
inline constexpr std::string_view kLineSeparator = "=";

Text MakeRecord(std::string_view name, const TextList& lines);
// Item 1 of the record split at "="; empty for an empty record.
Text ScriptName(std::string_view record);
// Items 2 to the end of the record split at "=".
TextList ScriptLines(std::string_view record);

}  // namespace lingxi
