#include "settings/settings_texts.h"

#include "base/codepage.h"

namespace lingxi {

SettingsTexts SettingsTexts::Load() {
    return {
        .fileName = Utf8ToGbk("灵犀快守.ini"),
        .scriptsKey = Utf8ToGbk("脚本内容"),
        .hotkeyKey = Utf8ToGbk("自定义热键"),
        .triggerKey = Utf8ToGbk("热键代码"),
    };
}

FilePath SettingsFilePath(const FilePath& runDirectory, const SettingsTexts& texts) {
    return JoinPath(runDirectory, texts.fileName);
}

}  // namespace lingxi
