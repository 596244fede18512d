#include "triggers/hotkey_manager.h"

#include "base/codepage.h"
#include "triggers/hotkey_value.h"

namespace lingxi {
namespace {
constexpr int kCapturePollMs = 50;
}  // namespace

HotkeyTexts HotkeyTexts::Load() {
    return {
        .barInName = Utf8ToGbk("脚本名称不能包含字符< | >"),
        .reservedName = Utf8ToGbk("热键名称不能为<自定义热键>,请换一个名称"),
    };
}

void HotkeyManager::OnCaptureBoxClicked() {
    device_.Initialise(0);
    if (c_.选择框捕获热键.IsChecked()) {
        device_.SetPollInterval(kCapturePollMs);
        device_.SelectDevices(false, true, false);
    } else {
        device_.SetPollInterval(0);
        device_.SelectDevices(false, false, false);
    }
}

void HotkeyManager::OnKey(int code, int state) {
    if (state == Pressed) {
        c_.编辑框热键输入.SetText({});
        pressed_.push_back(code);
    } else if (state == Released) {
        c_.编辑框热键输入.SetText(c_.编辑框热键输入.Text() + JoinHotkeyCodes(pressed_));
        pressed_.clear();
    }
}

void HotkeyManager::OnStoreClicked() {
    Text name = c_.编辑框热键名称.Text();
    Text codes = c_.编辑框热键输入.Text();
    if (name.empty() || codes.empty()) {
        return;
    }
    auto refuse = [this](const Text& message) {
        dialogs_.ShowMessage(message, MessageButtons::Ok, MessageOwner::None);
    };
    if (BreaksHotkeyValue(name)) {
        return refuse(texts_.barInName);
    }
    // That name is how the fifth item says that no hotkey exists.
    if (triggers_.IsNoHotkeyName(name)) {
        return refuse(texts_.reservedName);
    }
    // A hotkey the file did not take is not stored: the window stays open
    // with its contents, and nothing else changes.
    if (!SayIfNotStored(settings_.WriteValue(keys_.hotkeyKey, FormatHotkeyValue(name, codes)),
                        dialogs_, keys_)) {
        return;
    }
    triggers_.TakeHotkey(name, SplitHotkeyCodes(codes));
    // The hotkey is stored; the trigger's index, when it changes at all,
    // matters only to the next start.
    triggers_.ApplyTrigger();
    if (closeWindow_) {
        closeWindow_();
    }
}

}  // namespace lingxi
