// Texts of the main window, written once here as UTF-8 and converted to GBK
// at start-up.
#pragma once

#include "base/text.h"

namespace lingxi {

struct AppTexts {
    Text startTitle;  // the title when the program starts
    Text idleTitle;   // the title after a run or the coordinates are stopped

    // The colour key of the coordinate display.
    Text colourCopied;    // "已复制到剪贴板:", then x,y,RRGGBB
    Text colourKeyTaken;  // the colour key is another program's
    // The window key: a point in the client area of the window under the
    // pointer.
    Text windowPointOf;   // " 窗口:", between x,y and the window's title
    Text controlOf;       // " 控件:", before the name of the control there ("Button2")
    Text windowKeyTaken;  // the window key is another program's

    // The system menu's item that restores a backup, and the title after it.
    Text restoreMenuItem;  // "恢复备份..."
    Text restoredTitle;    // "已恢复备份:", then the backup's date and time
    // The system menu's item that opens the run record.
    Text runRecordMenuItem;  // "打开运行记录"
    // The item of the system menu and of the step list's own menu that
    // edits the whole script in one box.
    Text editWholeMenuItem;  // "编辑整个脚本..."
    // The items of the system menu and of the name list's own menu that
    // pass a script to another user and take one from them.
    Text copyScriptMenuItem;    // "复制脚本"
    Text pasteScriptMenuItem;   // "粘贴为新脚本"
    Text exportScriptMenuItem;  // "导出脚本..."
    Text importScriptMenuItem;  // "导入脚本..."

    static AppTexts Load();
};

}  // namespace lingxi
