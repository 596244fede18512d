// Values of a run: the names a script stores them under, the references
// "$(名称)" that put them into any field of a line when the step runs, the
// written forms of the three characters a line cannot hold, and how two
// values compare. Pure text rules: the run keeps the values themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "base/text.h"

namespace lingxi::steps {

// Whether `name` can name a value: letters (Chinese ones included), digits
// and "_", not starting with a digit.
bool IsValueName(std::string_view name);

// Whether the text holds a reference "$(", which a step fills in when it runs.
bool HoldsValueReference(std::string_view text);

// The line with each reference "$(名称)" replaced by the value that
// `valueOf` gives, written so that it stays one field ("," "=" "|" in their
// written forms); "$$" is a "$". A "$" that starts neither is kept as it is,
// and so is "$(...)" around something that is no name. A reference to a name
// without a value gives that name instead of a line.
struct FilledLine {
    Text line;
    std::optional<Text> missing;  // the name without a value
};
FilledLine FillInValues(std::string_view line,
                        const std::function<std::optional<Text>(const Text& name)>& valueOf);

// "{逗号}" "{等号}" "{竖线}": what a line holds for "," "=" "|", which split
// its fields and the stored format. The typing steps and stored values turn
// them back.
Text WriteLineCharacters(std::string_view text);
Text ReadLineCharacters(std::string_view text);

// A whole number as a value holds it: an optional sign and ASCII digits,
// spaces around them allowed, within 64 bits.
std::optional<std::int64_t> ReadValueNumber(std::string_view text);

enum class Comparison { Equal, NotEqual, Less, Greater, NotLess, NotGreater };

// Two values compared: as numbers when both are whole numbers, otherwise as
// texts (byte by byte, GBK order).
bool Holds(std::string_view left, Comparison comparison, std::string_view right);

}  // namespace lingxi::steps
