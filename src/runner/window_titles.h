// Finding a window as the window steps name it: the first visible
// top-level window of another program, front to back, whose title holds
// the text, or, written "类:Notepad", whose class is that, or, written
// "程序:notepad.exe", whose program's file name is that (the colon may be a
// full-width one); letters compared without regard to case.
#pragma once

#include <optional>
#include <string_view>

#include "base/text.h"
#include "ports/top_windows.h"

namespace lingxi {

// Whether `title` holds `sought`, letters in any case: the Latin letters
// (ASCII, Latin-1, full-width), Greek and Cyrillic. An empty `sought` is
// held by every title.
bool TitleHolds(std::u16string_view title, std::u16string_view sought);

// Whether the texts are the same, letters in any case as TitleHolds takes
// them.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b);

// The first window of another program, front to back, that `sought` (a GBK
// text, as a step holds it) names; nullopt when there is none.
std::optional<WindowHandle> FindNamedWindow(TopWindows& windows, const Text& sought);

}  // namespace lingxi
