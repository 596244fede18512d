// The steps that steer the run: continuing with another script, holding the
// run until a rectangle of the screen matches a saved picture, and finding
// a picture to click it.
#include "capture/bmp_reader.h"
#include "capture/picture_search.h"
#include "capture/similarity.h"
#include "runner/runner.h"

namespace lingxi {
namespace {
constexpr int kPictureCheckPeriodMs = 1500;
constexpr int kMatchThreshold = 60;
}  // namespace

void Runner::HandOver(const steps::ContinueWithScript& step) {
    StopRunControls();
    c_.mainWindow.SetTitle(texts_.continueTitle + c_.列表框脚本名称.ItemText(step.script));
}

void Runner::Act(const steps::ContinueWithScript& step) {
    HandOver(step);
    if (step.script < 1 || step.script > c_.列表框脚本名称.Count() - 1) {
        return ReportStepError(texts_.scriptPosition);
    }
    c_.列表框脚本名称.Select(step.script);
    if (s_.loadSelectedScript) {
        s_.loadSelectedScript();
    }
    Toggle(FirstStep::AtNextTick);
}

void Runner::RepeatStepAfter(int period) {
    c_.列表框脚本内容.Select(c_.列表框脚本内容.Selected() - 1);
    c_.时钟运行脚本.SetPeriod(period);
}

std::optional<FilePath> Runner::ExistingPicture(const Text& file) {
    FilePath path = JoinPath(s_.pictureFolder, file);
    if (!s_.files.Exists(path)) {
        ReportStepError(texts_.pictureMissing);
        return std::nullopt;
    }
    return path;
}

// The screen goes onto the clipboard as a screenshot would, which takes a
// while with messages dispatched; the cut and the comparison are made on
// the worker.
void Runner::Act(const steps::PictureCondition& step) {
    std::optional<FilePath> path = ExistingPicture(step.file);
    if (!path) {
        return;
    }
    // An empty rectangle captures nothing and never matches, as before; one
    // on no monitor is an error.
    const Corners& area = step.area;
    if (area.Width() > 0 && area.Height() > 0 && !Clip(area, VirtualDesktop())) {
        return ReportStepError(texts_.offDesktop);
    }
    // No tick may arrive while the screen is taken.
    c_.时钟运行脚本.SetPeriod(0);
    s_.screen.PutScreenOnClipboard();
    std::string saved = s_.files.ReadFile(*path).value_or(std::string());
    if (saved.empty()) {
        return ReportStepError(texts_.pictureEmpty);
    }
    int similarity = 0;
    bool checked = RunCheck([&](const std::stop_token&) {
        similarity = SimilarityPercent(
            s_.screen.CutFromClipboard(area.x1, area.y1, area.Width(), area.Height()), saved);
    });
    if (!checked) {
        return;
    }
    Text percent = texts_.picturePrefix + ToText(similarity);
    if (similarity >= kMatchThreshold) {
        c_.mainWindow.SetTitle(percent + texts_.pictureMatched);
        c_.时钟运行脚本.SetPeriod(kPictureCheckPeriodMs);
    } else {
        c_.mainWindow.SetTitle(percent + texts_.pictureNotYet);
        RepeatStepAfter(kPictureCheckPeriodMs);
    }
}

void Runner::Act(const steps::FindAndClick& step) {
    FindThenClick(step, [this] { Act(steps::LeftClick{}); });
}

void Runner::Act(const steps::FindAndRightClick& step) {
    FindThenClick(step,
                  [this] { s_.mouse.PressMouseButton(MouseButton::Right, ButtonAction::Click); });
}

void Runner::Act(const steps::FindAndDoubleClick& step) {
    FindThenClick(step, [this] { Act(steps::DoubleClick{}); });
}

Corners Runner::VirtualDesktop() {
    std::int32_t left = s_.desktop.GetSystemMetrics(kVirtualLeftMetric);
    std::int32_t top = s_.desktop.GetSystemMetrics(kVirtualTopMetric);
    return {left, top, left + s_.desktop.GetSystemMetrics(kVirtualWidthMetric),
            top + s_.desktop.GetSystemMetrics(kVirtualHeightMetric)};
}

// Only the part on a monitor is ever captured: off every monitor the
// screen reads as black, where a dark picture or colour would be "found".
std::optional<Corners> Runner::SearchArea(const Corners& area) {
    Corners desktop = VirtualDesktop();
    std::optional<Corners> onDesktop = area == Corners{} ? desktop : Clip(area, desktop);
    if (!onDesktop) {
        ReportStepError(texts_.offDesktop);
    }
    return onDesktop;
}

// The area is captured straight into memory, without the clipboard or a
// pause; the captured pixels are no more than the virtual desktop's, and
// the desktop keeps them from one capture to the next.
bool Runner::SearchScreen(
    const Corners& area,
    const std::function<void(const PixelRect&, const std::stop_token&)>& search) {
    return RunCheck([&](const std::stop_token& stop) {
        const PixelRect* screen =
            s_.desktop.CaptureScreenPixels({area.x1, area.y1}, area.Width(), area.Height());
        if (screen != nullptr) {
            search(*screen, stop);
        }
    });
}

// A picture larger than the part of the rectangle on the desktop cannot be
// there: nothing is captured. What a look holds at most: the captured
// pixels, the search's working memory (at most as many bytes again; see
// picture_search.h), and the picture, read and masked.
Runner::PictureLook Runner::LookForPicture(const steps::PictureSearch& search) {
    std::optional<FilePath> path = ExistingPicture(search.file);
    if (!path) {
        return {true, std::nullopt};
    }
    std::optional<PixelRect> picture = ReadBmp(s_.files.ReadFile(*path).value_or(std::string()));
    if (!picture) {
        ReportStepError(texts_.pictureFormat);
        return {true, std::nullopt};
    }
    std::optional<Corners> area = SearchArea(search.area);
    if (!area) {
        return {true, std::nullopt};
    }
    if (picture->width > area->Width() || picture->height > area->Height()) {
        return {};
    }
    std::optional<PictureMatch> match;
    bool checked = SearchScreen(*area, [&](const PixelRect& screen, const std::stop_token& stop) {
        match = FindPicture(screen, *picture, search.tolerance, stop);
    });
    if (!checked) {
        return {true, std::nullopt};
    }
    if (!match) {
        return {};
    }
    return {false, Point{area->x1 + match->topLeft.x + picture->width / 2,
                         area->y1 + match->topLeft.y + picture->height / 2}};
}

void Runner::FindThenClick(const steps::PictureSearch& search, const std::function<void()>& click) {
    PictureLook look = LookForPicture(search);
    if (look.ended) {
        return;
    }
    if (!look.centre) {
        c_.mainWindow.SetTitle(texts_.pictureNotFound);
        return RepeatStepAfter(kPictureCheckPeriodMs);
    }
    s_.mouse.MoveCursorTo(*look.centre);
    click();
    c_.mainWindow.SetTitle(texts_.pictureFound + ToText(look.centre->x) + "," +
                           ToText(look.centre->y));
}

}  // namespace lingxi
