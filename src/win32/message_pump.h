// Dispatching one message the way the main loop does: dialog keys (Tab,
// Enter, Esc) go to the window they belong to first.
#pragma once

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

inline void DispatchWithDialogKeys(MSG& message) {
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root != nullptr && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace lingxi::win32
