// The settings file as it stood before each save, kept in a folder beside
// the program: one file per save, named with the local date and time it
// was kept ("2024-05-01_13-45-12.ini", then "_2", "_3" for more in the same
// second), the newest kKeptBackups of them and any that is held (being
// restored). Files of other names in the folder are never touched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_path.h"
#include "base/text.h"
#include "ports/clock.h"
#include "ports/files.h"

namespace lingxi {

inline constexpr int kKeptBackups = 50;

// One backup: its file, and when it was kept.
struct Backup {
    FilePath path;
    LocalTime time;
    int repeat = 1;  // 2 for the second backup kept in the same second, and on
};

// The name of the backup kept at `time`, the `repeat`th in that second.
std::u16string BackupFileName(const LocalTime& time, int repeat);
// The time and repeat a backup's name holds; nullopt for any other name.
std::optional<Backup> ReadBackupFileName(std::u16string_view name);
// The date and time as a list shows them: "2024-05-01 13:45:12".
Text BackupTimeText(const LocalTime& time);

class Backups {
public:
    Backups(Files& files, FilePath folder, Clock& clock)
        : files_(files), folder_(std::move(folder)), clock_(clock) {}

    // Keeps `bytes` as the newest backup, making the folder when it is
    // missing, then removes all but the newest kKeptBackups and those held.
    // false when the backup could not be written; nothing else is changed
    // then.
    bool Keep(std::string_view bytes);

    // The backups in the folder, newest first.
    std::vector<Backup> List();

    const FilePath& Folder() const { return folder_; }

private:
    friend class HeldBackup;

    void RemoveAllButTheNewest(const FilePath& justKept);

    Files& files_;
    FilePath folder_;
    Clock& clock_;
    std::vector<FilePath> held_;  // never removed, and not counted among the newest
};

// Keeps a backup from being removed while it lives: the backup a restore
// brings back stays however many saves are made before the restore is
// done (the save of unsaved lines keeps a backup of its own, and so does
// the restore). It stays beside the newest kKeptBackups, which it never
// pushes out.
class [[nodiscard]] HeldBackup {
public:
    HeldBackup(Backups& backups, FilePath path);
    ~HeldBackup();
    HeldBackup(const HeldBackup&) = delete;
    HeldBackup& operator=(const HeldBackup&) = delete;

private:
    Backups& backups_;
    FilePath path_;
};

}  // namespace lingxi
