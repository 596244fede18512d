#include "steps/step_language.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "base/codepage.h"
#include "base/file_path.h"
#include "steps/fields.h"

namespace lingxi {
namespace {

using namespace steps;

constexpr std::string_view kRandomMode = "-1";
constexpr int kLargestTolerance = 255;

// Takes any field and does nothing: what a description is tried with.
struct AnyField {
    void operator()(const auto&, const auto&) const {}
};

template <class T>
concept Described = requires(const T& step) {
    T::Describe(step, AnyField{});
};

// Walks the fields of a step with its default values: its shape.
template <class T, class Visitor>
Visitor WalkDefault(Visitor visitor) {
    if constexpr (Described<T>) {
        const T step{};
        T::Describe(step, visitor);
    }
    return visitor;
}

// Walks the fields of a step as it stands.
template <class Visitor>
Visitor WalkStep(const Step& step, Visitor visitor) {
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (Described<T>) {
                T::Describe(typed, visitor);
            }
        },
        step);
    return visitor;
}

// How many fields a line of the step may have, and how a line with another
// count is refused: exactly its fields unless it says otherwise.
template <class T>
constexpr FieldCount CountRule() {
    if constexpr (requires { T::kCount; }) {
        return T::kCount;
    }
    return FieldCount::Exact;
}

template <class T>
constexpr Fault CountFault() {
    if constexpr (requires { T::kCountFault; }) {
        return T::kCountFault;
    }
    return Fault::FieldCount;
}

// How many fields a step's description reads, not counting an optional
// tolerance, and whether it has one.
struct FieldWidth {
    int required = 0;
    int optional = 0;
    void operator()(const Point&, Position) { required += 2; }
    void operator()(const Corners&, Area) { required += 4; }
    void operator()(const auto&, Tolerance) { optional += 1; }
    void operator()(const auto&, OptionalScriptField) { optional += 1; }
    void operator()(const auto&, OptionalWords) { optional += 1; }
    void operator()(const auto&, OptionalExtent) { optional += 2; }
    void operator()(const auto&, const auto&) { required += 1; }
};

template <class T>
FieldWidth WidthOf() {
    return WalkDefault<T>(FieldWidth{});
}

// Six hexadecimal digits, either case, and nothing else.
std::optional<std::uint32_t> ReadColour(std::string_view text) {
    constexpr std::size_t kDigits = 6;
    if (text.size() != kDigits) {
        return std::nullopt;
    }
    std::uint32_t colour = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        colour = (colour << 4) | static_cast<std::uint32_t>(digit);
    }
    return colour;
}

// A number read with a range, or strictly: digits that would wrap around
// into 32 bits are refused ("4294967297" is not 1), and a strict one is a
// whole number and nothing else.
bool IsNumber(std::string_view text, bool strict) {
    return FitsInInteger(text) && (!strict || IsWholeNumber(text));
}

// Whether every number a header reads fits in 32 bits: the count, and the
// interval or, in random mode, its bounds. Other text reads by the
// to-integer rule, as it always has; digits past 32 bits would wrap around
// into another count or interval ("4294967298" would be 2 passes).
bool HeaderNumbersFit(const Fields& fields) {
    if (!FitsInInteger(fields.At(1))) {
        return false;
    }
    if (fields.At(2) != kRandomMode) {
        return FitsInInteger(fields.At(2));
    }
    return FitsInInteger(fields.At(3)) && FitsInInteger(fields.At(4));
}

bool Allows(AreaRule rule, const Corners& c) {
    bool ordered = c.x1 < c.x2 && c.y1 < c.y2;
    switch (rule) {
        case AreaRule::Unchecked:
            return true;
        case AreaRule::Ordered:
            return ordered;
        case AreaRule::OrderedOrScreen:
            return ordered || c == Corners{};
    }
    return false;
}

// The comparisons' words, in the order of the enum.
const std::array<Text, 6>& ComparisonWords() {
    static const std::array<Text, 6> kWords = {Utf8ToGbk("等于"),   Utf8ToGbk("不等于"),
                                               Utf8ToGbk("小于"),   Utf8ToGbk("大于"),
                                               Utf8ToGbk("不小于"), Utf8ToGbk("不大于")};
    return kWords;
}

