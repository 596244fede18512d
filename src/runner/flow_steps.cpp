// The steps that steer the run: continuing with another script, and holding
// the run until a rectangle of the screen matches a saved picture.
#include "runner/fields.h"
#include "runner/runner.h"

namespace lingxi {

void Runner::ContinueWithScript(const TextList& items) {
    const Fields fields(items);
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

}  // namespace lingxi
