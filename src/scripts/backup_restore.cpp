/*
 * Builds the backup chooser and carries out a restore. BackupItem reads each backup file, extracts
 * its scripts value, and writes the time, the script count and the difference from the current
 * store. Choose shows these items and maps the chosen index back to a Backup. Restore replaces the
 * settings file's contents with that backup and then reloads the store and its list, so Choose
 * comes first and Restore follows.
 */
#include "scripts/backup_restore.h"

#include "scripts/backup_difference.h"
#include "scripts/script_list.h"
#include "scripts/script_record.h"
#include "settings/whole_file.h"

namespace lingxi {

Text BackupItem(Files& files, const Backup& backup, std::string_view scriptsKey,
                const std::vector<Script>& now, const LibraryTexts& texts) {
    // The time is followed by four spaces.
    Text item = BackupTimeText(backup.time) + "    ";
    std::optional<std::string> bytes = ReadFileOnceLetGo(files, backup.path);
    if (!bytes) {
        // An unreadable backup still gets an item, so the item indices stay aligned with
        // `backups`.
        return item + texts.backupUnreadable;
    }
    const std::vector<Script> scripts = ReadScriptsValue(ValueInFile(*bytes, scriptsKey));
    return item + ToText(static_cast<std::int64_t>(scripts.size())) + texts.backupScriptCount +
           "    " + BackupDifference(scripts, now, texts.difference);
}

std::optional<Backup> BackupRestore::Choose() {
    std::vector<Backup> backups = backups_.List();
    if (backups.empty()) {
        dialogs_.ShowMessage(texts_.noBackups, MessageButtons::Ok, MessageOwner::None);
        return std::nullopt;
    }
    std::vector<std::string> items;
    items.reserve(backups.size());
    for (const Backup& backup : backups) {
        items.push_back(
            BackupItem(files_, backup, texts_.settings.scriptsKey, store_.Scripts(), texts_));
    }
    std::optional<int> chosen =
        dialogs_.ChooseItem(texts_.chooseBackupPrompt, items, MessageOwner::None);
    // Any index outside the list is treated like Cancel.
    if (!chosen || *chosen < 0 || static_cast<std::size_t>(*chosen) >= backups.size()) {
        return std::nullopt;
    }
    return backups[static_cast<std::size_t>(*chosen)];
}

bool BackupRestore::Restore(const Backup& backup) {
    std::optional<std::string> bytes = ReadFileOnceLetGo(files_, backup.path);
    if (!bytes) {
        dialogs_.ShowMessage(texts_.backupUnreadableMessage, MessageButtons::Ok,
                             MessageOwner::None);
        return false;
    }
    // A false result means the refusal has already been shown, so nothing else changes.
    if (!SayIfNotStored(settings_.ReplaceWith(*bytes), dialogs_, texts_.settings)) {
        return false;
    }
    // The step list is cleared before the reload so no lines of the old script remain. A failed
    // reload is reported, yet the result stays true because the file was already replaced.
    列表框脚本内容_.Clear();
    SayIfNotStored(ReloadAndList(store_, 列表框脚本名称_), dialogs_, texts_.settings);
    return true;
}

}  // namespace lingxi
