// The hotkey window 管理热键: capture a key combination with the window's own
// input device, name it, and store it as the custom hotkey.
#pragma once

#include <functional>

#include "ports/controls.h"
#include "ports/dialogs.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"
#include "triggers/input_device.h"
#include "triggers/trigger_selection.h"

namespace lingxi {

struct HotkeyTexts {
    Text barInName;     // "脚本名称不能包含字符< | >"
    Text reservedName;  // the name that means "no hotkey" is refused

    static HotkeyTexts Load();
};

struct HotkeyControls {
    EditBox& 编辑框热键输入;
    EditBox& 编辑框热键名称;
    CheckBox& 选择框捕获热键;
};

class HotkeyManager {
public:
    HotkeyManager(SettingsFile& settings, const SettingsTexts& keys, HotkeyControls controls,
                  TriggerDevice& device, Dialogs& dialogs, TriggerSelection& triggers,
                  std::function<void()> closeWindow)
        : settings_(settings),
          keys_(keys),
          c_(controls),
          device_(device),
          dialogs_(dialogs),
          triggers_(triggers),
          closeWindow_(std::move(closeWindow)) {}

    // Capture on: the keyboard every 50 ms; off: nothing observed.
    void OnCaptureBoxClicked();
    // The window's device: the codes pressed since the last release are
    // written into 编辑框热键输入, joined by "|", at the release.
    void OnKey(int code, int state);
    // "增加/修改": stores "name|codes", renames the fifth trigger item,
    // applies the trigger again and closes the window.
    void OnStoreClicked();

private:
    SettingsFile& settings_;
    const SettingsTexts& keys_;
    HotkeyControls c_;
    TriggerDevice& device_;
    Dialogs& dialogs_;
    TriggerSelection& triggers_;
    std::function<void()> closeWindow_;
    HotkeyTexts texts_ = HotkeyTexts::Load();
    // Device codes pressed since the last release.
    std::vector<std::int32_t> pressed_;
};

}  // namespace lingxi
