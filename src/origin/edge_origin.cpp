#include "origin/edge_origin.h"

namespace lingxi {

void HookedEdgeJudge::PollDone() {
    previous_ = current_;
    for (int code = 0; code < kCodes; ++code) {
        current_[code] = origin_.Counts(code);
    }
}

EdgeOrigin HookedEdgeJudge::Judge(int code, KeyState state, bool lastLook) {
    if (code < 0 || code >= kCodes) {
        return EdgeOrigin::User;
    }
    const TransitionCounts& before = waiting_[code] ? waitingSince_[code] : previous_[code];
    const TransitionCounts& now = current_[code];
    EdgeOrigin origin = EdgeOrigin::NotYetKnown;
    if (now.user != before.user) {
        origin = EdgeOrigin::User;
    } else if (state == Released && origin_.UserHolds(code)) {
        origin = EdgeOrigin::NotYetKnown;
    } else if (now.own != before.own) {
        origin = EdgeOrigin::Program;
    } else if (lastLook) {
        origin = origin_.LatestWasOwn(code) ? EdgeOrigin::Program : EdgeOrigin::User;
    }
    waiting_[code] = origin == EdgeOrigin::NotYetKnown;
    if (waiting_[code]) {
        waitingSince_[code] = before;
    }
    return origin;
}

std::unique_ptr<EdgeOriginJudge> InstallHooksForJudge(InputHooks& hooks, InputOrigin& origin,
                                                      SyntheticInput& synthetic) {
    if (hooks.Install(origin)) {
        return std::make_unique<HookedEdgeJudge>(origin);
    }
    return std::make_unique<EchoWindowJudge>(synthetic);
}

}  // namespace lingxi
