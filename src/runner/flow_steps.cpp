// The steps that steer the run: continuing with another script, holding the
// run until the screen shows a picture or a colour, finding one to click
// it, and the branches that look once and continue when it is there.
#include "capture/colour_search.h"
#include "capture/similarity.h"
#include "runner/step_actions.h"

namespace lingxi {
namespace {
// A pixel is cheap to read: the colour condition looks again this often.
constexpr int kColourCheckPeriodMs = 100;
constexpr int kMatchThreshold = 60;
}  // namespace

void StepActions::Do(const steps::ContinueWithScript& step) {
    run_.HandOver(step.script);
}

void StepActions::Do(const steps::WaitLimit& step) {
    run_.SetWaitLimit(step.milliseconds, step.script);
}

// The screen goes onto the clipboard as a screenshot would, which takes a
// while with messages dispatched; the rectangle is cut from it on the
// window's thread, and the file read (picture_loader.h) and the comparison
// made on the worker. Ticks of the run that fall due meanwhile are dropped
// by the run, which stays in progress, so a stop or the fail-safe corner
// finds it.
void StepActions::Do(const steps::PictureCondition& step) {
    std::optional<FilePath> path = ExistingPicture(step.file);
    if (!path) {
        return;
    }
    // An empty rectangle captures nothing and never matches, as before; one
    // on no monitor is an error.
    const Corners& area = step.area;
    const Corners desktop = target_->Bounds();
    if (area.Width() > 0 && area.Height() > 0 && !Clip(area, desktop)) {
        return run_.ReportError(texts_.offDesktop);
    }
    // The clipboard is the window thread's: the picture is taken here.
    const ImageBytes captured = target_->Picture(area);
    PictureFault fault = PictureFault::None;
    bool empty = false;
    int similarity = 0;
    bool checked = run_.RunCheck([&](const std::stop_token& stop) {
        std::shared_ptr<const std::string> saved =
            pictures_.Bytes(*path, {desktop.Width(), desktop.Height()}, fault, stop);
        empty = saved && saved->empty();
        if (saved && !empty) {
            similarity = SimilarityPercent(captured, *saved);
        }
    });
    if (!checked) {
        return;
    }
    if (fault != PictureFault::None) {
        return ReportPictureFault(fault, *path);
    }
    if (empty) {
        return run_.ReportError(texts_.pictureEmpty);
    }
    Text percent = texts_.picturePrefix + ToText(similarity);
    if (similarity >= kMatchThreshold) {
        run_.Record(events_.PictureAlike(step.file, similarity));
        run_.ShowStatus(percent + texts_.pictureMatched);
        run_.NextStepAfter(kLookAgainMs);
    } else {
        run_.ShowStatus(percent + texts_.pictureNotYet);
        run_.RepeatAfter(kLookAgainMs);
    }
}

void StepActions::Do(const steps::ColourCondition& step) {
    bool reported = false;
    std::optional<std::uint32_t> seen = ReadPixel(step.at, reported);
    if (reported) {
        return;
    }
    Text title = texts_.colourPrefix + (seen ? ColourDigits(*seen) : Text());
    if (seen && ColourMatches(*seen, step.match.colour, step.match.tolerance)) {
        run_.Record(events_.ColourFound(*seen, step.at));
        // The next step follows at the header's pace.
        return run_.ShowStatus(title + texts_.colourMatched);
    }
    run_.ShowStatus(title + texts_.colourNotYet);
    run_.RepeatAfter(kColourCheckPeriodMs);
}

void StepActions::FindAndClick(const steps::PictureSearch& search, steps::Click click) {
    Look look = LookForPicture(search);
    if (look.outcome == Look::Outcome::Found) {
        run_.Record(events_.PictureFound(search.file, look.at));
    }
    ClickWhatWasFound(look, click, {texts_.pictureFound, texts_.pictureNotFound});
}

void StepActions::FindAndClick(const steps::ColourSearch& search, steps::Click click) {
    Look look = LookForColour(search);
    if (look.outcome == Look::Outcome::Found) {
        run_.Record(events_.ColourFound(search.match.colour, look.at));
    }
    ClickWhatWasFound(look, click, {texts_.colourFound, texts_.colourNotFound});
}

void StepActions::ClickWhatWasFound(const Look& look, steps::Click click,
                                    const FindTitles& titles) {
    switch (look.outcome) {
        case Look::Outcome::Ended:
            return;
        case Look::Outcome::Absent:
            run_.ShowStatus(titles.notFound);
            return run_.RepeatAfter(kLookAgainMs);
        case Look::Outcome::Found:
            target_->MoveTo(look.at);
            if (!Click(click)) {
                return;
            }
            return run_.ShowStatus(titles.found + ToText(look.at.x) + "," + ToText(look.at.y));
    }
}

// The script is looked up before the look, so that a wrong number or name
// shows the first time the line runs, not only once the picture appears.
void StepActions::Do(const steps::ContinueIfPicture& step) {
    if (!run_.HasScript(step.script)) {
        return run_.ReportError(texts_.MissingScript(step.script));
    }
    Look look = LookForPicture(step.search);
    if (look.outcome == Look::Outcome::Found) {
        run_.Record(events_.PictureFound(step.search.file, look.at));
        return run_.HandOver(step.script);
    }
    if (look.outcome == Look::Outcome::Absent) {
        run_.ShowStatus(texts_.pictureAbsentGoOn);
    }
}

void StepActions::Do(const steps::ContinueIfColour& step) {
    if (!run_.HasScript(step.script)) {
        return run_.ReportError(texts_.MissingScript(step.script));
    }
    bool reported = false;
    std::optional<std::uint32_t> seen = ReadPixel(step.at, reported);
    if (reported) {
        return;
    }
    if (seen && ColourMatches(*seen, step.match.colour, step.match.tolerance)) {
        run_.Record(events_.ColourFound(*seen, step.at));
        return run_.HandOver(step.script);
    }
    run_.ShowStatus(texts_.colourPrefix + (seen ? ColourDigits(*seen) : Text()) +
                    texts_.colourAbsentGoOn);
}

}  // namespace lingxi
