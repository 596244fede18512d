// Finding a window by a piece of its title, as the window steps do: the
// first visible top-level window of another program, front to back, whose
// title holds the text, letters compared without regard to case.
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

// The first window of another program, front to back, whose title holds
// `sought` (a GBK text, as a step holds it); nullopt when there is none.
std::optional<WindowHandle> FindWindowByTitle(TopWindows& windows, const Text& sought);

}  // namespace lingxi
