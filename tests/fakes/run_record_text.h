// The run record as a test reads it: its text after the byte order mark.
#pragma once

#include <string>

#include "fakes/memory_files.h"

namespace lingxi::fakes {

// The text of "运行记录.txt" in the run directory after its byte order
// mark, in UTF-8; empty when there is no record.
inline std::string RunRecordText(MemoryFiles& files,
                                 const std::u16string& runDirectory = u"C:\\run") {
    const auto found = files.files.find(runDirectory + u"\\运行记录.txt");
    return found == files.files.end() || found->second.size() < 3 ? std::string()
                                                                  : found->second.substr(3);
}

}  // namespace lingxi::fakes
