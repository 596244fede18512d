// The program runs while at least one of its top-level windows is open: the
// main window, or a key-code window left open after it.
#pragma once

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

class WindowCount {
public:
    void Opened() { ++open_; }
    // Ends the message loop when the last window has closed, or at the next
    // window that closes once the program has been told to end.
    void Closed() {
        if (--open_ == 0 || ending_) {
            PostQuitMessage(exitCode_);
        }
    }
    // The program is to end with `exitCode` when the window now closing has.
    void EndWith(int exitCode) {
        ending_ = true;
        exitCode_ = exitCode;
    }

private:
    int open_ = 0;
    bool ending_ = false;
    int exitCode_ = 0;
};

}  // namespace lingxi::win32
