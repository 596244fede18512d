// The settings file's name and keys, written once here as UTF-8 and converted
// to GBK at start-up.
#pragma once

#include "base/file_path.h"
#include "base/text.h"

namespace lingxi {

struct SettingsTexts {
    Text fileName;    // "灵犀快守.ini"
    Text scriptsKey;  // "脚本内容"
    Text hotkeyKey;   // "自定义热键"
    Text triggerKey;  // "热键代码"

    static SettingsTexts Load();
};

// The settings file's path: the run directory, a backslash and the name.
FilePath SettingsFilePath(const FilePath& runDirectory, const SettingsTexts& texts);

}  // namespace lingxi
