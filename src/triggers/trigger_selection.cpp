/*
 * Maps the selected item of 组合框选择热键 onto the device and the settings file. Item 0 observes
 * nothing, items 1 to 3 observe the mouse every 10 ms, and the custom-hotkey item observes the
 * keyboard every 5 ms; each stores its index under triggerKey. The hotkey's name and codes come
 * from hotkeyKey through ParseHotkeyValue, or from the hotkey window through TakeHotkey. The
 * device's events come back through OnMouseButton and OnKey, which call toggleRun_ on the chosen
 * release.
 */
#include "triggers/trigger_selection.h"

#include "base/codepage.h"
#include "origin/device_key_codes.h"
#include "triggers/hotkey_value.h"

namespace lingxi {
namespace {
constexpr int kMousePollMs = 10;
constexpr int kKeyboardPollMs = 5;
}  // namespace

TextList TriggerItems() {
    // The order matters: index 0 is none, 1 middle, 2 left, 3 right, and kHotkeyItem (4) the
    // custom hotkey, as ApplyTrigger and OnMouseButton read them.
    return {Utf8ToGbk("禁止热键"), Utf8ToGbk("鼠标中键"), Utf8ToGbk("鼠标左键"),
            Utf8ToGbk("鼠标右键"), Utf8ToGbk("自定义热键")};
}

TriggerSelection::TriggerSelection(SettingsFile& settings, const SettingsTexts& keys,
                                   ComboBox& 组合框选择热键, TriggerDevice& device,
                                   std::function<void()> openHotkeyWindow,
                                   std::function<void()> toggleRun)
    : settings_(settings),
      keys_(keys),
      组合框选择热键_(组合框选择热键),
      device_(device),
      openHotkeyWindow_(std::move(openHotkeyWindow)),
      toggleRun_(std::move(toggleRun)) {}

void TriggerSelection::LoadHotkey(const Text& stored) {
    std::optional<HotkeyValue> hotkey = ParseHotkeyValue(stored);
    // An empty stored value leaves the item text and the codes as they were.
    if (!hotkey) {
        return;
    }
    组合框选择热键_.SetItemText(kHotkeyItem, hotkey->name);
    // Appends rather than replaces; ApplyTrigger calls it only when hotkeyCodes_ is empty.
    hotkeyCodes_.insert(hotkeyCodes_.end(), hotkey->codes.begin(), hotkey->codes.end());
}

WriteResult TriggerSelection::RestoreAtStart() {
    // The hotkey is loaded before the index is selected, so ApplyTrigger sees the stored name on
    // the fifth item, not the no-hotkey text.
    LoadHotkey(settings_.ReadValue(keys_.hotkeyKey));
    组合框选择热键_.Select(ToInteger(settings_.ReadValue(keys_.triggerKey)));
    return ApplyTrigger();
}

WriteResult TriggerSelection::ApplyTrigger() {
    int index = 组合框选择热键_.Selected();
    if (index == 0) {
        // Polling stops before the devices are released, and the index is stored as "0".
        device_.SetPollInterval(0);
        device_.SelectDevices(false, false, false);
        return settings_.WriteValue(keys_.triggerKey, "0");
    }
    if (index >= 1 && index <= 3) {
        device_.Initialise(0);
        device_.SelectDevices(true, false, false);
        device_.SetPollInterval(kMousePollMs);
        return settings_.WriteValue(keys_.triggerKey, ToText(index));
    }
    // Any other index, such as no selection, touches neither the device nor the file.
    if (index != kHotkeyItem) {
        return WriteResult::Unchanged;
    }
    // The fifth item still showing its default text means that no hotkey is stored: the hotkey
    // window opens and nothing is written.
    if (组合框选择热键_.ItemText(kHotkeyItem) == noHotkey_) {
        if (openHotkeyWindow_) {
            openHotkeyWindow_();
        }
        return WriteResult::Unchanged;
    }
    WriteResult result = settings_.WriteValue(keys_.triggerKey, ToText(kHotkeyItem));
    // The codes are read from the file only if none are held yet.
    if (hotkeyCodes_.empty()) {
        LoadHotkey(settings_.ReadValue(keys_.hotkeyKey));
    }
    device_.Initialise(0);
    device_.SelectDevices(false, true, false);
    device_.SetPollInterval(kKeyboardPollMs);
    return result;
}

void TriggerSelection::OnMouseButton(int code, int state) {
    int index = 组合框选择热键_.Selected();
    // Index 1 is the middle button, 2 the left and 3 the right, as in TriggerItems; only the
    // release toggles the run.
    bool chosen = (code == kMouseMiddleCode && index == 1) ||
                  (code == kMouseLeftCode && index == 2) || (code == kMouseRightCode && index == 3);
    if (state == Released && chosen && toggleRun_) {
        toggleRun_();
    }
}

void TriggerSelection::OnKey(int code, int state) {
    if (state == Pressed) {
        pressed_.push_back(code);
        return;
    }
    if (state != Released) {
        return;
    }
    // Codes are compared in order. With hotkey "130|97", pressing 130 then 97 and releasing either
    // one matches; 97 then 130, or a third key pressed as well, does not. Held events change
    // nothing.
    bool matches = !pressed_.empty() && pressed_.size() == hotkeyCodes_.size();
    for (std::size_t i = 0; matches && i < pressed_.size(); ++i) {
        matches = pressed_[i] == ToInteger(hotkeyCodes_[i]);
    }
    // Emptied before the run toggles: a key event that arrives while a
    // message box of the run is open starts from nothing.
    pressed_.clear();
    if (matches && toggleRun_) {
        toggleRun_();
    }
}

void TriggerSelection::TakeHotkey(const Text& name, const TextList& codes) {
    组合框选择热键_.SetItemText(kHotkeyItem, name);
    // Replaces the codes outright, unlike LoadHotkey.
    hotkeyCodes_ = codes;
}

}  // namespace lingxi
