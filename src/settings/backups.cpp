/*
 * Names, parses and prunes the backup files of the settings bytes. BackupFileName builds a
 * fixed-width date-and-time name with an optional repeat suffix, and ReadBackupFileName takes such
 * a name apart, so List sees only the folder's files that parse and orders them newest first. Keep
 * writes the bytes under the first free name for the current second, then trims older backups
 * through RemoveAllButTheNewest, which passes over the file just kept and every path in held_.
 * HeldBackup adds its path to held_ when made and takes it out when destroyed, so it must not
 * outlive the Backups it names.
 */
#include "settings/backups.h"

#include <algorithm>

#include "settings/whole_file.h"

namespace lingxi {
namespace {

constexpr std::u16string_view kExtension = u".ini";
// More backups in one second than this are not made: a clock that stands
// still must not keep a save looking for a free name.
constexpr int kMostInOneSecond = 1000;

// `value` as `width` decimal digits, leading zeros kept.
std::u16string Digits(int value, int width) {
    // Filled from the rightmost digit, so a value wider than `width` keeps only its low digits:
    // Digits(5, 2) gives "05", Digits(2024, 2) gives "24".
    std::u16string digits(static_cast<std::size_t>(width), u'0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        *digit = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    return digits;
}

// Reads `width` decimal digits at `pos`, moving past them.
std::optional<int> ReadDigits(std::u16string_view text, std::size_t& pos, std::size_t width) {
    // Too few characters left returns nullopt with pos untouched; a non-digit returns nullopt with
    // pos moved partway, which callers never reuse since they give up on the whole name. Example:
    // "0512" at pos 0, width 2, gives 5 and pos 2.
    if (pos + width > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t end = pos + width; pos < end; ++pos) {
        if (text[pos] < u'0' || text[pos] > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (text[pos] - u'0');
    }
    return value;
}

bool ReadChar(std::u16string_view text, std::size_t& pos, char16_t c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Within the same time, a higher repeat comes first, so "_3" sorts before "_2", and "_2" before
// the name without a suffix (repeat 1).
bool NewerFirst(const Backup& a, const Backup& b) {
    return a.time != b.time ? a.time > b.time : a.repeat > b.repeat;
}

}  // namespace

// Example: 2024-05-01 13:45:12 with repeat 3 gives "2024-05-01_13-45-12_3.ini"; a repeat of 1 or
// less gets no suffix.
std::u16string BackupFileName(const LocalTime& t, int repeat) {
    std::u16string name = Digits(t.year, 4) + u'-' + Digits(t.month, 2) + u'-' + Digits(t.day, 2) +
                          u'_' + Digits(t.hour, 2) + u'-' + Digits(t.minute, 2) + u'-' +
                          Digits(t.second, 2);
    if (repeat > 1) {
        std::u16string count;
        for (int n = repeat; n > 0; n /= 10) {
            count.insert(count.begin(), static_cast<char16_t>(u'0' + n % 10));
        }
        name += u'_' + count;
    }
    return name + std::u16string(kExtension);
}

std::optional<Backup> ReadBackupFileName(std::u16string_view name) {
    if (!name.ends_with(kExtension)) {
        return std::nullopt;
    }
    name.remove_suffix(kExtension.size());
    std::size_t pos = 0;
    Backup backup;
    LocalTime& t = backup.time;
    // The date and time: fields and the characters between them, in order.
    struct Part {
        int* field;
        std::size_t width;
        char16_t before;
    };
    // The year has no separator before it (0); the others match the layout BackupFileName writes.
    const Part parts[] = {{&t.year, 4, 0},    {&t.month, 2, u'-'},  {&t.day, 2, u'-'},
                          {&t.hour, 2, u'_'}, {&t.minute, 2, u'-'}, {&t.second, 2, u'-'}};
    for (const Part& part : parts) {
        if (part.before != 0 && !ReadChar(name, pos, part.before)) {
            return std::nullopt;
        }
        std::optional<int> value = ReadDigits(name, pos, part.width);
        if (!value) {
            return std::nullopt;
        }
        *part.field = *value;
    }
    if (ReadChar(name, pos, u'_')) {
        // The suffix must run to the end of the name and hold 1 to 4 digits; "_1" and "_0" are
        // refused, since a first backup carries no suffix.
        std::size_t width = name.size() - pos;
        std::optional<int> repeat =
            width >= 1 && width <= 4 ? ReadDigits(name, pos, width) : std::nullopt;
        if (!repeat || *repeat < 2) {
            return std::nullopt;
        }
        backup.repeat = *repeat;
    }
    // Catches anything after the seconds that is not a suffix, such as "2024-05-01_13-45-12x.ini".
    if (pos != name.size()) {
        return std::nullopt;
    }
    return backup;
}

Text BackupTimeText(const LocalTime& t) {
    // Unlike the file name, the year is not padded; the other fields get a leading zero only below
    // 10: 5 gives "05", 12 gives "12".
    auto two = [](int n) { return Text(n < 10 ? "0" : "") + ToText(n); };
    return ToText(t.year) + "-" + two(t.month) + "-" + two(t.day) + " " + two(t.hour) + ":" +
           two(t.minute) + ":" + two(t.second);
}

bool Backups::Keep(std::string_view bytes) {
    if (!files_.IsDirectory(folder_) && !files_.CreateDirectory(folder_)) {
        return false;
    }
    const LocalTime now = clock_.Local();
    // The first name in this second that no entry in the folder has yet is taken; after 1000 taken
    // names the save gets false and nothing is written.
    for (int repeat = 1; repeat <= kMostInOneSecond; ++repeat) {
        FilePath path = folder_ + u'\\' + BackupFileName(now, repeat);
        if (files_.Exists(path)) {
            continue;
        }
        // A failed write returns before any pruning, so no older backup is removed.
        if (!ReplaceWholeFile(files_, path, bytes)) {
            return false;
        }
        RemoveAllButTheNewest(path);
        return true;
    }
    return false;
}

std::vector<Backup> Backups::List() {
    std::vector<Backup> backups;
    // Names that do not parse are left out, and so are never removed by pruning.
    for (const std::u16string& name : files_.FileNamesIn(folder_)) {
        if (std::optional<Backup> backup = ReadBackupFileName(name)) {
            backup->path = folder_ + u'\\' + name;
            backups.push_back(std::move(*backup));
        }
    }
    std::sort(backups.begin(), backups.end(), NewerFirst);
    return backups;
}

// A clock put back (the end of summer time) can make the backup just kept
// look older than others: it stays all the same, with the newest others.
// A held backup stays too, and counts neither way.
void Backups::RemoveAllButTheNewest(const FilePath& justKept) {
    std::vector<Backup> others = List();
    std::erase_if(others, [&](const Backup& backup) {
        return backup.path == justKept || std::ranges::find(held_, backup.path) != held_.end();
    });
    // The file just kept counts as one of the kKeptBackups, so pruning starts at index
    // kKeptBackups - 1 of the others: with 60 others, indexes 49 to 59 go, 11 files.
    for (std::size_t i = kKeptBackups - 1; i < others.size(); ++i) {
        files_.Remove(others[i].path);
    }
}

HeldBackup::HeldBackup(Backups& backups, FilePath path)
    : backups_(backups), path_(std::move(path)) {
    backups_.held_.push_back(path_);
}

HeldBackup::~HeldBackup() {
    // Only the first matching entry is erased, so two HeldBackup objects on the same path each
    // hold it until both are gone.
    auto held = std::ranges::find(backups_.held_, path_);
    if (held != backups_.held_.end()) {
        backups_.held_.erase(held);
    }
}

}  // namespace lingxi
