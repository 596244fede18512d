// Whose is an edge that the input device saw: the user's, which may fire a
// trigger, or the program's own, which must not. Two ways to tell: the
// low-level hooks' record of marked and unmarked transitions, and, when the
// hooks could not be installed, a time window after the program's own
// events.
#pragma once

#include <array>
#include <memory>

#include "origin/device_key_codes.h"
#include "origin/input_origin.h"
#include "origin/synthetic_input.h"
#include "ports/input_hooks.h"

namespace lingxi {

enum class EdgeOrigin { User, Program, NotYetKnown };

class EdgeOriginJudge {
public:
    virtual ~EdgeOriginJudge() = default;
    // The device has just read the system devices for a new poll.
    virtual void PollDone() = 0;
    // The origin of an edge (Pressed or Released) of `code` seen at this
    // poll. `lastLook` when the edge was left undecided at the poll before.
    virtual EdgeOrigin Judge(int code, KeyState state, bool lastLook) = 0;
};

// By the hooks: an edge is the user's when an unmarked transition of its
// code came since the previous poll, the program's when only marked ones
// came. When none has been noted yet (the hooks run on their own thread and
// may note it a moment after the device saw it), the edge waits for the next
// poll; if still none came by then, the latest transition ever noted for the
// code decides. One exception: a release that the program's own event made
// while the user still holds the button or key (a clicking script and the
// user's click overlap, and the system has one state for both) waits for
// the user's own release, and is then the user's, so that a clicking script
// cannot swallow the click that should stop it.
class HookedEdgeJudge : public EdgeOriginJudge {
public:
    explicit HookedEdgeJudge(const InputOrigin& origin) : origin_(origin) {}
    void PollDone() override;
    EdgeOrigin Judge(int code, KeyState state, bool lastLook) override;

private:
    static constexpr int kCodes = InputOrigin::kCodes;
    const InputOrigin& origin_;
    // The counts at the previous poll and at this one.
    std::array<TransitionCounts, kCodes> previous_{};
    std::array<TransitionCounts, kCodes> current_{};
    // For an edge left undecided: the counts from before it.
    std::array<TransitionCounts, kCodes> waitingSince_{};
    std::array<bool, kCodes> waiting_{};
};

// Without hooks: an edge within SyntheticInput::kEchoMs of the program's own
// event of that code is the program's.
class EchoWindowJudge : public EdgeOriginJudge {
public:
    explicit EchoWindowJudge(SyntheticInput& synthetic) : synthetic_(synthetic) {}
    void PollDone() override {}
    EdgeOrigin Judge(int code, KeyState, bool) override {
        return synthetic_.IsOwnEcho(code) ? EdgeOrigin::Program : EdgeOrigin::User;
    }

private:
    SyntheticInput& synthetic_;
};

// Installs the hooks, reporting to the origin, and returns the judge they
// allow; when they cannot be installed, the time window.
std::unique_ptr<EdgeOriginJudge> InstallHooksForJudge(InputHooks& hooks, InputOrigin& origin,
                                                      SyntheticInput& synthetic);

}  // namespace lingxi
