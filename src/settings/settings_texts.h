// The settings file's name, keys and messages, written once here as UTF-8
// and converted to GBK at start-up.
#pragma once

#include "base/file_path.h"
#include "base/text.h"
#include "ports/dialogs.h"
#include "settings/settings_file.h"

namespace lingxi {

struct SettingsTexts {
    Text fileName;    // "灵犀快守.ini"
    Text scriptsKey;  // "脚本内容"
    Text hotkeyKey;   // "自定义热键"
    Text triggerKey;  // "热键代码"

    // Why a change was not stored, one message for each refusal.
    Text saveFailed;         // "保存失败,请检查文件是否只读或文件夹是否可写"
    Text inUse;              // another program holds the file: nothing is saved until it is read
    Text unseenBytes;        // the file holds what a read cannot see: it is left as it is
    Text utf8Text;           // the file is UTF-8: it is read but left as it is
    Text otherCopy;          // another copy of the program keeps this folder's scripts
    Text noBackup;           // the file as it stood could not be kept: it was not replaced
    Text backupFolder;       // "备份", the backups' folder beside the program
    Text backupFailedTitle;  // a save that kept no backup, said once in the title

    static SettingsTexts Load();

    // The message for a write that stored nothing; empty for one that did.
    const Text& RefusalMessage(WriteResult result) const;
};

// Says why a change was not stored, in a box without owner; says nothing
// when it was. Returns whether it was.
bool SayIfNotStored(WriteResult result, Dialogs& dialogs, const SettingsTexts& texts);

// The settings file's path: the run directory, a backslash and the name.
FilePath SettingsFilePath(const FilePath& runDirectory, const SettingsTexts& texts);
// The backups' folder beside the program.
FilePath BackupFolder(const FilePath& runDirectory, const SettingsTexts& texts);

}  // namespace lingxi
