/*
 * Appends stamped event lines to the run record: each Add builds one UTF-8 line, starts a file
 * that is not there with the byte order mark, and renames the file to the old name once an append
 * leaves it past kMaxBytes.
 */
#include "runner/run_record.h"

#include <algorithm>
#include <cstdio>

#include "base/codepage.h"

namespace lingxi {
namespace {
// The UTF-8 byte order mark, written only where a file begins.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

RunRecord::RunRecord(Files& files, Clock& clock, const FilePath& folder)
    : files_(files),
      clock_(clock),
      path_(JoinPath(folder, Utf8ToGbk("运行记录.txt"))),
      oldPath_(JoinPath(folder, Utf8ToGbk("运行记录.old.txt"))) {}

std::string TimeStamp(const LocalTime& t) {
    char stamp[32];
    // Each field is zero-padded to a fixed width and the stamp ends with a space, so the event
    // text follows it directly.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    return stamp;
}

void RunRecord::MakeIfMissing() {
    if (!files_.Exists(path_)) {
        files_.AppendToFile(path_, kByteOrderMark);
    }
}

void RunRecord::Add(const Text& event) {
    std::string line = TimeStamp(clock_.Local()) + GbkToUtf8(event);
    // A line break inside an event becomes a space, so each event stays on one line.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    line += "\r\n";
    if (!files_.Exists(path_)) {
        line.insert(0, kByteOrderMark);
    }
    // An append that reports no size leaves the file where it is.
    std::optional<std::uint64_t> size = files_.AppendToFile(path_, line);
    if (size && *size > kMaxBytes) {
        // The line that crossed kMaxBytes stays in the renamed file; the next Add finds no file
        // and starts a new one with the mark.
        files_.RenameOver(path_, oldPath_);
    }
}

}  // namespace lingxi
