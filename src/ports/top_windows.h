// Port to the desktop's top-level windows: which are there with which
// titles, which are this program's own, where a window and its client area
// lie, bringing one to the front, and
// whether its program runs with higher rights than this one.
//
// Threads: called on the GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "ports/port.h"

namespace lingxi {

using WindowHandle = std::uintptr_t;  // an HWND; 0 is none

struct TopWindow {
    WindowHandle handle = 0;
    std::u16string title;
    bool ownProgram = false;  // a window of this very program
};

class TopWindows : public Port {
public:
    // The visible top-level windows that have a title, front to back.
    virtual std::vector<TopWindow> Visible() = 0;
    // Restores the window when it is minimised and makes it the foreground
    // window.
    virtual void BringToFront(WindowHandle window) = 0;
    // The window's client area in desktop coordinates; nullopt when the
    // window is gone. A minimised window's lies off every monitor.
    virtual std::optional<Corners> ClientArea(WindowHandle window) = 0;
    // Whether the window is minimised (IsIconic); false when it is gone.
    virtual bool IsMinimised(WindowHandle window) = 0;
    // The top-level window under a point of the desktop (WindowFromPoint's
    // root); 0 when none.
    virtual WindowHandle At(Point point) = 0;
    // The top-level window under the pointer; 0 when none.
    virtual WindowHandle UnderCursor() = 0;
    // GetForegroundWindow; 0 when none.
    virtual WindowHandle Foreground() = 0;
    // The window's title, empty when it has none or is gone.
    virtual std::u16string TitleOf(WindowHandle window) = 0;
    // Whether the window is one of this very program's (GetWindowThreadProcessId
    // names this process): its main window, a message box, any dialog.
    virtual bool OwnProgram(WindowHandle window) = 0;
    // The whole window, frame and title bar included, in desktop
    // coordinates (GetWindowRect); nullopt when the window is gone.
    virtual std::optional<Corners> WindowArea(WindowHandle window) = 0;
    // Whether the window's program runs with a higher integrity level than
    // this one (as administrator while this one does not), so that Windows
    // drops the input this program sends it. false when it cannot be told.
    virtual bool HasHigherRights(WindowHandle window) = 0;
};

}  // namespace lingxi
