// The grammar of script lines, in one place. A header line or a step line
// is parsed into its typed form (step.h) or into the exact message that the
// run reports for it; a typed step is formatted back into its line. Fields
// are split at ASCII commas by the text rules (an empty last field is
// dropped), and numbers are read by their to-integer rule.
//
// Formatting is the inverse of parsing: a formatted step parses back to the
// same step. Text fields hold no comma (parsing never makes one that does).
#pragma once

#include <array>
#include <optional>

#include "base/text.h"
#include "steps/step.h"

namespace lingxi {

// The messages with which a run refuses a line it cannot read.
struct StepMessages {
    Text defaultError;    // "<脚本命令>或<参数>错误,请检查..."
    Text unknownKeyword;  // "<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)"
    Text wrongCount;      // "脚本命令参数不对"
    Text regionError;     // the region click's corners
    Text randomNeedsFour;  // a random interval without both bounds
    Text randomOrder;      // a random interval whose bounds are not in order
    Text zeroPasses;  // "第一条命令或参数不对,因为运行次数为0,运行个锤子"
    Text intervalTooShort;  // an interval, or a random interval's lower bound, below 1 ms

    // The colour steps and the branches.
    Text colourFormat;    // a colour that is not six hexadecimal digits RRGGBB
    Text toleranceRange;  // a tolerance outside 0 to 255
    Text areaOrder;       // an area whose end is not past its start, not all four 0
};

struct ParsedStep {
    // The step, when the line is one; otherwise, when the keyword is known,
    // the step as far as its fields could be read.
    std::optional<steps::Step> step;
    // Empty when the line is a step; otherwise the message it is refused with.
    Text error;
};

struct ParsedHeader {
    std::optional<steps::HeaderLine> header;
    Text error;  // empty when the header is read
    // How a run shows the error: as a step error, under the error title, or
    // as a plain refusal that leaves the title as it was (a count of 0).
    bool isStepError = true;
};

// A colour 0xRRGGBB as a step writes it: six hexadecimal digits, upper case.
Text ColourDigits(std::uint32_t colour);

class StepLanguage {
public:
    static StepLanguage Load();

    ParsedStep ParseStep(std::string_view line) const;
    Text FormatStep(const steps::Step& step) const;

    ParsedHeader ParseHeader(std::string_view line) const;
    static Text FormatHeader(const steps::HeaderLine& header);

    // The keyword of the step (GBK).
    const Text& KeywordOf(const steps::Step& step) const;

    // The lines of the editor's template box, in order: the header and
    // each step's keyword with its fields left to fill.
    TextList Templates() const;

    const StepMessages& Messages() const { return messages_; }

private:
    StepLanguage() = default;

    std::array<Text, std::variant_size_v<steps::Step>> keywords_;
    StepMessages messages_;
};

}  // namespace lingxi
