// The fail-safe: the user pushes the mouse into the top-left corner of the
// primary screen (pixel 0,0) to stop any run, whatever trigger is chosen.
// Only the user's moves count, so a script that moves the pointer to 0,0
// never stops itself.
#pragma once

#include "ports/desktop.h"

namespace lingxi {

class FailSafeCorner {
public:
    // Takes one move of the pointer; true when it is the user's and enters
    // the corner, once per visit: staying there does not fire again.
    bool OnMove(Point point, bool own) {
        bool inCorner = point.x == 0 && point.y == 0;
        bool fires = inCorner && !own && !userInCorner_;
        userInCorner_ = inCorner && (userInCorner_ || !own);
        return fires;
    }

private:
    bool userInCorner_ = false;
};

}  // namespace lingxi
