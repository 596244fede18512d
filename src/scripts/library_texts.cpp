/*
 * Builds every library text once, converting UTF-8 literals to the GBK Text the controls and
 * settings file use. Load fills LibraryTexts with designated initializers, which C++ requires in
 * the struct's declaration order, so a new field must take the same position in both places. The
 * nested settings and difference texts come from their own Load functions, so one call yields the
 * whole set.
 */
#include "scripts/library_texts.h"

#include "base/codepage.h"

namespace lingxi {

LibraryTexts LibraryTexts::Load() {
    return {
        .selectToRename = Utf8ToGbk("请选择要修改的脚本名称"),
        .newNamePrompt = Utf8ToGbk("请输入新的脚本名:"),
        .editLinePrompt = Utf8ToGbk("请输入新的脚本命令:"),
        .editWholePrompt = Utf8ToGbk(
            "整个脚本,一行一条;第一行是次数和间隔(如 -1,1000)。空行不算。确定后逐行检查:"),
        .lineNumber = Utf8ToGbk("第"),
        .lineNumberEnd = Utf8ToGbk("行:"),
        .tooFewLines = Utf8ToGbk("脚本内容不能少于2条,请检查..."),
        .noScriptText = Utf8ToGbk("剪贴板上没有脚本。脚本的文字是:第一行脚本名,第二行次数和间隔"
                                  "(如 -1,1000),以下每行一条命令。"),
        .updateQuestion = Utf8ToGbk("是否更新脚本:"),
        .saveAsNewPrompt = Utf8ToGbk("请输入新的脚本名称:"),
        .namePrompt = Utf8ToGbk("请输入脚本名称:"),
        .separatorInText = Utf8ToGbk("脚本名称和脚本内容不能含有字符|和=,请检查..."),
        .notGbk = Utf8ToGbk("输入的文字中有设置文件存不下的字符(GBK编码里没有的字符,如表情符号),"
                            "存下来会变成?,所以没有采用。请删去或换掉这些字符。"),
        .unsavedQuestion = Utf8ToGbk("当前脚本已修改,是否保存?"),
        .deleteChangesReferences =
            Utf8ToGbk("删除这个脚本后,下列脚本中继续执行的命令将找不到要继续的脚本,"
                      "或改为继续执行另一个脚本:"),
        .moveChangesReferences =
            Utf8ToGbk("移动这个脚本后,下列脚本中继续执行的命令将改为继续执行另一个脚本:"),
        .renameChangesReferences = Utf8ToGbk(
            "改名后,下列脚本中按名称继续执行的命令将找不到这个脚本,或改为继续执行另一个脚本:"),
        .goOnQuestion = Utf8ToGbk("是否继续?"),
        .chooseBackupPrompt = Utf8ToGbk("选择要恢复的备份(当前的设置文件会先留作备份):"),
        .backupScriptCount = Utf8ToGbk("个脚本"),
        .backupUnreadable = Utf8ToGbk("读不出来"),
        .backupUnreadableMessage = Utf8ToGbk("这个备份读不出来,没有恢复。"),
        .noBackups =
            Utf8ToGbk("还没有备份。每次保存前,设置文件都会留一份备份在程序旁的文件夹<备份>中。"),
        .settings = SettingsTexts::Load(),
        .difference = DifferenceTexts::Load(),
    };
}

}  // namespace lingxi
