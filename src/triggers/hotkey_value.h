// The custom hotkey as the settings file stores it under 自定义热键: its name,
// then its device codes in the order they were pressed, all joined by "|"
// ("Go|130|97"). The codes alone, joined the same way, are also what the
// hotkey window's 编辑框热键输入 shows. Written by the hotkey window, read at
// start and when the trigger is chosen: both go through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace lingxi {

struct HotkeyValue {
    Text name;
    TextList codes;  // decimal device codes, in capture order
};

// Captured device codes as 编辑框热键输入 shows them: "130|97".
Text JoinHotkeyCodes(const std::vector<std::int32_t>& codes);

// The codes of a "|"-joined text such as 编辑框热键输入 holds.
TextList SplitHotkeyCodes(std::string_view codes);

// Whether a name would run into its codes: the stored value could not be
// read back as the same name.
bool BreaksHotkeyValue(std::string_view name);

// The stored value of a name and its "|"-joined codes, byte for byte as
// typed: "Go" and "130|97" give "Go|130|97".
Text FormatHotkeyValue(std::string_view name, std::string_view codes);

// The name and codes of a stored value; nullopt for an empty value, which
// means that no hotkey is stored.
std::optional<HotkeyValue> ParseHotkeyValue(std::string_view stored);

}  // namespace lingxi