bool IsPictureName(std::string_view name, PictureName kind) {
    return FileNameFault(name, kind.wildcards) == NameFault::None;
}

// Reads the fields of a line into a step, field by field as its
// description lists them, and notes the first fault. An area's order is a
// rule across its four numbers: it is checked after the other fields.
class FieldReader {
public:
    explicit FieldReader(const Fields& fields) : f_(fields) {}

    void operator()(Point& p, Position position) {
        p.x = NextCoordinate(position.strict);
        p.y = NextCoordinate(position.strict);
    }
    void operator()(Corners& c, Area area) {
        const int first = next_;
        c.x1 = NextCoordinate(area.strict);
        c.y1 = NextCoordinate(area.strict);
        c.x2 = NextCoordinate(area.strict);
        c.y2 = NextCoordinate(area.strict);
        if (!areaFault_ && !Allows(area.rule, c)) {
            areaFault_ = StepFault{first, area.fault};
        }
    }
    // A number with a range is refused when its digits would wrap around
    // into it.
    void operator()(std::int32_t& n, Number number) {
        n = f_.Number(next_);
        Check(IsNumber(f_.At(next_), number.strict) && n >= number.lowest && n <= number.highest,
              number.fault);
    }
    void operator()(ScriptReference& script, ScriptField) {
        script = ReadScriptReference(f_.At(next_++));
    }
    void operator()(std::optional<ScriptReference>& script, OptionalScriptField) {
        if (next_ <= f_.Count()) {
            script = ReadScriptReference(f_.At(next_));
        }
        ++next_;
    }
    void operator()(Text& text, Words words) {
        text = f_.At(next_);
        Check(words.mayBeEmpty || !text.empty(), Fault::General);
    }
    void operator()(Text& text, OptionalWords) {
        text = next_ <= f_.Count() ? f_.At(next_) : Text{};
        ++next_;
    }
    void operator()(std::optional<Extent>& size, OptionalExtent) {
        if (next_ > f_.Count()) {
            size.reset();
            next_ += 2;
            return;
        }
        Extent read;
        (*this)(read.width, Number{.lowest = 1, .strict = true});
        (*this)(read.height, Number{.lowest = 1, .strict = true});
        size = read;
    }
    void operator()(Text& text, Operand) {
        text = f_.At(next_);
        ++next_;
    }
    void operator()(Text& name, ValueNameField) {
        name = f_.At(next_);
        Check(IsValueName(name), Fault::ValueName);
    }
    void operator()(Comparison& comparison, ComparisonField) {
        const auto& words = ComparisonWords();
        const auto found = std::find(words.begin(), words.end(), f_.At(next_));
        comparison = found == words.end() ? Comparison::Equal
                                          : static_cast<Comparison>(found - words.begin());
        Check(found != words.end(), Fault::Comparison);
    }
    void operator()(Text& name, PictureName kind) {
        name = f_.At(next_);
        Check(IsPictureName(name, kind), Fault::PictureName);
    }
    void operator()(std::uint32_t& colour, Colour) {
        std::optional<std::uint32_t> read = ReadColour(f_.At(next_));
        colour = read.value_or(0);
        Check(read.has_value(), Fault::ColourFormat);
    }
    // A line without its optional tolerance has none (0).
    void operator()(std::int32_t& tolerance, Tolerance kind) {
        if (next_ > f_.Count()) {
            tolerance = 0;
            ++next_;
            return;
        }
        (*this)(
            tolerance,
            Number{.lowest = 0, .highest = kLargestTolerance, .fault = kind.fault, .strict = true});
    }

    std::optional<StepFault> FirstFault() const { return fault_ ? fault_ : areaFault_; }

private:
    // A point's or a corner's number, moving on to the next field; only a
    // strict one is checked, with the general fault, since the older steps
    // take any text as a number and leave the rest to the screen.
    std::int32_t NextCoordinate(bool strict) {
        std::int32_t n = f_.Number(next_);
        Check(!strict || IsNumber(f_.At(next_), true), Fault::General);
        return n;
    }
    // Moves to the next field, noting a fault at this one unless it is allowed.
    void Check(bool allowed, Fault fault) {
        if (!allowed && !fault_) {
            fault_ = StepFault{next_, fault};
        }
        ++next_;
    }

