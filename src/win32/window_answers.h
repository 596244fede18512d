// Whether a window's program answers: a message sent to a hung program
// waits without end, so the adapters ask first, within a bound.
#pragma once

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

// Whether the window's procedure takes WM_NULL within `milliseconds`; false
// at once when Windows already deems the program hung, or the window gone.
inline bool AnswersWithin(HWND window, UINT milliseconds) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &result) != 0;
}

}  // namespace lingxi::win32
