// What each step does on the desktop. The steps arrive parsed, their fields
// checked; what is left to check here needs the desktop: the screen's size,
// whether a file exists, whether a script is there. Whatever concerns the
// run itself (an error, a wait, a hand-over, a check on the worker) is asked
// of the run through its StepContext.
#pragma once

#include <optional>

#include "base/random.h"
#include "capture/search_outside.h"
#include "input/keyboard_actions.h"
#include "input/mouse_actions.h"
#include "ports/controls.h"
#include "ports/desktop.h"
#include "ports/files.h"
#include "ports/top_windows.h"
#include "ports/workstation.h"
#include "runner/picture_loader.h"
#include "runner/run_events.h"
#include "runner/runner_texts.h"
#include "runner/screen_grabber.h"
#include "runner/screen_target.h"
#include "runner/step_context.h"
#include "runner/window_target.h"
#include "steps/step.h"

namespace lingxi {

// What the steps act through. Called on the GUI thread, but for the
// captures and searches that run inside StepContext::RunCheck.
struct StepServices {
    Desktop& desktop;
    RandomGenerator& random;
    MouseActions& mouse;
    KeyboardActions& keyboard;
    ScreenGrabber& screen;
    Files& files;
    // The files as the check worker reads the pictures: their pause between
    // tries at a held file dispatches nothing (the platform's own).
    Files& workerFiles;
    // Where the saved pictures are: the run directory and "截图".
    FilePath pictureFolder;
    // Whether the screen is the user's: input and looks wait while it is
    // locked.
    Workstation& workstation;
    // The windows that the window steps find and input reaches; the
    // program's own among them are left out of every search and never get
    // a run's input.
    TopWindows& windows;
    // The window's message queue, dispatched between pieces of long input.
    EventLoop& loop;
};

// What a look at the screen for a picture or a colour found: the step ended
// (an error reported, or the look cancelled), nothing, or a place on the
// desktop (a picture's centre, a pixel of the colour).
struct Look {
    enum class Outcome { Ended, Absent, Found };
    Outcome outcome = Outcome::Absent;
    Point at;
    static Look Ended() { return {Outcome::Ended, {}}; }
    static Look Absent() { return {Outcome::Absent, {}}; }
    static Look Found(Point at) { return {Outcome::Found, at}; }
    friend bool operator==(const Look&, const Look&) = default;
};

class StepActions {
public:
    StepActions(StepServices services, const RunnerTexts& texts, const RunEvents& events,
                StepContext& run);

    // Does what the step says.
    void Act(const steps::Step& step);

private:
    // step_actions.cpp: input and programs.
    void Do(const steps::MoveMouse& step);
    void Do(const steps::LeftClick& step);
    void Do(const steps::RightClick& step);
    void Do(const steps::DoubleClick& step);
    void Do(const steps::TypeKeys& step);
    void Do(const steps::KeyChord& step);
    void Do(const steps::SpecialKey& step);
    void Do(const steps::SelectAll& step);
    void Do(const steps::Delete& step);
    void Do(const steps::Paste& step);
    void Do(const steps::Delay& step);
    void Do(const steps::ShowDesktop& step);
    void Do(const steps::LeftRegionClick& step);
    void Do(const steps::RightRegionClick& step);
    void Do(const steps::StartProgram& step);
    void Do(const steps::StartWithCommandLine& step);
    void RegionClick(const Corners& area, MouseButton button);
    // The click of a find step at the pointer; false when it is held
    // (ClickHeld).
    bool Click(steps::Click click);

    // flow_steps.cpp: continuing, the picture condition, the find steps and
    // the branches.
    void Do(const steps::ContinueWithScript& step);
    void Do(const steps::PictureCondition& step);
    void Do(const steps::ContinueIfPicture& step);
    void Do(const steps::ContinueIfColour& step);
    void Do(const steps::WaitLimit& step);

    // value_steps.cpp: values and the branch on them.
    void Do(const steps::SetValue& step);
    void Do(const steps::AddToValue& step);
    void Do(const steps::IfCompare& step);

    // window_steps.cpp: windows.
    void Do(const steps::ActivateWindow& step);
    void Do(const steps::WindowCoordinates& step);
    void Do(const steps::BackgroundWindow& step);
    void Do(const steps::RunAlongside& step);
    // Acts on the step in the run's window, in the background, once the
    // window is there, shown and answering.
    template <class T>
    void ActInBackground(const T& step);
    // The window the title names, or nullopt once the step was told to wait
    // (it is absent or minimised, or, `answering` asked, hung) or the run
    // was stopped (its program has higher rights).
    std::optional<WindowHandle> ShownWindowOrWait(const Text& title, bool answering);
    void Do(const steps::ContinueIfWindow& step);
    void Do(const steps::ContinueIfNoWindow& step);
    // Continues with the branch's script when a window of its name is there
    // (or, `continuesIfThere` false, when none is).
    void Branch(const steps::WindowBranch& step, bool continuesIfThere);
    void Do(const steps::WaitWindowClosed& step);
    void Do(const steps::MoveWindow& step);
    void Do(const steps::CloseWindow& step);
    // The window the step names, or nullopt once the step was told to wait
    // for it.
    std::optional<WindowHandle> WindowOrWait(const Text& title);
    // Whether the window's program has higher rights, so that Windows drops
    // what is asked of it; the run is then stopped with the message.
    bool HigherRights(WindowHandle window);

