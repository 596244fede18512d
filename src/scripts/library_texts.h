// Prompts and messages of the script library, written once here as UTF-8
// and converted to GBK at start-up.
#pragma once

#include "base/text.h"
#include "scripts/backup_difference.h"
#include "settings/settings_texts.h"

namespace lingxi {

struct LibraryTexts {
    Text selectToRename;             // "请选择要修改的脚本名称"
    Text newNamePrompt;              // "请输入新的脚本名:"
    Text editLinePrompt;             // "请输入新的脚本命令:"
    Text editWholePrompt;            // above the box of a whole script's lines
    Text lineNumber, lineNumberEnd;  // "第", "行:", before a line's message
    Text tooFewLines;                // "脚本内容不能少于2条,请检查..."
    Text noScriptText;               // a text to paste that holds no line at all
    Text updateQuestion;             // "是否更新脚本:"
    Text saveAsNewPrompt;            // "请输入新的脚本名称:"
    Text namePrompt;                 // "请输入脚本名称:"
    Text separatorInText;            // names and lines cannot hold "|" or "="
    Text notGbk;                     // typed text with characters that GBK has no form for
    Text unsavedQuestion;            // "当前脚本已修改,是否保存?"
    // The question before a change of the name list that would make other
    // scripts' continue steps mean no script or another one: the change's
    // lead, the scripts' names, then whether to go on.
    Text deleteChangesReferences;
    Text moveChangesReferences;
    Text renameChangesReferences;
    Text goOnQuestion;  // "是否继续?"
    // Restoring a backup of the settings file.
    Text chooseBackupPrompt;       // above the list of backups
    Text backupScriptCount;        // "个脚本", after the count of a backup's scripts
    Text backupUnreadable;         // a backup in the list that cannot be read
    Text backupUnreadableMessage;  // the backup chosen cannot be read
    Text noBackups;                // there is no backup yet
    SettingsTexts settings;        // why a change was not stored
    DifferenceTexts difference;    // a backup against today's scripts

    static LibraryTexts Load();
};

}  // namespace lingxi
