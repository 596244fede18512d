// The story of every run, for whoever comes back to a run left alone: one
// line per event, stamped with the local date and time to the millisecond,
// appended to "运行记录.txt" beside the program as UTF-8 with a byte order
// mark (so Notepad shows it whatever the system's code page).
//
// Each event is appended by itself and the file closed, so a kill loses at
// most the event being written. A write that fails (the file held by
// another program, a full disk) drops that event: the record never slows or
// stops a run. Past kMaxBytes the file is renamed to "运行记录.old.txt",
// replacing an older one, and the next event begins a new file.
#pragma once

#include <cstdint>

#include "base/file_path.h"
#include "base/text.h"
#include "ports/clock.h"
#include "ports/files.h"

namespace lingxi {

class RunRecord {
public:
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{1024} * 1024;

    // `folder` is the run directory.
    RunRecord(Files& files, Clock& clock, const FilePath& folder);

    // Appends `event` (a GBK text; line breaks in it become spaces) after
    // the current local time.
    void Add(const Text& event);

    // Starts an empty record (its byte order mark alone) when there is none.
    void MakeIfMissing();

    const FilePath& Path() const { return path_; }

private:
    Files& files_;
    Clock& clock_;
    FilePath path_;
    FilePath oldPath_;
};

// "2026-12-13 22:15:03.042 ": the stamp that starts each line.
std::string TimeStamp(const LocalTime& time);

}  // namespace lingxi
