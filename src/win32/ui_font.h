// The font of the program's windows.
#pragma once

#include "win32/no_ansi_macros.h"

#include "win32/scoped_handle.h"

namespace lingxi::win32 {

// The system's message font at 9 points for `dpi`. Where it has no Chinese
// glyphs (no font linking, as under Wine), a font of the GB2312 character
// set is taken instead.
ScopedFont CreateUiFont(UINT dpi);

// Scales a length designed for 96 DPI.
inline int Scale(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), 96);
}

}  // namespace lingxi::win32
