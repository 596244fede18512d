// The vocabulary in which each step (step.h) describes its fields, once:
// what kind of value each is, which values it allows, whether it may be
// left out, and which refusal a value outside them gives. The step language
// reads, formats and makes the editor's templates from these descriptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

namespace lingxi::steps {

// How a click is made: the find steps differ only in this.
enum class Click { Left, Right, Double };

// Why a line is refused. Each has its message, which the runner's texts hold;
// the older steps refuse several kinds of fault with the general message.
enum class Fault {
    General,         // "<脚本命令>或<参数>错误,请检查..."
    UnknownKeyword,  // no step has the line's first field as its keyword
    FieldCount,      // too few or too many fields
    RegionCorners,   // the region clicks' own message, for any fault of theirs
    ColourFormat,    // not six hexadecimal digits
    ToleranceRange,  // not 0 to 255
    AreaOrder,       // x2, y2 not past x1, y1, and not all four 0
    PictureName,     // not the name of a file in the picture folder
    ValueName,       // not letters, digits and "_", or starting with a digit
    Comparison,      // not one of the six comparisons
};

// Every fault, for whoever lists their messages (the runner's texts say
// which message each gives, in a switch the compiler checks whole).
inline constexpr Fault kEveryFault[] = {
    Fault::General,      Fault::UnknownKeyword, Fault::FieldCount, Fault::RegionCorners,
    Fault::ColourFormat, Fault::ToleranceRange, Fault::AreaOrder,  Fault::PictureName,
    Fault::ValueName,    Fault::Comparison,
};
static_assert(std::size(kEveryFault) == static_cast<std::size_t>(Fault::Comparison) + 1,
              "a new fault goes last, and into kEveryFault");

// Which line counts of fields a step accepts. Its fields are those it
// describes, the last of them optional when it is a tolerance or an
// optional script.
enum class FieldCount {
    Exact,    // exactly its fields: fewer or more are refused
    AtLeast,  // its fields and any after them, which are ignored
    Any,      // a missing field reads as empty (or 0), others are ignored
};

// A whole number between the bounds. The older steps read it by the
// to-integer rule ("12abc" is 12, "abc" and an empty field are 0); a strict
// number must be a whole number and nothing else (white space around it
// aside): "abc", an empty field, "30秒" or "1e3" are refused.
struct Number {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    Fault fault = Fault::General;
    bool strict = false;
};

// A script of the name list, by its place from 1 or by its name
// (scripts/script_reference.h); whether one is there is checked when the
// step runs.
struct ScriptField {};
// The same, or none when the line leaves it out: the step's last field,
// optional.
struct OptionalScriptField {};

// Text as the user wrote it, without a comma.
struct Words {
    bool mayBeEmpty = true;  // refused with the general message when empty
};

// Text as the user wrote it, or empty when the line leaves it out: the
// step's last field, optional.
struct OptionalWords {};

// A width and a height, each a strict whole number of at least 1, or
// neither: the step's last two fields, optional together.
struct OptionalExtent {};

// A side of a comparison: text as the user wrote it, where a value's bare
// name stands for the value (StepLanguage::OperandsAsReferences).
struct Operand {};

// The name a value is stored under (values.h IsValueName), refused with
// Fault::ValueName.
struct ValueNameField {};

// One of the six comparisons, by its word ("等于", "小于", ...), refused
// with Fault::Comparison.
struct ComparisonField {};

// The name of a picture in the picture folder, as written, extension
// included: a name and no path (base/file_path.h FileNameFault), refused
// with Fault::PictureName, so that a step never reads a file elsewhere.
// Left empty it names no picture, which the step says when it runs.
struct PictureName {
    bool wildcards = false;  // "*" and "?" stand for any characters
};

// A point of the desktop: two numbers, x then y, checked when the step runs.
// Strict: each is a whole number and nothing else, or the general fault.
struct Position {
    bool strict = false;
};

// A colour as six hexadecimal digits RRGGBB, held as 0xRRGGBB.
struct Colour {};

// How far each colour channel may differ, 0 to 255: the step's last field,
// optional, written only when it is not 0. When it is there it is a strict
// number.
struct Tolerance {
    Fault fault = Fault::ToleranceRange;
};

// A rectangle by its corners: four numbers x1, y1, x2, y2. Its order is
// checked after every other field of the line.
enum class AreaRule {
    Unchecked,        // any four numbers
    Ordered,          // x1 < x2 and y1 < y2
    OrderedOrScreen,  // ordered, or all four 0 for the whole screen
};
struct Area {
    AreaRule rule = AreaRule::Unchecked;
    Fault fault = Fault::General;
    // Each corner's number is a whole number and nothing else, or the
    // general fault at that field.
    bool strict = false;
};

}  // namespace lingxi::steps
