// The key-code reference window 简单说明: modeless, without owner, static
// texts only.
#pragma once

#include "win32/window_count.h"

namespace lingxi::win32 {

// Opens the window, or brings the open one to the front.
void OpenKeyCodeWindow(WindowCount& windows);

}  // namespace lingxi::win32
