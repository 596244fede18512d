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

void Runner::Act(const steps::PictureCondition& step) {
    std::optional<FilePath> path = ExistingPicture(step.file);
    if (!path) {
        return;
    }
    // No tick may arrive while the screen is taken.
    c_.时钟运行脚本.SetPeriod(0);
    const Corners& area = step.area;
    ImageBytes captured =
        s_.screen.CaptureRegion(area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1);
    std::string saved = s_.files.ReadFile(*path).value_or(std::string());
    if (saved.empty()) {
        return ReportStepError(texts_.pictureEmpty);
    }
    int similarity = SimilarityPercent(captured, saved);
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

// The rectangle is captured straight into memory, without the clipboard or
// a pause; all four 0 is the whole virtual desktop.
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
    const Corners& area = search.area;
    Point origin{area.x1, area.y1};
    int width = area.x2 - area.x1;
    int height = area.y2 - area.y1;
    if (area == Corners{}) {
        origin = {s_.desktop.GetSystemMetrics(kVirtualLeftMetric),
                  s_.desktop.GetSystemMetrics(kVirtualTopMetric)};
        width = s_.desktop.GetSystemMetrics(kVirtualWidthMetric);
        height = s_.desktop.GetSystemMetrics(kVirtualHeightMetric);
    }
    const PixelRect* screen = s_.desktop.CaptureScreenPixels(origin, width, height);
    std::optional<PictureMatch> match =
        screen != nullptr ? FindPicture(*screen, *picture, search.tolerance) : std::nullopt;
    if (!match) {
        return {};
    }
    return {false, Point{origin.x + match->topLeft.x + picture->width / 2,
                         origin.y + match->topLeft.y + picture->height / 2}};
}

void Runner::FindThenClick(const steps::PictureSearch& search, const std::function<void()>& click) {
    PictureLook look = LookForPicture(search);
    if (look.reported) {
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
