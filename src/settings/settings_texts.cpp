/*
 * Builds the program's fixed GBK texts from UTF-8 literals and maps a write result to the message
 * that explains it. SayIfNotStored shows that message for any result that left the file without
 * the change, and the two path helpers place the settings file and the backup folder in the run
 * directory. The messages about the file's state begin with the file's name in angle brackets.
 */
#include "settings/settings_texts.h"

#include "base/codepage.h"

namespace lingxi {

SettingsTexts SettingsTexts::Load() {
    // Each literal is converted on every Load call, so the source stays UTF-8 while keys and
    // messages match the GBK file.
    const Text fileName = Utf8ToGbk("灵犀快守.ini");
    const Text named = Utf8ToGbk("设置文件<") + fileName + ">";
    return {
        .fileName = fileName,
        .scriptsKey = Utf8ToGbk("脚本内容"),
        .hotkeyKey = Utf8ToGbk("自定义热键"),
        .triggerKey = Utf8ToGbk("热键代码"),
        .saveFailed = Utf8ToGbk("保存失败,请检查文件是否只读或文件夹是否可写"),
        .inUse = named + Utf8ToGbk("正被其他程序占用,读不出来。在能读出它之前,修改都不会保存。"),
        .unseenBytes = named + Utf8ToGbk("含有程序读不出的内容(零字节、字节1A或不是GBK文字),"
                                         "改写会丢掉这些内容,所以程序不改写它,修改都不会保存。"
                                         "请修复或移走这个文件,再启动程序。"),
        .utf8Text =
            named + Utf8ToGbk("是UTF-8编码的(记事本默认的保存方式),程序只用GBK编码读写设置文件。"
                              "脚本照样列出和运行,但改写会让一个文件里混有两种编码,"
                              "所以程序不改写它,修改都不会保存。"
                              "请用记事本把它另存为ANSI编码(简体中文系统上即GBK),"
                              "再启动程序。"),
        .otherCopy =
            Utf8ToGbk("本文件夹中已有另一个本程序在运行,脚本和设置由它保存,这里的修改不会保存。"),
        .noBackup = Utf8ToGbk("没能在程序旁的文件夹<备份>中留下当前设置文件的备份,所以没有替换它。"
                              "请检查程序所在的文件夹是否可写。"),
        .backupFolder = Utf8ToGbk("备份"),
        .backupFailedTitle = Utf8ToGbk("已保存,但没能在文件夹<备份>中留下保存前的备份"),
    };
}

// ReadOnly and Failed share the general save message; a result not listed in the switch falls
// through to it too.
const Text& SettingsTexts::RefusalMessage(WriteResult result) const {
    // Results that stored the change map to this empty text.
    static const Text kNone;
    switch (result) {
        case WriteResult::Written:
        case WriteResult::Unchanged:
            return kNone;
        case WriteResult::InUse:
            return inUse;
        case WriteResult::UnseenBytes:
            return unseenBytes;
        case WriteResult::Utf8Text:
            return utf8Text;
        case WriteResult::OtherCopy:
            return otherCopy;
        case WriteResult::NoBackup:
            return noBackup;
        case WriteResult::ReadOnly:
        case WriteResult::Failed:
            break;
    }
    return saveFailed;
}

// Written and Unchanged show nothing and give true; any other result shows one message with an OK
// button and gives false.
bool SayIfNotStored(WriteResult result, Dialogs& dialogs, const SettingsTexts& texts) {
    if (IsStored(result)) {
        return true;
    }
    dialogs.ShowMessage(texts.RefusalMessage(result), MessageButtons::Ok, MessageOwner::None);
    return false;
}

// The settings file sits directly in the run directory under the fixed name.
FilePath SettingsFilePath(const FilePath& runDirectory, const SettingsTexts& texts) {
    return JoinPath(runDirectory, texts.fileName);
}

FilePath BackupFolder(const FilePath& runDirectory, const SettingsTexts& texts) {
    return JoinPath(runDirectory, texts.backupFolder);
}

}  // namespace lingxi
