/*
 * Collects the main window's texts in one place: Load writes each as UTF-8 and passes it through
 * Utf8ToGbk, so callers get them already converted.
 */
#include "app/app_texts.h"

#include "base/codepage.h"

namespace lingxi {

AppTexts AppTexts::Load() {
    // Designated initializers must follow AppTexts' declaration order, or this does not compile; a
    // field left out here is value-initialized and stays empty.
    return {
        .startTitle = Utf8ToGbk("灵犀快手 By:松涛社区-tovren"),
        .idleTitle = Utf8ToGbk("灵犀快手 By:松涛社区-quelmor"),
        .colourCopied = Utf8ToGbk("已复制到剪贴板:"),
        .colourKeyTaken = Utf8ToGbk("F8键已被其他程序占用,不能取色;坐标照常显示"),
        .windowPointOf = Utf8ToGbk(" 窗口:"),
        .controlOf = Utf8ToGbk(" 控件:"),
        .windowKeyTaken = Utf8ToGbk("F9键已被其他程序占用,不能取窗口坐标;坐标照常显示"),
        .restoreMenuItem = Utf8ToGbk("恢复备份..."),
        .restoredTitle = Utf8ToGbk("已恢复备份:"),
        .runRecordMenuItem = Utf8ToGbk("打开运行记录"),
        .editWholeMenuItem = Utf8ToGbk("编辑整个脚本..."),
        .copyScriptMenuItem = Utf8ToGbk("复制脚本"),
        .pasteScriptMenuItem = Utf8ToGbk("粘贴为新脚本"),
        .exportScriptMenuItem = Utf8ToGbk("导出脚本..."),
        .importScriptMenuItem = Utf8ToGbk("导入脚本..."),
    };
}

}  // namespace lingxi
