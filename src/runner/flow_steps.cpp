// The steps that steer the run: continuing with another script, and holding
// the run until a rectangle of the screen matches a saved picture.
#include "capture/similarity.h"
#include "runner/runner.h"

namespace lingxi {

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

void Runner::PictureCondition(const Fields& fields) {
    constexpr int kMatchThreshold = 60;
    constexpr int kCheckPeriodMs = 1500;
    if (fields.Count() != 6) {
        return ReportStepError(texts_.wrongCount);
    }
    Text path = s_.pictureFolder + "\\" + fields.At(6);
    if (!s_.desktop.PathExists(path)) {
        return ReportStepError(texts_.pictureMissing);
    }
    // No tick may arrive while the screen is taken.
    c_.时钟运行脚本.SetPeriod(0);
    int x1 = fields.Number(2);
    int y1 = fields.Number(3);
    ImageBytes captured =
        s_.screen.CaptureRegion(x1, y1, fields.Number(4) - x1, fields.Number(5) - y1);
    std::string saved = s_.files.ReadFile(path).value_or(std::string());
    if (saved.empty()) {
        return ReportStepError(texts_.pictureEmpty);
    }
    int similarity = SimilarityPercent(captured, saved);
    Text percent = texts_.picturePrefix + ToText(similarity);
    if (similarity >= kMatchThreshold) {
        c_.mainWindow.SetTitle(percent + texts_.pictureMatched);
    } else {
        c_.mainWindow.SetTitle(percent + texts_.pictureNotYet);
        // The next tick runs this step again.
        c_.列表框脚本内容.Select(c_.列表框脚本内容.Selected() - 1);
    }
    c_.时钟运行脚本.SetPeriod(kCheckPeriodMs);
}

}  // namespace lingxi
