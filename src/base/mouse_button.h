// The three mouse buttons, one numbering for the whole program: the hooks'
// messages, the recorder, the mouse actions and the device codes all name a
// button by this.
#pragma once

namespace lingxi {

enum class MouseButton { Left, Right, Middle };

}  // namespace lingxi
