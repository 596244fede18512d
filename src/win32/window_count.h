// The program runs while at least one of its top-level windows is open: the
// main window, or a key-code window left open after it.
#pragma once

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

class WindowCount {
public:
    void Opened() { ++open_; }
    // Ends the message loop when the last window has closed.
    void Closed() {
        if (--open_ == 0) {
            PostQuitMessage(0);
        }
    }

private:
    int open_ = 0;
};

}  // namespace lingxi::win32