    // control_steps.cpp: controls of other programs' windows.
    void Do(const steps::ClickControl& step);
    void Do(const steps::SetControlText& step);
    void Do(const steps::ReadControlText& step);
    void Do(const steps::ReadClipboard& step);
    // The control the step names in the window it names, or nullopt once the
    // step was told to wait (either is not there) or the run was stopped
    // (the window's program has higher rights).
    std::optional<WindowHandle> ControlOrWait(const Text& title, const Text& control);
    // Acts on the step with its points and areas moved into the client area
    // of the run's window, waiting while that window is not there or is
    // minimised.
    template <class T>
    void ActInWindow(const T& step);
    // The client area of the first window whose title holds `title`, or
    // nullopt once the step was told to wait for it (absent or minimised).
    std::optional<Corners> WaitForWindow(const Text& title);
    // Whether input to `target` must not be sent now: it is one of the
    // program's own windows (the step shows `waiting` and waits until it is
    // gone), or Windows would drop it, its program having higher rights (the
    // run is then stopped with the message).
    bool InputHeld(WindowHandle target, const Text& waiting);
    // A click at the pointer, and keys to the window in front.
    bool ClickHeld() { return InputHeld(s_.windows.UnderCursor(), texts_.ownWindowUnderPointer); }
    bool KeysHeld() { return InputHeld(s_.windows.Foreground(), texts_.ownWindowInFront); }
    // Acts on the step as it stands.
    template <class T>
    void Dispatch(const T& step);
    // The find steps: looks once; when found, moves there and clicks, else
    // the step waits and looks again.
    void FindAndClick(const steps::PictureSearch& search, steps::Click click);
    void FindAndClick(const steps::ColourSearch& search, steps::Click click);
    struct FindTitles {
        const Text& found;     // then x,y
        const Text& notFound;  // while the step waits
    };
    void ClickWhatWasFound(const Look& look, steps::Click click, const FindTitles& titles);

    // screen_looks.cpp and flow_steps.cpp: looking at the screen.
    void Do(const steps::ColourCondition& step);
    Look LookForPicture(const steps::PictureSearch& search);
    Look LookForColour(const steps::ColourSearch& search);
    // The file in the picture folder, or nullopt once its absence is
    // reported.
    std::optional<FilePath> ExistingPicture(const Text& file);
    // Reports why a picture file was not taken; nothing once stopped.
    void ReportPictureFault(PictureFault fault, const FilePath& file);
    // The part of `area` on the virtual desktop, all four 0 being the whole
    // of it; nullopt when it lies on no monitor.
    std::optional<Corners> AreaOnDesktop(const Corners& area);
    // The area of the program's own window that shows at `at`, if one does,
    // in the pixels of a capture of `area`.
    std::optional<Corners> OwnWindowIn(const Corners& area, Point at);
    // Finds a place in a capture (its pixels), leaving `leftOut` out.
    using Finder = std::function<std::optional<Point>(const PixelRect&, LeftOut leftOut,
                                                      const std::stop_token&)>;
    // Captures `area` and finds what `find` looks for, on the worker; what
    // lies on one of the program's own windows is passed over.
    Look LookOnScreen(const Corners& area, const Finder& find);
    // The part of a step's area on the virtual desktop; all four 0 is the
    // whole of it. nullopt once an area on no monitor is reported.
    std::optional<Corners> SearchArea(const Corners& area);
    // Captures `area` into the worker's pixels and runs `search` over them,
    // on the worker; false when the step's checks were cancelled.
    bool SearchScreen(const Corners& area,
                      const std::function<void(const PixelRect&, const std::stop_token&)>& search);
    // The colour of the pixel (0xRRGGBB), or nullopt once a point off the
    // desktop is reported, or (`reported` false) when it cannot be read.
    std::optional<std::uint32_t> ReadPixel(Point at, bool& reported);

    // A step that waits for a picture or a window looks again this often.
    static constexpr int kLookAgainMs = 1500;
    // A window that is to close is looked for this often.
    static constexpr int kWindowClosedLookMs = 500;
    // Input held back from the program's own window is tried again this
    // often: a dialog is soon answered.
    static constexpr int kOwnWindowLookAgainMs = 500;
    // A look passes over at most this many of the program's own windows.
    static constexpr int kMostOwnWindows = 8;

    StepServices s_;
    const RunnerTexts& texts_;
    const RunEvents& events_;
    StepContext& run_;
    // Read on the check worker only, by one check at a time.
    PictureLoader pictures_{s_.workerFiles};
    // What the step in progress acts on: the screen, or the run's window.
    ScreenTarget screenTarget_{s_.desktop, s_.mouse, s_.keyboard, s_.screen};
    WindowTarget windowTarget_{s_.windows, s_.desktop, s_.loop};
    RunTarget* target_ = &screenTarget_;
    // Sets the target for a scope and puts the one before back after it.
    class TargetFor {
    public:
        TargetFor(RunTarget*& target, RunTarget* scoped) : target_(target), before_(target) {
            target_ = scoped;
        }
        ~TargetFor() { target_ = before_; }
        TargetFor(const TargetFor&) = delete;
        TargetFor& operator=(const TargetFor&) = delete;

    private:
        RunTarget*& target_;
        RunTarget* before_;
    };
};

}  // namespace lingxi