    const Fields& f_;
    int next_ = 2;  // the first field after the keyword
    std::optional<StepFault> fault_;
    std::optional<StepFault> areaFault_;
};

// Whether a line with `count` fields after its keyword fits the step.
template <class T>
bool CountFits(int count) {
    FieldWidth width = WidthOf<T>();
    switch (CountRule<T>()) {
        case FieldCount::Exact:
            return count == width.required || count == width.required + width.optional;
        case FieldCount::AtLeast:
            return count >= width.required;
        case FieldCount::Any:
            return true;
    }
    return false;
}

// A step without fields ignores any the line has. A line with the wrong
// count of fields is still read as far as it goes.
template <class T>
ParsedStep Read(const Fields& fields) {
    T step{};
    if constexpr (Described<T>) {
        FieldReader reader(fields);
        T::Describe(step, reader);
        if (!CountFits<T>(fields.Count() - 1)) {
            return {step, StepFault{0, CountFault<T>()}};
        }
        return {step, reader.FirstFault()};
    }
    return {step, std::nullopt};
}

// Reads the fields as the step at `index` of the variant.
template <std::size_t... I>
ParsedStep ReadAlternative(std::size_t index, const Fields& f, std::index_sequence<I...>) {
    using Reader = ParsedStep (*)(const Fields&);
    static constexpr Reader kReaders[] = {&Read<std::variant_alternative_t<I, Step>>...};
    return kReaders[index](f);
}

// Writes a step's fields as text, as the description lists them. A
// tolerance of 0 is left out, since it is the default.
struct FieldWriter {
    TextList fields;
    void operator()(const Point& p, Position) {
        fields.push_back(ToText(p.x));
        fields.push_back(ToText(p.y));
    }
    void operator()(const Corners& c, Area) {
        for (std::int32_t n : {c.x1, c.y1, c.x2, c.y2}) {
            fields.push_back(ToText(n));
        }
    }
    void operator()(const std::int32_t& n, const auto&) { fields.push_back(ToText(n)); }
    void operator()(const Text& text, Words) { fields.push_back(text); }
    void operator()(const Text& name, PictureName) { fields.push_back(name); }
    void operator()(const Text& name, ValueNameField) { fields.push_back(name); }
    void operator()(const Text& text, Operand) { fields.push_back(text); }
    void operator()(const std::optional<Extent>& size, OptionalExtent) {
        if (size) {
            fields.push_back(ToText(size->width));
            fields.push_back(ToText(size->height));
        }
    }
    void operator()(const Text& text, OptionalWords) {
        if (!text.empty()) {
            fields.push_back(text);
        }
    }
    void operator()(const Comparison& comparison, ComparisonField) {
        fields.push_back(ComparisonWords()[static_cast<std::size_t>(comparison)]);
    }
    void operator()(const ScriptReference& script, ScriptField) {
        fields.push_back(ScriptReferenceField(script));
    }
    void operator()(const std::uint32_t& colour, Colour) { fields.push_back(ColourDigits(colour)); }
    void operator()(const std::int32_t& tolerance, Tolerance) {
        if (tolerance != 0) {
            fields.push_back(ToText(tolerance));
        }
    }
    void operator()(const std::optional<ScriptReference>& script, OptionalScriptField) {
        if (script) {
            fields.push_back(ScriptReferenceField(*script));
        }
    }
};

// Collects every script a step names, in line order: each field that names
// a script, an optional one when the line gives it.
struct ScriptFinder {
    std::vector<ScriptReference> scripts;
    // A reference filled in from a value is known only when the step runs.
    void operator()(const ScriptReference& reference, ScriptField) { Add(reference); }
    void operator()(const std::optional<ScriptReference>& reference, OptionalScriptField) {
        if (reference) {
            Add(*reference);
        }
    }
    void Add(const ScriptReference& reference) {
        if (!HoldsValueReference(reference.name)) {
            scripts.push_back(reference);
        }
    }
    void operator()(const auto&, const auto&) {}
};

