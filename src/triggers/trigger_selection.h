// The trigger chosen in 组合框选择热键 (nothing, a mouse button or the custom
// hotkey): restored at start, applied to the input device, stored in the
// settings file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ports/controls.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"
#include "triggers/trigger_device.h"

namespace lingxi {

// The five items of 组合框选择热键, in order. The fifth, "自定义热键", is
// also how that item says that no custom hotkey exists.
TextList TriggerItems();

class TriggerSelection {
public:
    TriggerSelection(SettingsFile& settings, const SettingsTexts& keys, ComboBox& 组合框选择热键,
                     TriggerDevice& device, std::function<void()> openHotkeyWindow,
                     std::function<void()> toggleRun);

    // Reads the custom hotkey into the fifth item and HotkeyCodes, selects
    // the stored trigger index and applies it. Says how storing it went.
    WriteResult RestoreAtStart();

    // The item-selected event: sets up the device for the selected trigger
    // and stores the choice (a choice already stored is not written again).
    // Unchanged when there was nothing to store.
    WriteResult ApplyTrigger();

    // The device's events: the release of the chosen mouse button, or the
    // first release after exactly the hotkey's keys went down in order,
    // toggles the run. The device reports only the user's own input.
    void OnMouseButton(int code, int state);
    void OnKey(int code, int state);

    // Takes a newly stored hotkey: the fifth item's text and its codes.
    void TakeHotkey(const Text& name, const TextList& codes);

    // The custom hotkey's device codes as decimal texts, in capture order.
    const TextList& HotkeyCodes() const { return hotkeyCodes_; }

    // Whether a hotkey of this name could not be told from no hotkey.
    bool IsNoHotkeyName(const Text& name) const { return name == noHotkey_; }

private:
    static constexpr int kHotkeyItem = 4;
    // Sets the fifth item's text and appends the codes of a stored hotkey.
    void LoadHotkey(const Text& stored);

    SettingsFile& settings_;
    const SettingsTexts& keys_;
    ComboBox& 组合框选择热键_;
    TriggerDevice& device_;
    std::function<void()> openHotkeyWindow_;
    std::function<void()> toggleRun_;
    Text noHotkey_ = TriggerItems()[kHotkeyItem];
    TextList hotkeyCodes_;
    // Device codes pressed since the last release.
    std::vector<std::int32_t> pressed_;
};

}  // namespace lingxi
