// How the control steps name a control of a window: by its text ("确定",
// "&" marks of its access key left out, letters in any case), or by its
// class and its number among the window's controls of that class, from 1,
// in the order Windows lists them ("Button2", "Edit1"). F9 shows the second
// form for the control under the pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "ports/top_windows.h"

namespace lingxi {

// The control `sought` (GBK, as a step holds it) names among `controls`: the
// first whose text it is, else the one its class and number name; nullopt
// when none.
std::optional<WindowHandle> FindControl(const std::vector<ChildControl>& controls,
                                        const Text& sought);

// The class-and-number name of the control among `controls` ("Button2"), or
// empty when it is not among them.
std::u16string ControlName(const std::vector<ChildControl>& controls, WindowHandle control);

}  // namespace lingxi
