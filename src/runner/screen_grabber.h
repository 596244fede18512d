// Turns the screen, or a rectangle of it, into picture bytes, through the
// clipboard: empty it, wait, take a screenshot onto it, wait, read it back.
// With the same rectangle and an unchanged screen, two captures are
// byte-identical, which is what makes a saved picture match later.
#pragma once

#include "capture/image_bytes.h"
#include "ports/desktop.h"
#include "ports/event_loop.h"

namespace lingxi {

class ScreenGrabber {
public:
    ScreenGrabber(Desktop& desktop, EventLoop& loop) : desktop_(desktop), loop_(loop) {}

    // All four 0: the whole desktop in the full-screen layout. A top-left
    // pixel (x, y) left of or above the virtual desktop (every monitor
    // together; a monitor left of or above the primary one has negative
    // coordinates), or a width or height of 0 or less: the empty byte
    // string. Otherwise the rectangle whose top-left pixel is the desktop
    // point (x, y), cut at the desktop's right and bottom edges, in the
    // cropped layout. Takes at least 200 ms, dispatching messages meanwhile,
    // and leaves the screenshot on the clipboard.
    ImageBytes CaptureRegion(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height);

    // As CaptureRegion, but a rectangle that does not lie wholly on the
    // virtual desktop gives the empty byte string instead of being cut.
    ImageBytes CaptureWithin(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height);

    // The clipboard's bitmap in the full-screen layout, or the empty byte
    // string when it holds none.
    ImageBytes ReadClipboardImage();

    // CaptureRegion in two halves: the first empties the clipboard and puts
    // a screenshot on it, dispatching messages for 200 ms; the second, which
    // any thread may call, reads the rectangle off the screenshot.
    void PutScreenOnClipboard();
    ImageBytes CutFromClipboard(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, bool wholly = false);

    Desktop& desktop_;
    EventLoop& loop_;
};

}  // namespace lingxi
