// The steps that keep and compare values: a value stored, a number added
// to, and the branch on a comparison.
#include <limits>

#include "runner/step_actions.h"

namespace lingxi {

void StepActions::Do(const steps::SetValue& step) {
    run_.SetValue(step.name, steps::ReadLineCharacters(step.value));
}

void StepActions::Do(const steps::AddToValue& step) {
    std::optional<Text> value = run_.ValueOf(step.name);
    if (!value) {
        return run_.ReportError(texts_.ValueMissing(step.name));
    }
    std::optional<std::int64_t> number = steps::ReadValueNumber(*value);
    if (!number) {
        return run_.ReportError(texts_.ValueNotNumber(step.name, *value));
    }
    std::int64_t sum = 0;
    if (__builtin_add_overflow(*number, std::int64_t{step.amount}, &sum)) {
        return run_.ReportError(texts_.ValueOverflow(step.name));
    }
    run_.SetValue(step.name, ToText(sum));
}

void StepActions::Do(const steps::IfCompare& step) {
    // A side that names a value came in as its value, filled in by the run
    // (StepLanguage::OperandsAsReferences). Both compare with "{逗号}" and its
    // kin read as their characters, as values hold them.
    if (steps::Holds(steps::ReadLineCharacters(step.left), step.comparison,
                     steps::ReadLineCharacters(step.right))) {
        run_.HandOver(step.script);
    }
}

}  // namespace lingxi
