// What a run acts on: the screen (the real pointer, the keyboard focus, the
// desktop's pixels) or one window in the background (its own messages and
// its own picture). The steps' actions talk to this one interface, so each
// step is written once for both.
//
// Threads: Capture with CaptureBuffer::CheckWorker is called by the check
// worker alone, while the GUI thread waits for it; everything else on the
// GUI thread.
#pragma once

#include <cstdint>
#include <stop_token>

#include "base/geometry.h"
#include "base/mouse_button.h"
#include "base/text.h"
#include "capture/image_bytes.h"
#include "input/mouse_actions.h"
#include "ports/desktop.h"

namespace lingxi {

class RunTarget {
public:
    virtual ~RunTarget() = default;

    // The pointer: moved to a point in the target's coordinates (the
    // desktop's, or the window's client area's), its buttons pressed where
    // it is.
    virtual void MoveTo(Point at) = 0;
    // Whether the pointer can be moved to the point: on the primary monitor,
    // or in the client area (its right and bottom edges included).
    virtual bool Reaches(Point at) = 0;
    virtual void PressButton(MouseButton button, ButtonAction action) = 0;
    // A click as one event where the pointer is (the plain click steps).
    virtual void ClickInOneEvent(MouseButton button) = 0;

    // Keys, to where the keyboard focus is: a line in the typing syntax
    // (GBK), one key pressed, keys pressed together, and a text pasted.
    virtual void TypeKeys(const Text& keys, const std::stop_token& stop) = 0;
    virtual void PressKey(int code) = 0;
    virtual void PressKeyChord(int key1, int key2) = 0;
    virtual void Paste(const Text& text, const std::stop_token& stop) = 0;

    // What looks can see, in the target's coordinates: the virtual desktop,
    // or the client area from (0, 0).
    virtual Corners Bounds() = 0;
    // The pixels of `area` (within Bounds) in the buffer; nullptr when they
    // cannot be read.
    virtual const PixelRect* Capture(CaptureBuffer buffer, const Corners& area) = 0;
    // `area` (within Bounds; all four 0 is the whole) as picture bytes in
    // the cropped layout, compared with a saved picture by 图片相同时.
    virtual ImageBytes Picture(const Corners& area) = 0;
    // The DPI of the monitor that shows a point of the target.
    virtual int Dpi(Point at) = 0;
    // Whether the program's own windows can be in the way: under the
    // pointer, in front for the keys, shown in what is captured.
    virtual bool ShowsOwnWindows() const = 0;
};

}  // namespace lingxi
