// The text of a window or control, as the W functions give it.
#pragma once

#include "win32/no_ansi_macros.h"

#include <string>

namespace lingxi::win32 {

inline std::wstring WindowTextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

}  // namespace lingxi::win32
