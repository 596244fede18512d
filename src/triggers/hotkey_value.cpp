/*
 * Builds and splits the "|"-joined hotkey texts. JoinHotkeyCodes turns captured codes into
 * "130|97", and FormatHotkeyValue puts the name in front. ParseHotkeyValue splits a stored value
 * back: its first piece is the name and the rest are codes. One separator constant serves every
 * function, so written and read forms agree.
 */
#include "triggers/hotkey_value.h"

namespace lingxi {
namespace {
constexpr std::string_view kSeparator = "|";
}  // namespace

Text JoinHotkeyCodes(const std::vector<std::int32_t>& codes) {
    Text joined;
    // The separator goes only between codes: {130, 97} gives "130|97", and an empty list gives an
    // empty text.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) {
            joined.append(kSeparator);
        }
        joined.append(ToText(codes[i]));
    }
    return joined;
}

TextList SplitHotkeyCodes(std::string_view codes) {
    return Split(codes, kSeparator);
}

bool BreaksHotkeyValue(std::string_view name) {
    return Find(name, kSeparator) > 0;
}

Text FormatHotkeyValue(std::string_view name, std::string_view codes) {
    Text value(name);
    value.append(kSeparator);
    value.append(codes);
    return value;
}

std::optional<HotkeyValue> ParseHotkeyValue(std::string_view stored) {
    TextList pieces = Split(stored, kSeparator);
    if (pieces.empty()) {
        return std::nullopt;
    }
    return HotkeyValue{pieces.front(), TextList(pieces.begin() + 1, pieces.end())};
}

}  // namespace lingxi
