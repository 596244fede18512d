#include "steps/step_language.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "base/codepage.h"
#include "steps/fields.h"

namespace lingxi {
namespace {

using namespace steps;

constexpr std::string_view kRandomMode = "-1";
constexpr int kLowestSpecialKey = 8;
constexpr int kHighestSpecialKey = 137;
constexpr int kLargestTolerance = 255;

// Why a line is refused; each has its message.
enum class Fault { None, Default, WrongCount, Region, ColourFormat, ToleranceRange, AreaOrder };

struct Reading {
    std::optional<Step> step;
    Fault fault = Fault::None;
};

template <class T>
struct Tag {};

Reading Refused(Fault fault) {
    return {std::nullopt, fault};
}

Corners CornersAt(const Fields& f, int first) {
    return {f.Number(first), f.Number(first + 1), f.Number(first + 2), f.Number(first + 3)};
}

bool IsOrdered(const Corners& c) {
    return c.x1 < c.x2 && c.y1 < c.y2;
}

bool IsWholeScreen(const Corners& c) {
    return c == Corners{};
}

// Steps without fields ignore any the line has.
template <class T>
requires std::is_empty_v<T> Reading Read(Tag<T>, const Fields&) {
    return {T{}};
}

Reading Read(Tag<MoveMouse>, const Fields& f) {
    // The point is checked against the screen when the step runs.
    if (f.Count() < 3) {
        return Refused(Fault::Default);
    }
    return {MoveMouse{{f.Number(2), f.Number(3)}}};
}

Reading Read(Tag<TypeKeys>, const Fields& f) {
    return {TypeKeys{f.At(2)}};
}

Reading Read(Tag<KeyChord>, const Fields& f) {
    return {KeyChord{f.At(2)}};
}

Reading Read(Tag<SpecialKey>, const Fields& f) {
    int code = f.Number(2);
    if (f.Count() < 2 || code < kLowestSpecialKey || code > kHighestSpecialKey) {
        return Refused(Fault::Default);
    }
    return {SpecialKey{code}};
}

Reading Read(Tag<Paste>, const Fields& f) {
    if (f.At(2).empty()) {
        return Refused(Fault::Default);
    }
    return {Paste{f.At(2)}};
}

Reading Read(Tag<Delay>, const Fields& f) {
    if (f.Count() < 2 || f.Number(2) <= 0) {
        return Refused(Fault::Default);
    }
    return {Delay{f.Number(2)}};
}

template <class Click>
Reading ReadRegionClick(const Fields& f) {
    Corners area = CornersAt(f, 2);
    if (f.Count() != 5 || !IsOrdered(area)) {
        return Refused(Fault::Region);
    }
    return {Click{area}};
}

Reading Read(Tag<LeftRegionClick>, const Fields& f) {
    return ReadRegionClick<LeftRegionClick>(f);
}

Reading Read(Tag<RightRegionClick>, const Fields& f) {
    return ReadRegionClick<RightRegionClick>(f);
}

// Whether the file exists is checked when the step runs.
Reading Read(Tag<StartProgram>, const Fields& f) {
    if (f.Count() != 2) {
        return Refused(Fault::WrongCount);
    }
    return {StartProgram{f.At(2)}};
}

Reading Read(Tag<StartWithCommandLine>, const Fields& f) {
    if (f.Count() != 2) {
        return Refused(Fault::WrongCount);
    }
    return {StartWithCommandLine{f.At(2)}};
}

// The continue step names the script it hands over to even when its fields
// are refused: the run shows that name before it reports the error.
Reading Read(Tag<ContinueWithScript>, const Fields& f) {
    ContinueWithScript step{f.Number(2)};
    return {step, f.Count() == 2 ? Fault::None : Fault::WrongCount};
}

Reading Read(Tag<PictureCondition>, const Fields& f) {
    if (f.Count() != 6) {
        return Refused(Fault::WrongCount);
    }
    return {PictureCondition{CornersAt(f, 2), f.At(6)}};
}

template <class Find>
Reading ReadFind(const Fields& f) {
    if (f.Count() != 6 && f.Count() != 7) {
        return Refused(Fault::WrongCount);
    }
    Find step;
    step.area = CornersAt(f, 2);
    step.file = f.At(6);
    step.tolerance = f.Number(7);
    if (step.tolerance < 0 || step.tolerance > kLargestTolerance ||
        (!IsWholeScreen(step.area) && !IsOrdered(step.area))) {
        return Refused(Fault::Default);
    }
    return {step};
}

Reading Read(Tag<FindAndClick>, const Fields& f) {
    return ReadFind<FindAndClick>(f);
}

Reading Read(Tag<FindAndRightClick>, const Fields& f) {
    return ReadFind<FindAndRightClick>(f);
}

Reading Read(Tag<FindAndDoubleClick>, const Fields& f) {
    return ReadFind<FindAndDoubleClick>(f);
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

// The colour at field `colourField` and the tolerance at `toleranceField`
// (missing: 0), or the fault that refuses them.
Fault ReadColourMatch(const Fields& f, int colourField, int toleranceField, ColourMatch& match) {
    std::optional<std::uint32_t> colour = ReadColour(f.At(colourField));
    if (!colour) {
        return Fault::ColourFormat;
    }
    match.colour = *colour;
    match.tolerance = f.Number(toleranceField);
    if (match.tolerance < 0 || match.tolerance > kLargestTolerance) {
        return Fault::ToleranceRange;
    }
    return Fault::None;
}

bool IsSearchArea(const Corners& area) {
    return IsWholeScreen(area) || IsOrdered(area);
}

bool HasFields(const Fields& f, int required, int optional) {
    return f.Count() == 1 + required || f.Count() == 1 + required + optional;
}

Reading Read(Tag<ColourCondition>, const Fields& f) {
    if (!HasFields(f, 3, 1)) {
        return Refused(Fault::WrongCount);
    }
    ColourCondition step;
    step.at = {f.Number(2), f.Number(3)};
    Fault fault = ReadColourMatch(f, 4, 5, step.match);
    return fault == Fault::None ? Reading{step} : Refused(fault);
}

template <class Find>
Reading ReadColourFind(const Fields& f) {
    if (!HasFields(f, 5, 1)) {
        return Refused(Fault::WrongCount);
    }
    Find step;
    step.area = CornersAt(f, 2);
    Fault fault = ReadColourMatch(f, 6, 7, step.match);
    if (fault == Fault::None && !IsSearchArea(step.area)) {
        fault = Fault::AreaOrder;
    }
    return fault == Fault::None ? Reading{step} : Refused(fault);
}

Reading Read(Tag<FindColourAndClick>, const Fields& f) {
    return ReadColourFind<FindColourAndClick>(f);
}

Reading Read(Tag<FindColourAndRightClick>, const Fields& f) {
    return ReadColourFind<FindColourAndRightClick>(f);
}

Reading Read(Tag<FindColourAndDoubleClick>, const Fields& f) {
    return ReadColourFind<FindColourAndDoubleClick>(f);
}

// Whether the script number names a script is checked when the step runs.
Reading Read(Tag<ContinueIfPicture>, const Fields& f) {
    if (!HasFields(f, 6, 1)) {
        return Refused(Fault::WrongCount);
    }
    ContinueIfPicture step;
    step.search.area = CornersAt(f, 2);
    step.search.file = f.At(6);
    step.script = f.Number(7);
    step.search.tolerance = f.Number(8);
    if (step.search.tolerance < 0 || step.search.tolerance > kLargestTolerance) {
        return Refused(Fault::ToleranceRange);
    }
    if (!IsSearchArea(step.search.area)) {
        return Refused(Fault::AreaOrder);
    }
    return {step};
}

Reading Read(Tag<ContinueIfColour>, const Fields& f) {
    if (!HasFields(f, 4, 1)) {
        return Refused(Fault::WrongCount);
    }
    ContinueIfColour step;
    step.at = {f.Number(2), f.Number(3)};
    step.script = f.Number(5);
    Fault fault = ReadColourMatch(f, 4, 6, step.match);
    return fault == Fault::None ? Reading{step} : Refused(fault);
}

// Reads the fields as the step at `index` of the variant.
template <std::size_t... I>
Reading ReadAlternative(std::size_t index, const Fields& f, std::index_sequence<I...>) {
    using Reader = Reading (*)(const Fields&);
    static constexpr Reader kReaders[] = {[](const Fields& fields) {
        return Read(Tag<std::variant_alternative_t<I, Step>>{}, fields);
    }...};
    return kReaders[index](f);
}

// The fields after the keyword, as text.
template <class T>
requires std::is_empty_v<T> TextList FieldsOf(const T&) {
    return {};
}

TextList CornerFields(const Corners& c) {
    return {ToText(c.x1), ToText(c.y1), ToText(c.x2), ToText(c.y2)};
}

TextList FieldsOf(const MoveMouse& s) {
    return {ToText(s.to.x), ToText(s.to.y)};
}
TextList FieldsOf(const TypeKeys& s) {
    return {s.text};
}
TextList FieldsOf(const KeyChord& s) {
    return {s.keys};
}
TextList FieldsOf(const SpecialKey& s) {
    return {ToText(s.code)};
}
TextList FieldsOf(const Paste& s) {
    return {s.text};
}
TextList FieldsOf(const Delay& s) {
    return {ToText(s.milliseconds)};
}
TextList FieldsOf(const LeftRegionClick& s) {
    return CornerFields(s.area);
}
TextList FieldsOf(const RightRegionClick& s) {
    return CornerFields(s.area);
}
TextList FieldsOf(const StartProgram& s) {
    return {s.path};
}
TextList FieldsOf(const StartWithCommandLine& s) {
    return {s.path};
}
TextList FieldsOf(const ContinueWithScript& s) {
    return {ToText(s.script)};
}
TextList FieldsOf(const PictureCondition& s) {
    TextList fields = CornerFields(s.area);
    fields.push_back(s.file);
    return fields;
}
// The tolerance is written only when it is not the default.
TextList FieldsOf(const PictureSearch& s) {
    TextList fields = CornerFields(s.area);
    fields.push_back(s.file);
    if (s.tolerance != 0) {
        fields.push_back(ToText(s.tolerance));
    }
    return fields;
}

// A tolerance is written only when it is not the default.
void AddTolerance(TextList& fields, std::int32_t tolerance) {
    if (tolerance != 0) {
        fields.push_back(ToText(tolerance));
    }
}
TextList FieldsOf(const ColourCondition& s) {
    TextList fields = {ToText(s.at.x), ToText(s.at.y), ColourDigits(s.match.colour)};
    AddTolerance(fields, s.match.tolerance);
    return fields;
}
TextList FieldsOf(const ColourSearch& s) {
    TextList fields = CornerFields(s.area);
    fields.push_back(ColourDigits(s.match.colour));
    AddTolerance(fields, s.match.tolerance);
    return fields;
}
TextList FieldsOf(const ContinueIfPicture& s) {
    TextList fields = CornerFields(s.search.area);
    fields.push_back(s.search.file);
    fields.push_back(ToText(s.script));
    AddTolerance(fields, s.search.tolerance);
    return fields;
}
TextList FieldsOf(const ContinueIfColour& s) {
    TextList fields = {ToText(s.at.x), ToText(s.at.y), ColourDigits(s.match.colour),
                       ToText(s.script)};
    AddTolerance(fields, s.match.tolerance);
    return fields;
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

template <class T>
std::size_t IndexOf() {
    return Step(T{}).index();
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
    auto gbk = [](const char* utf8) { return Utf8ToGbk(utf8); };
    StepLanguage language;
    language.keywords_ = LoadKeywords(std::make_index_sequence<std::variant_size_v<Step>>());
    language.messages_ = {
        .defaultError = gbk("<脚本命令>或<参数>错误,请检查..."),
        .unknownKeyword = gbk("<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)"),
        .wrongCount = gbk("脚本命令参数不对"),
        .regionError = gbk("参数错误,鼠标区域点击,x1,y1,x2,y2\r\n解释:x1,y1为区域起始坐标点   "
                           "x2,y2为结束坐标点\r\n结束坐标点需大于起始坐标点"),
        .randomNeedsFour = gbk("参数不对,当第二参数为-1时开启随机时间脚本,需加上第三和第四参数,"
                               "第三和第四参数为时间间隔范围\r\n如:10,-1,1000,5000"),
        .randomOrder = gbk("第三参数必须小于第四参数:\r\n如:10,-1,1000,3000\r\n表示:循环10,"
                           "脚本间隔随机取1秒到3秒之间"),
        .zeroPasses = gbk("第一条命令或参数不对,因为运行次数为0,运行个锤子"),
        .intervalTooShort = gbk("第一条脚本的时间间隔必须大于0毫秒,如:10,1000表示循环10次,"
                                "每条脚本间隔1秒"),
        .colourFormat = gbk("颜色参数错误,颜色要写成6位十六进制数RRGGBB,如:FF0000为红色"),
        .toleranceRange = gbk("容差参数错误,容差必须是0到255之间的数"),
        .areaOrder = gbk("区域参数错误,结束坐标点x2,y2需大于起始坐标点x1,y1,"
                         "四个坐标都为0表示整个屏幕"),
    };
    return language;
}

ParsedStep StepLanguage::ParseStep(std::string_view line) const {
    if (line.empty()) {
        return {std::nullopt, messages_.defaultError};
    }
    TextList items = Split(line, ",");
    const Fields fields(items);
    auto known = std::find(keywords_.begin(), keywords_.end(), fields.At(1));
    if (known == keywords_.end()) {
        return {std::nullopt, messages_.unknownKeyword};
    }
    Reading reading = ReadAlternative(static_cast<std::size_t>(known - keywords_.begin()), fields,
                                      std::make_index_sequence<std::variant_size_v<Step>>());
    switch (reading.fault) {
        case Fault::None:
            return {reading.step, {}};
        case Fault::Default:
            return {reading.step, messages_.defaultError};
        case Fault::WrongCount:
            return {reading.step, messages_.wrongCount};
        case Fault::Region:
            return {reading.step, messages_.regionError};
        case Fault::ColourFormat:
            return {reading.step, messages_.colourFormat};
        case Fault::ToleranceRange:
            return {reading.step, messages_.toleranceRange};
        case Fault::AreaOrder:
            return {reading.step, messages_.areaOrder};
    }
    return {reading.step, messages_.defaultError};
}

Text StepLanguage::FormatStep(const Step& step) const {
    return std::visit([&](const auto& typed) { return JoinLine(KeywordOf(step), FieldsOf(typed)); },
                      step);
}

const Text& StepLanguage::KeywordOf(const Step& step) const {
    return keywords_[step.index()];
}

ParsedHeader StepLanguage::ParseHeader(std::string_view line) const {
    TextList items = Split(line, ",");
    const Fields fields(items);
    HeaderLine header;
    header.passes = fields.Number(1);
    if (fields.At(2) != kRandomMode) {
        header.interval = fields.Number(2);
    } else if (fields.Count() != 4) {
        return {std::nullopt, messages_.randomNeedsFour};
    } else if (fields.Number(3) >= fields.Number(4)) {
        return {std::nullopt, messages_.randomOrder};
    } else {
        header.random = RandomInterval{fields.Number(3), fields.Number(4)};
    }
    if (header.passes == 0) {
        return {std::nullopt, messages_.zeroPasses, false};
    }
    // An interval of 0 or less would leave the run timer stopped: a run that
    // shows itself running and never steps on. A missing interval ("10"), or
    // one swallowed by a full-width comma ("3，1000"), reads as 0.
    if ((header.random ? header.random->lower : header.interval) < 1) {
        return {std::nullopt, messages_.intervalTooShort};
    }
    return {header, {}};
}

Text StepLanguage::FormatHeader(const HeaderLine& header) {
    Text line = ToText(header.passes) + ",";
    if (header.random) {
        return line + Text(kRandomMode) + "," + ToText(header.random->lower) + "," +
               ToText(header.random->upper);
    }
    return line + ToText(header.interval);
}

TextList StepLanguage::Templates() const {
    // Each step's keyword and what follows it in the template box.
    const std::pair<std::size_t, const char*> kTemplates[] = {
        {IndexOf<MoveMouse>(), ",,"},
        {IndexOf<LeftClick>(), ""},
        {IndexOf<DoubleClick>(), ""},
        {IndexOf<RightClick>(), ""},
        {IndexOf<LeftRegionClick>(), ",,,,"},
        {IndexOf<RightRegionClick>(), ",,,,"},
        {IndexOf<TypeKeys>(), ","},
        {IndexOf<SpecialKey>(), ","},
        {IndexOf<ShowDesktop>(), ""},
        {IndexOf<SelectAll>(), ""},
        {IndexOf<Delete>(), ""},
        {IndexOf<Paste>(), ","},
        {IndexOf<Delay>(), ","},
        {IndexOf<StartProgram>(), ","},
        {IndexOf<ContinueWithScript>(), ","},
        {IndexOf<PictureCondition>(), ",,,,,"},
        {IndexOf<FindAndClick>(), ",0,0,0,0,"},
        {IndexOf<FindAndRightClick>(), ",0,0,0,0,"},
        {IndexOf<FindAndDoubleClick>(), ",0,0,0,0,"},
        {IndexOf<KeyChord>(), ","},
        {IndexOf<ColourCondition>(), ",,,"},
        {IndexOf<FindColourAndClick>(), ",0,0,0,0,"},
        {IndexOf<FindColourAndRightClick>(), ",0,0,0,0,"},
        {IndexOf<FindColourAndDoubleClick>(), ",0,0,0,0,"},
        {IndexOf<ContinueIfPicture>(), ",0,0,0,0,,"},
        {IndexOf<ContinueIfColour>(), ",,,,"},
    };
    TextList templates = {FormatHeader({.passes = -1, .interval = 1000, .random = std::nullopt})};
    for (const auto& [index, fields] : kTemplates) {
        templates.push_back(keywords_[index] + fields);
    }
    return templates;
}

}  // namespace lingxi
