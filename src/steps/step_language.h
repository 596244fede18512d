// The grammar of script lines, in one place. A header line or a step line
// is parsed into its typed form (step.h) or into the fault that refuses it;
// a typed step is formatted back into its line. Fields are split at ASCII
// commas by the text rules (an empty last field is dropped), and numbers
// are read by their to-integer rule, but for the steps added later, whose
// numbers are whole numbers and nothing else (field_kinds.h). The runner's texts turn a fault into
// the message a run shows.
//
// Formatting is the inverse of parsing: a formatted step parses back to the
// same step. Text fields hold no comma (parsing never makes one that does).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "base/text.h"
#include "steps/step.h"

namespace lingxi {

// Why a step line is refused, and at which field: the line's field number
// as the split counts it (the keyword is field 1), 0 for the line as a
// whole (an empty line, an unknown keyword, a wrong count of fields).
struct StepFault {
    int field = 0;
    steps::Fault fault = steps::Fault::General;
    friend bool operator==(const StepFault&, const StepFault&) = default;
};

struct ParsedStep {
    // The step, when the keyword is known: as read, fields that are missing
    // or refused holding their defaults. A refused continue step still
    // names the script it hands over to.
    std::optional<steps::Step> step;
    // Set when the line is refused.
    std::optional<StepFault> fault;
};

// Why a header line is refused.
enum class HeaderFault {
    RandomNeedsFour,   // a random interval without both bounds
    RandomOrder,       // a random interval whose bounds are not in order
    ZeroPasses,        // a count of 0
    IntervalTooShort,  // an interval, or a random interval's lower bound, below 1 ms
    NumberTooLarge,    // a count or an interval whose digits do not fit in 32 bits
};

inline constexpr HeaderFault kEveryHeaderFault[] = {
    HeaderFault::RandomNeedsFour, HeaderFault::RandomOrder, HeaderFault::ZeroPasses,
    HeaderFault::IntervalTooShort, HeaderFault::NumberTooLarge};
static_assert(std::size(kEveryHeaderFault) ==
                  static_cast<std::size_t>(HeaderFault::NumberTooLarge) + 1,
              "a new header fault goes last, and into kEveryHeaderFault");

struct ParsedHeader {
    std::optional<steps::HeaderLine> header;
    std::optional<HeaderFault> fault;  // set when the header is refused
    // How a run shows the fault: as a step error, under the error title, or
    // as a plain refusal that leaves the title as it was (a count of 0).
    bool IsStepError() const { return fault != HeaderFault::ZeroPasses; }
};

// A colour 0xRRGGBB as a step writes it: six hexadecimal digits, upper case.
Text ColourDigits(std::uint32_t colour);

class StepLanguage {
public:
    static StepLanguage Load();

    ParsedStep ParseStep(std::string_view line) const;
    Text FormatStep(const steps::Step& step) const;

    // Every script a step line names (the script a run continues with, the
    // one a wait hands over to when its limit passes), in line order: read
    // as far as the line goes, so that a line refused for another of its
    // fields still names its scripts. Empty for a line that names none.
    std::vector<ScriptReference> ScriptsOf(std::string_view line) const;

    // Every picture a step line names, in line order, read as far as the line
    // goes; empty names left out. A name with wildcards (a find step) stands
    // for every file of the picture folder that it fits.
    struct PictureReference {
        Text name;
        bool wildcards = false;
        friend bool operator==(const PictureReference&, const PictureReference&) = default;
    };
    std::vector<PictureReference> PicturesOf(std::string_view line) const;

    // The line with each comparison side that is the bare name of a value
    // (`hasValue` says which have one) written as that value's reference, so
    // that the run fills it in with the rest: a side that names a value
    // stands for it, and a value filled in is never taken for a name in its
    // turn. Other lines come back as they are.
    Text OperandsAsReferences(std::string_view line,
                              const std::function<bool(const Text& name)>& hasValue) const;

    // The fault for which a run would refuse the line, as far as it can be
    // told before the run: a fault at a field that holds a value's reference
    // "$(名称)" shows only once the step runs with the value filled in.
    std::optional<StepFault> FaultBeforeValues(std::string_view line) const;

    // The fault for which the editor refuses a line as it is added or
    // changed: a picture name that is no name in the picture folder, read
    // as far as the line goes. Other faults show when the step runs, so
    // that a line can be added first and completed after.
    std::optional<StepFault> RefusedWhenAdded(std::string_view line) const;

    static ParsedHeader ParseHeader(std::string_view line);
    static Text FormatHeader(const steps::HeaderLine& header);

    // Every step's keyword (GBK), in the order of the Step variant.
    const std::array<Text, std::variant_size_v<steps::Step>>& Keywords() const { return keywords_; }

    // The lines of the editor's template box, in order: the header and
    // each step's keyword with its fields left to fill.
    TextList Templates() const;

private:
    StepLanguage() = default;

    std::array<Text, std::variant_size_v<steps::Step>> keywords_;
};

}  // namespace lingxi