// Finds the first picture name of a step that is no name in the picture
// folder, and its field.
struct PictureNameCheck {
    int next = 2;  // the first field after the keyword
    std::optional<StepFault> fault;
    void operator()(const Point&, Position) { next += 2; }
    void operator()(const Corners&, Area) { next += 4; }
    void operator()(const auto&, OptionalExtent) { next += 2; }
    void operator()(const Text& name, PictureName kind) {
        if (!fault && !IsPictureName(name, kind)) {
            fault = StepFault{next, Fault::PictureName};
        }
        ++next;
    }
    void operator()(const auto&, const auto&) { ++next; }
};

struct PictureFinder {
    std::vector<StepLanguage::PictureReference> pictures;
    void operator()(const Text& name, PictureName kind) {
        if (!name.empty()) {
            pictures.push_back({name, kind.wildcards});
        }
    }
    void operator()(const auto&, const auto&) {}
};

// The line's field numbers that hold a comparison's sides.
struct OperandFinder {
    int next = 2;  // the first field after the keyword
    std::vector<int> fields;
    void operator()(const Point&, Position) { next += 2; }
    void operator()(const Corners&, Area) { next += 4; }
    void operator()(const auto&, OptionalExtent) { next += 2; }
    void operator()(const Text&, Operand) { fields.push_back(next++); }
    void operator()(const auto&, const auto&) { ++next; }
};

// What the template box shows after a keyword: a comma for each field to
// fill, and the whole screen already written where the step allows it.
struct TemplateWriter {
    Text text;
    void operator()(const Point&, Position) { text += ",,"; }
    void operator()(const Corners&, Area area) {
        text += area.rule == AreaRule::OrderedOrScreen ? ",0,0,0,0" : ",,,,";
    }
    void operator()(const auto&, Tolerance) {}
    void operator()(const auto&, OptionalScriptField) {}
    void operator()(const auto&, OptionalExtent) {}
    void operator()(const auto&, const auto&) { text += ","; }
};

template <class T>
Text TemplateFields() {
    return WalkDefault<T>(TemplateWriter{}).text;
}

template <class T>
bool InTemplates() {
    if constexpr (requires { T::kInTemplates; }) {
        return T::kInTemplates;
    }
    return true;
}

// The keyword and the fields, each after a comma. An empty last field gets
// a comma of its own after it, because splitting drops an empty last piece.
Text JoinLine(const Text& keyword, const TextList& fields) {
    Text line = keyword;
    for (const Text& field : fields) {
        line += ",";
        line += field;
    }
    if (!fields.empty() && fields.back().empty()) {
        line += ",";
    }
    return line;
}

template <std::size_t... I>
std::array<Text, sizeof...(I)> LoadKeywords(std::index_sequence<I...>) {
    return {Utf8ToGbk(std::variant_alternative_t<I, Step>::kKeyword)...};
}

template <std::size_t... I>
TextList StepTemplates(const std::array<Text, sizeof...(I)>& keywords, std::index_sequence<I...>) {
    TextList templates;
    auto add = [&]<class T>(std::size_t index, std::type_identity<T>) {
        if (InTemplates<T>()) {
            templates.push_back(keywords[index] + TemplateFields<T>());
        }
    };
    (add(I, std::type_identity<std::variant_alternative_t<I, Step>>{}), ...);
    return templates;
}

}  // namespace

Text ColourDigits(std::uint32_t colour) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    Text text(6, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
        *digit = kDigits[colour & 0xF];
        colour >>= 4;
    }
    return text;
}

StepLanguage StepLanguage::Load() {
    StepLanguage language;
    language.keywords_ = LoadKeywords(std::make_index_sequence<std::variant_size_v<Step>>());
    return language;
}

ParsedStep StepLanguage::ParseStep(std::string_view line) const {
    if (line.empty()) {
        return {std::nullopt, StepFault{0, Fault::General}};
    }
    TextList items = Split(line, ",");
    const Fields fields(items);
    auto known = std::find(keywords_.begin(), keywords_.end(), fields.At(1));
    if (known == keywords_.end()) {
        return {std::nullopt, StepFault{0, Fault::UnknownKeyword}};
    }
    return ReadAlternative(static_cast<std::size_t>(known - keywords_.begin()), fields,
                           std::make_index_sequence<std::variant_size_v<Step>>());
}

Text StepLanguage::FormatStep(const Step& step) const {
    return JoinLine(keywords_[step.index()], WalkStep(step, FieldWriter{}).fields);
}

