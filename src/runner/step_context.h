// What a step's action may ask of the run that executes it. The run's
// control (runner.h) answers; the steps' actions (step_actions.h) never
// touch the run timer or the step list themselves, so a test can fake this
// and watch what a step asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "base/text.h"
#include "scripts/script_reference.h"

namespace lingxi {

class StepContext {
public:
    virtual ~StepContext() = default;

    // Stops the run and shows `message` in a box, under the error title.
    virtual void ReportError(const Text& message) = 0;
    // Shows in the window's title how the step went.
    virtual void ShowStatus(const Text& title) = 0;
    // Runs this step again after `milliseconds`: a check that waits. Past
    // the run's wait limit, counted from the step's first look, the run
    // goes on as the limit says instead (SetWaitLimit).
    virtual void RepeatAfter(int milliseconds) = 0;
    // From now until the run ends: a step waits at most `milliseconds` (0:
    // without limit), then the run continues with `script`, or stops with
    // an error when there is none.
    virtual void SetWaitLimit(std::int32_t milliseconds, std::optional<ScriptReference> script) = 0;
    // Adds a line to the run record: something the step found.
    virtual void Record(const Text& event) = 0;
    // From now until the run ends, points and areas count from the client
    // area of the window whose title holds `title`; empty: from the
    // desktop's origin, as every run starts.
    virtual void SetWindowOrigin(const Text& title) = 0;
    virtual const Text& WindowOrigin() = 0;
    // From now on, until the run ends, the run's clicks, keys and looks go
    // to the window this names, in the background (run_target.h); empty:
    // to the screen, as every run starts. Either this or a window origin
    // holds, the last set; the window is kept through hand-overs.
    virtual void SetBackgroundWindow(const Text& title) = 0;
    virtual const Text& BackgroundWindow() = 0;
    // Starts the script `script` means as another run beside this one; a
    // reference to no script is reported as an error.
    virtual void RunAlongside(const ScriptReference& script) = 0;
    // The next step follows after `milliseconds` instead of the header's
    // interval, once.
    virtual void NextStepAfter(int milliseconds) = 0;
    // The run's values: kept from its start through the scripts it
    // continues with.
    virtual std::optional<Text> ValueOf(const Text& name) = 0;
    virtual void SetValue(const Text& name, Text value) = 0;
    // Whether the name list holds the script `script` means.
    virtual bool HasScript(const ScriptReference& script) = 0;
    // Ends this run and goes on with the script `script` means: its first
    // step follows at its first tick. A reference to no script is reported
    // as an error.
    virtual void HandOver(const ScriptReference& script) = 0;
    // Runs `check` on the check worker while the window keeps answering.
    // false when the step's checks were cancelled (a stop, the trigger, the
    // fail-safe corner, a close), before or while it ran: the step then
    // returns without acting, since whatever cancelled it has said so.
    virtual bool RunCheck(const std::function<void(const std::stop_token&)>& check) = 0;
    // Requested once the run is stopped (the box, the trigger, the fail-safe
    // corner, a close) while the step executes: a step that takes long
    // looks at it and ends at once.
    virtual std::stop_token StepStop() = 0;
};

}  // namespace lingxi
