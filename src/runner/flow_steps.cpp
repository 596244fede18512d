// The steps that steer the run: continuing with another script, and holding
// the run until a rectangle of the screen matches a saved picture.
#include "capture/bmp_reader.h"
#include "capture/picture_search.h"
#include "capture/similarity.h"
#include "runner/runner.h"

namespace lingxi {
namespace {
constexpr int kPictureCheckPeriodMs = 1500;
constexpr int kLargestTolerance = 255;
}  // namespace

void Runner::ContinueWithScript(const Fields& fields) {
    StopRunControls();
    int n = fields.Number(2);
    c_.mainWindow.SetTitle(texts_.continueTitle + c_.列表框脚本名称.ItemText(n));
    if (fields.Count() != 2) {
        return ReportStepError(texts_.wrongCount);
    }
    if (n < 1 || n > c_.列表框脚本名称.Count() - 1) {
        return ReportStepError(texts_.scriptPosition);
    }
    c_.列表框脚本名称.Select(n);
    if (s_.loadSelectedScript) {
        s_.loadSelectedScript();
    }
    Toggle(FirstStep::AtNextTick);
}

void Runner::RepeatStepAfter(int period) {
    c_.列表框脚本内容.Select(c_.列表框脚本内容.Selected() - 1);
    c_.时钟运行脚本.SetPeriod(period);
}

std::optional<FilePath> Runner::ExistingPicture(const Fields& fields) {
    FilePath path = JoinPath(s_.pictureFolder, fields.At(6));
    if (!s_.desktop.PathExists(path)) {
        ReportStepError(texts_.pictureMissing);
        return std::nullopt;
    }
    return path;
}

void Runner::PictureCondition(const Fields& fields) {
    constexpr int kMatchThreshold = 60;
    if (fields.Count() != 6) {
        return ReportStepError(texts_.wrongCount);
    }
    std::optional<FilePath> path = ExistingPicture(fields);
    if (!path) {
        return;
    }
    // No tick may arrive while the screen is taken.
    c_.时钟运行脚本.SetPeriod(0);
    int x1 = fields.Number(2);
    int y1 = fields.Number(3);
    ImageBytes captured =
        s_.screen.CaptureRegion(x1, y1, fields.Number(4) - x1, fields.Number(5) - y1);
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

// 找图单击, 找图右键单击, 找图双击: x1,y1,x2,y2,file[,tolerance]. The
// rectangle is captured straight into memory, without the clipboard or a
// pause; all four 0 is the whole virtual desktop.
void Runner::FindAndClick(const Fields& fields, StepKind kind) {
    if (fields.Count() != 6 && fields.Count() != 7) {
        return ReportStepError(texts_.wrongCount);
    }
    int x1 = fields.Number(2);
    int y1 = fields.Number(3);
    int x2 = fields.Number(4);
    int y2 = fields.Number(5);
    int tolerance = fields.Number(7);
    bool wholeScreen = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0;
    if (tolerance < 0 || tolerance > kLargestTolerance ||
        (!wholeScreen && (x2 <= x1 || y2 <= y1))) {
        return ReportStepError({});
    }
    std::optional<FilePath> path = ExistingPicture(fields);
    if (!path) {
        return;
    }
    std::optional<PixelRect> picture = ReadBmp(s_.files.ReadFile(*path).value_or(std::string()));
    if (!picture) {
        return ReportStepError(texts_.pictureFormat);
    }
    Point origin{x1, y1};
    int width = x2 - x1;
    int height = y2 - y1;
    if (wholeScreen) {
        origin = {s_.desktop.GetSystemMetrics(kVirtualLeftMetric),
                  s_.desktop.GetSystemMetrics(kVirtualTopMetric)};
        width = s_.desktop.GetSystemMetrics(kVirtualWidthMetric);
        height = s_.desktop.GetSystemMetrics(kVirtualHeightMetric);
    }
    const PixelRect* screen = s_.desktop.CaptureScreenPixels(origin, width, height);
    std::optional<PictureMatch> match =
        screen != nullptr ? FindPicture(*screen, *picture, tolerance) : std::nullopt;
    if (!match) {
        c_.mainWindow.SetTitle(texts_.pictureNotFound);
        return RepeatStepAfter(kPictureCheckPeriodMs);
    }
    int x = origin.x + match->topLeft.x + picture->width / 2;
    int y = origin.y + match->topLeft.y + picture->height / 2;
    s_.mouse.MoveCursorTo(0, x, y);
    if (kind == StepKind::FindAndClick) {
        s_.mouse.PressMouseButton(kLeftButton, kClick);
    } else if (kind == StepKind::FindAndRightClick) {
        s_.mouse.PressMouseButton(kRightButton, kClick);
    } else {
        LeftDoubleClick();
    }
    c_.mainWindow.SetTitle(texts_.pictureFound + ToText(x) + "," + ToText(y));
}

}  // namespace lingxi