std::vector<ScriptReference> StepLanguage::ScriptsOf(std::string_view line) const {
    ParsedStep parsed = ParseStep(line);
    return parsed.step ? WalkStep(*parsed.step, ScriptFinder{}).scripts
                       : std::vector<ScriptReference>{};
}

std::vector<StepLanguage::PictureReference> StepLanguage::PicturesOf(std::string_view line) const {
    ParsedStep parsed = ParseStep(line);
    return parsed.step ? WalkStep(*parsed.step, PictureFinder{}).pictures
                       : std::vector<PictureReference>{};
}

Text StepLanguage::OperandsAsReferences(
    std::string_view line, const std::function<bool(const Text& name)>& hasValue) const {
    const ParsedStep parsed = ParseStep(line);
    const std::vector<int> operands =
        parsed.step ? WalkStep(*parsed.step, OperandFinder{}).fields : std::vector<int>{};
    if (operands.empty()) {
        return Text(line);
    }
    TextList fields = Split(line, ",");
    for (int number : operands) {
        if (static_cast<std::size_t>(number) > fields.size()) {
            continue;
        }
        Text& field = fields[static_cast<std::size_t>(number - 1)];
        if (IsValueName(field) && hasValue(field)) {
            field.insert(0, "$(");
            field += ")";
        }
    }
    const Text keyword = fields.front();
    fields.erase(fields.begin());
    return JoinLine(keyword, fields);
}

std::optional<StepFault> StepLanguage::FaultBeforeValues(std::string_view line) const {
    ParsedStep parsed = ParseStep(line);
    std::optional<StepFault> fault = parsed.fault ? parsed.fault : RefusedWhenAdded(line);
    if (fault && fault->field > 0) {
        const TextList fields = Split(line, ",");
        const auto index = static_cast<std::size_t>(fault->field - 1);
        if (index < fields.size() && HoldsValueReference(fields[index])) {
            return std::nullopt;
        }
    }
    return fault;
}

std::optional<StepFault> StepLanguage::RefusedWhenAdded(std::string_view line) const {
    ParsedStep parsed = ParseStep(line);
    return parsed.step ? WalkStep(*parsed.step, PictureNameCheck{}).fault : std::nullopt;
}

ParsedHeader StepLanguage::ParseHeader(std::string_view line) {
    TextList items = Split(line, ",");
    const Fields fields(items);
    if (!HeaderNumbersFit(fields)) {
        return {std::nullopt, HeaderFault::NumberTooLarge};
    }
    HeaderLine header;
    header.passes = fields.Number(1);
    if (fields.At(2) != kRandomMode) {
        header.interval = fields.Number(2);
    } else if (fields.Count() != 4) {
        return {std::nullopt, HeaderFault::RandomNeedsFour};
    } else if (fields.Number(3) >= fields.Number(4)) {
        return {std::nullopt, HeaderFault::RandomOrder};
    } else {
        header.random = RandomInterval{fields.Number(3), fields.Number(4)};
    }
    if (header.passes == 0) {
        return {std::nullopt, HeaderFault::ZeroPasses};
    }
    // An interval of 0 or less would leave the run timer stopped: a run that
    // shows itself running and never steps on. A missing interval ("10"), or
    // one swallowed by a full-width comma ("3，1000"), reads as 0.
    if ((header.random ? header.random->lower : header.interval) < 1) {
        return {std::nullopt, HeaderFault::IntervalTooShort};
    }
    return {header, std::nullopt};
}

Text StepLanguage::FormatHeader(const HeaderLine& header) {
    Text line = ToText(header.passes) + ",";
    if (header.random) {
        return line + Text(kRandomMode) + "," + ToText(header.random->lower) + "," +
               ToText(header.random->upper);
    }
    return line + ToText(header.interval);
}

// The header, then the steps in the order of the Step variant.
TextList StepLanguage::Templates() const {
    TextList templates = {FormatHeader({.passes = -1, .interval = 1000, .random = std::nullopt})};
    for (Text& line :
         StepTemplates(keywords_, std::make_index_sequence<std::variant_size_v<Step>>())) {
        templates.push_back(std::move(line));
    }
    return templates;
}

}  // namespace lingxi
