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

// A control of a window (a child window): a button, an edit box, a list.
struct ChildControl {
    WindowHandle handle = 0;
    std::u16string className;
    std::u16string text;  // its caption, or an edit box's text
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

    // The window's class name, and the file name of its program
    // ("notepad.exe"); empty when the window is gone or cannot be asked.
    virtual std::u16string ClassOf(WindowHandle window) = 0;
    virtual std::u16string ProgramOf(WindowHandle window) = 0;
    // Moves the window's top-left corner to `topLeft`, and sizes the whole
    // window when `size` is given (SetWindowPos, not activated).
    virtual void Move(WindowHandle window, Point topLeft, std::optional<Extent> size) = 0;
    // Asks the window to close as its own close button does (WM_CLOSE,
    // posted): the program may ask to save first, and is never killed.
    virtual void AskToClose(WindowHandle window) = 0;

    // Every control of the window, children's children included, in the
    // order Windows lists them (EnumChildWindows); a text is read with a
    // bounded wait, so a program that hangs gives an empty one.
    virtual std::vector<ChildControl> ControlsOf(WindowHandle window) = 0;
    // Clicks the control without the pointer and without bringing its
    // window to the front: a button's own click, or the mouse messages of a
    // click at its centre for other controls (posted).
    virtual void ClickControl(WindowHandle control) = 0;
    // Puts `text` into the control (WM_SETTEXT, with a bounded wait); false
    // when it did not answer.
    virtual bool SetControlText(WindowHandle control, const std::u16string& text) = 0;
    // The control's text (WM_GETTEXT, with a bounded wait); nullopt when it
    // is gone or did not answer.
    virtual std::optional<std::u16string> ControlText(WindowHandle control) = 0;
    // The deepest control under a point of the desktop, or the top-level
    // window itself when no control is there; 0 when none.
    virtual WindowHandle ControlAt(Point point) = 0;

    // Input for a window in the background, without the pointer, the
    // keyboard focus or the window in front.
    // Sends the message to the window and waits at most half a second for
    // its window procedure to take it (SendMessageTimeout, at once when the
    // program hangs), so that messages arrive in the order they are sent and
    // none goes through the program's own key translation; false when it
    // was not taken in time or the window is gone.
    virtual bool Deliver(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) = 0;
    // The deepest visible control of `window` under a point of its client
    // area, and that point in the control's client coordinates; the window
    // itself and the point as given when no control is there.
    struct ControlPoint {
        WindowHandle control = 0;
        Point inControl;
    };
    virtual ControlPoint ChildAt(WindowHandle window, Point inClient) = 0;
    // The window of the window's thread that has the keyboard focus when it
    // is the window or one of its controls; 0 otherwise (a window that is
    // not in front often has none).
    virtual WindowHandle FocusOf(WindowHandle window) = 0;
    // Whether the window's class takes double clicks (CS_DBLCLKS).
    virtual bool TakesDoubleClicks(WindowHandle window) = 0;
    // Whether the window's program answers a message within a second: a
    // hung one would hold a picture of its window without end.
    virtual bool Answers(WindowHandle window) = 0;
};

}  // namespace lingxi
