// The colour steps, which wait for or find a colour on the screen, and the
// two branches, which look once for a picture or a colour and continue with
// another script when it is there. Pixels are read straight into memory:
// no clipboard, no pause.
#include "capture/colour_search.h"
#include "runner/runner.h"

namespace lingxi {
namespace {
// A pixel is cheap to read: the colour condition looks again this often.
constexpr int kColourCheckPeriodMs = 100;
// The find steps look again as the picture's find steps do.
constexpr int kFindAgainMs = 1500;
}  // namespace

std::optional<std::uint32_t> Runner::ReadPixel(Point at, bool& reported) {
    reported = false;
    if (!VirtualDesktop().Contains(at)) {
        reported = true;
        ReportStepError(texts_.offDesktop);
        return std::nullopt;
    }
    const PixelRect* pixel = s_.desktop.CaptureScreenPixels(at, 1, 1);
    if (pixel == nullptr || pixel->pixels.empty()) {
        return std::nullopt;
    }
    return pixel->pixels.front() & 0x00FFFFFF;
}

bool Runner::NamesAScript(std::int32_t script) {
    if (script >= 1 && script <= c_.列表框脚本名称.Count() - 1) {
        return true;
    }
    ReportStepError(texts_.scriptPosition);
    return false;
}

void Runner::Act(const steps::ColourCondition& step) {
    bool reported = false;
    std::optional<std::uint32_t> seen = ReadPixel(step.at, reported);
    if (reported) {
        return;
    }
    Text title = texts_.colourPrefix + (seen ? ColourDigits(*seen) : Text());
    if (seen && ColourMatches(*seen, step.match.colour, step.match.tolerance)) {
        // The next step follows at the header's pace.
        c_.mainWindow.SetTitle(title + texts_.colourMatched);
        return;
    }
    c_.mainWindow.SetTitle(title + texts_.colourNotYet);
    RepeatStepAfter(kColourCheckPeriodMs);
}

void Runner::Act(const steps::FindColourAndClick& step) {
    FindColourThenClick(step, [this] { Act(steps::LeftClick{}); });
}

void Runner::Act(const steps::FindColourAndRightClick& step) {
    FindColourThenClick(
        step, [this] { s_.mouse.PressMouseButton(MouseButton::Right, ButtonAction::Click); });
}

void Runner::Act(const steps::FindColourAndDoubleClick& step) {
    FindColourThenClick(step, [this] { Act(steps::DoubleClick{}); });
}

void Runner::FindColourThenClick(const steps::ColourSearch& search,
                                 const std::function<void()>& click) {
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return;
    }
    std::optional<Point> found;
    bool checked = SearchScreen(*area, [&](const PixelRect& screen, const std::stop_token&) {
        found = FindColour(screen, search.match.colour, search.match.tolerance);
    });
    if (!checked) {
        return;
    }
    if (!found) {
        c_.mainWindow.SetTitle(texts_.colourNotFound);
        return RepeatStepAfter(kFindAgainMs);
    }
    Point at{area->x1 + found->x, area->y1 + found->y};
    s_.mouse.MoveCursorTo(at);
    click();
    c_.mainWindow.SetTitle(texts_.colourFound + ToText(at.x) + "," + ToText(at.y));
}

// The script number is checked before the look, so that a wrong number
// shows the first time the line runs, not only once the picture appears.
void Runner::Act(const steps::ContinueIfPicture& step) {
    if (!NamesAScript(step.script)) {
        return;
    }
    PictureLook look = LookForPicture(step.search);
    if (look.ended) {
        return;
    }
    if (look.centre) {
        return Act(steps::ContinueWithScript{step.script});
    }
    c_.mainWindow.SetTitle(texts_.pictureAbsentGoOn);
}

void Runner::Act(const steps::ContinueIfColour& step) {
    if (!NamesAScript(step.script)) {
        return;
    }
    bool reported = false;
    std::optional<std::uint32_t> seen = ReadPixel(step.at, reported);
    if (reported) {
        return;
    }
    if (seen && ColourMatches(*seen, step.match.colour, step.match.tolerance)) {
        return Act(steps::ContinueWithScript{step.script});
    }
    c_.mainWindow.SetTitle(texts_.colourPrefix + (seen ? ColourDigits(*seen) : Text()) +
                           texts_.colourAbsentGoOn);
}

}  // namespace lingxi
