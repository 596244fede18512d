// Prompts and messages of the script library, written once here as UTF-8
// and converted to GBK at start-up.
#pragma once

#include "base/text.h"

namespace lingxi {

struct LibraryTexts {
    Text selectToRename;   // "请选择要修改的脚本名称"
    Text newNamePrompt;    // "请输入新的脚本名:"
    Text editLinePrompt;   // "请输入新的脚本命令:"
    Text tooFewLines;      // "脚本内容不能少于2条,请检查..."
    Text updateQuestion;   // "是否更新脚本:"
    Text saveAsNewPrompt;  // "请输入新的脚本名称:"
    Text namePrompt;       // "请输入脚本名称:"
    Text separatorInText;  // names and lines cannot hold "|" or "="
    Text saveFailed;       // "保存失败,请检查文件是否只读或文件夹是否可写"
    Text unsavedQuestion;  // "当前脚本已修改,是否保存?"

    static LibraryTexts Load();
};

}  // namespace lingxi
