// Restoring a backup of the settings file: the list of backups to choose
// from, newest first, each with its date and time, how many scripts it
// holds and how they differ from today's; the one chosen becomes the settings file (the file as it
// stood is kept as a backup first) and its scripts are listed.
#pragma once

#include <optional>

#include "ports/controls.h"
#include "ports/dialogs.h"
#include "ports/files.h"
#include "scripts/library_texts.h"
#include "scripts/script_store.h"
#include "settings/backups.h"
#include "settings/settings_file.h"

namespace lingxi {

// The item of the list for one backup: "2024-05-01 13:45:12    3个脚本",
// and what it holds against the scripts `now` (backup_difference.h); or its
// time and that it cannot be read.
Text BackupItem(Files& files, const Backup& backup, std::string_view scriptsKey,
                const std::vector<Script>& now, const LibraryTexts& texts);

class BackupRestore {
public:
    BackupRestore(SettingsFile& settings, Backups& backups, Files& files, ScriptStore& store,
                  ListBox& 列表框脚本名称, ListBox& 列表框脚本内容, Dialogs& dialogs,
                  const LibraryTexts& texts)
        : settings_(settings),
          backups_(backups),
          files_(files),
          store_(store),
          列表框脚本名称_(列表框脚本名称),
          列表框脚本内容_(列表框脚本内容),
          dialogs_(dialogs),
          texts_(texts) {}

    // Shows the list and returns the backup chosen; nullopt for Cancel, and
    // when there is no backup, which is said instead.
    std::optional<Backup> Choose();

    // Makes the backup the settings file and lists its scripts, with no
    // script selected and the step list empty. Says why when it cannot
    // (the backup cannot be read, or the settings file refuses, as a save
    // does); the scripts shown are then as they were. Returns whether it
    // was restored.
    bool Restore(const Backup& backup);

private:
    SettingsFile& settings_;
    Backups& backups_;
    Files& files_;
    ScriptStore& store_;
    ListBox& 列表框脚本名称_;
    ListBox& 列表框脚本内容_;
    Dialogs& dialogs_;
    const LibraryTexts& texts_;
};

}  // namespace lingxi
