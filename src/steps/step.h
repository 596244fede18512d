// The script language as types: a header line, and one struct per step
// keyword with its fields named. Each struct describes its fields once, in
// the order a line writes them (field_kinds.h): the step language reads a
// line, formats it back and makes the editor's template from that one
// description, so a new step is its struct, its action, its texts and its
// tests. Each struct carries its keyword as UTF-8.
//
// A description is `Describe(step, field)`, which calls `field(member,
// kind)` for each field in order; it takes the step as const or not, so
// that reading and writing walk the same list. A line has exactly the
// fields described, or is refused with the count's message, unless the step
// says otherwise: `kCount` says how many fields a line may have and
// `kCountFault` how a line with another count is refused. A step without
// fields accepts any line of its keyword. A step that neither sends input
// nor looks at the screen says `kNeedsScreen = false`: it goes on while the
// screen is locked, where every other step waits.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "base/geometry.h"
#include "base/text.h"
#include "scripts/script_reference.h"
#include "steps/field_kinds.h"
#include "steps/values.h"

namespace lingxi::steps {

// The first line of a script: how many passes, and the interval between
// steps, fixed or drawn anew for every step from a range.
struct RandomInterval {
    std::int32_t lower = 0;  // milliseconds, both bounds included
    std::int32_t upper = 0;
    friend bool operator==(const RandomInterval&, const RandomInterval&) = default;
};

struct HeaderLine {
    // Passes through the steps; -1 is endless, and another negative count
    // runs without end too.
    std::int32_t passes = 0;
    std::int32_t interval = 0;             // fixed mode: milliseconds
    std::optional<RandomInterval> random;  // random mode when set
    friend bool operator==(const HeaderLine&, const HeaderLine&) = default;
};

struct MoveMouse {
    static constexpr const char* kKeyword = "鼠标移到";
    static constexpr FieldCount kCount = FieldCount::AtLeast;
    static constexpr Fault kCountFault = Fault::General;
    Point to;
    static void Describe(auto& step, auto&& field) { field(step.to, Position{}); }
    friend bool operator==(const MoveMouse&, const MoveMouse&) = default;
};

struct LeftClick {
    static constexpr const char* kKeyword = "鼠标左键单击";
    friend bool operator==(const LeftClick&, const LeftClick&) = default;
};

struct RightClick {
    static constexpr const char* kKeyword = "鼠标右键单击";
    friend bool operator==(const RightClick&, const RightClick&) = default;
};

struct DoubleClick {
    static constexpr const char* kKeyword = "鼠标左键双击";
    friend bool operator==(const DoubleClick&, const DoubleClick&) = default;
};

// Text typed as the typing syntax reads it, with "+", "^", "%" and "~"
// typed as themselves.
struct TypeKeys {
    static constexpr const char* kKeyword = "键盘按键";
    static constexpr FieldCount kCount = FieldCount::Any;
    Text text;
    static void Describe(auto& step, auto&& field) { field(step.text, Words{}); }
    friend bool operator==(const TypeKeys&, const TypeKeys&) = default;
};

// Keys in the typing syntax as it stands: "^c" is Ctrl+C.
struct KeyChord {
    static constexpr const char* kKeyword = "组合键";
    static constexpr FieldCount kCount = FieldCount::Any;
    Text keys;
    static void Describe(auto& step, auto&& field) { field(step.keys, Words{}); }
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// One key by its virtual-key code.
struct SpecialKey {
    static constexpr const char* kKeyword = "键盘特殊按键";
    static constexpr FieldCount kCount = FieldCount::AtLeast;
    static constexpr Fault kCountFault = Fault::General;
    std::int32_t code = 0;
    static void Describe(auto& step, auto&& field) {
        field(step.code, Number{.lowest = 8, .highest = 137});
    }
    friend bool operator==(const SpecialKey&, const SpecialKey&) = default;
};

struct SelectAll {
    static constexpr const char* kKeyword = "全选";
    friend bool operator==(const SelectAll&, const SelectAll&) = default;
};

struct Delete {
    static constexpr const char* kKeyword = "删除";
    friend bool operator==(const Delete&, const Delete&) = default;
};

struct Paste {
    static constexpr const char* kKeyword = "粘贴";
    static constexpr FieldCount kCount = FieldCount::Any;
    Text text;
    static void Describe(auto& step, auto&& field) { field(step.text, Words{.mayBeEmpty = false}); }
    friend bool operator==(const Paste&, const Paste&) = default;
};

// The time to the next step, instead of the header's interval, once.
struct Delay {
    static constexpr const char* kKeyword = "延迟";
    static constexpr bool kNeedsScreen = false;
    static constexpr FieldCount kCount = FieldCount::AtLeast;
    static constexpr Fault kCountFault = Fault::General;
    std::int32_t milliseconds = 0;
    static void Describe(auto& step, auto&& field) {
        field(step.milliseconds, Number{.lowest = 1});
    }
    friend bool operator==(const Delay&, const Delay&) = default;
};

struct ShowDesktop {
    static constexpr const char* kKeyword = "显示桌面";
    static constexpr bool kActsOnDesktop = true;
    friend bool operator==(const ShowDesktop&, const ShowDesktop&) = default;
};

// A click at a random point of the area, edges included.
struct RegionClick {
    static constexpr FieldCount kCount = FieldCount::Exact;
    static constexpr Fault kCountFault = Fault::RegionCorners;
    Corners area;
    static void Describe(auto& step, auto&& field) {
        field(step.area, Area{.rule = AreaRule::Ordered, .fault = Fault::RegionCorners});
    }
    friend bool operator==(const RegionClick&, const RegionClick&) = default;
};

struct LeftRegionClick : RegionClick {
    static constexpr const char* kKeyword = "鼠标左键区域单击";
    friend bool operator==(const LeftRegionClick&, const LeftRegionClick&) = default;
};

struct RightRegionClick : RegionClick {
    static constexpr const char* kKeyword = "鼠标右键区域单击";
    friend bool operator==(const RightRegionClick&, const RightRegionClick&) = default;
};

// A file opened with its default action.
struct StartProgram {
    static constexpr const char* kKeyword = "启动程序";
    static constexpr bool kNeedsScreen = false;
    Text path;  // GBK, as typed; whether it exists is checked when the step runs
    static void Describe(auto& step, auto&& field) { field(step.path, Words{}); }
    friend bool operator==(const StartProgram&, const StartProgram&) = default;
};

// An executable started with the fixed command line. The editor offers no
// template for it.
struct StartWithCommandLine {
    static constexpr const char* kKeyword = "启动征途";
    static constexpr bool kNeedsScreen = false;
    static constexpr bool kInTemplates = false;
    Text path;
    static void Describe(auto& step, auto&& field) { field(step.path, Words{}); }
    friend bool operator==(const StartWithCommandLine&, const StartWithCommandLine&) = default;
};

// The run goes on with the script at this place of the name list (from 1),
// or of this name.
struct ContinueWithScript {
    static constexpr const char* kKeyword = "继续执行脚本";
    static constexpr bool kNeedsScreen = false;
    ScriptReference script;
    static void Describe(auto& step, auto&& field) { field(step.script, ScriptField{}); }
    friend bool operator==(const ContinueWithScript&, const ContinueWithScript&) = default;
};

// From this line on, until the run ends or another such line, a step that
// waits (for a picture, a colour, the unlocked screen) waits at most this
// long from its first look; then the run goes on with the script at this
// place, or stops with an error when none is given. 0 lifts the limit.
struct WaitLimit {
    static constexpr const char* kKeyword = "等待上限";
    static constexpr bool kNeedsScreen = false;
    std::int32_t milliseconds = 0;
    std::optional<ScriptReference> script;
    static void Describe(auto& step, auto&& field) {
        field(step.milliseconds, Number{.lowest = 0, .strict = true});
        field(step.script, OptionalScriptField{});
    }
    friend bool operator==(const WaitLimit&, const WaitLimit&) = default;
};

// Brings the first window, front to back, whose title holds this text
// (letters in any case) to the front, restoring it when it is minimised;
// while there is none, the step waits.
struct ActivateWindow {
    static constexpr const char* kKeyword = "激活窗口";
    static constexpr bool kActsOnDesktop = true;
    Text title;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
    }
    friend bool operator==(const ActivateWindow&, const ActivateWindow&) = default;
};

// From this line on, until the run ends or another such line, points and
// areas count from the top-left of the client area of the window whose
// title holds this text (found anew at every step); all four 0 is that
// client area. No title goes back to the desktop's coordinates.
struct WindowCoordinates {
    static constexpr const char* kKeyword = "窗口坐标";
    static constexpr bool kNeedsScreen = false;
    static constexpr FieldCount kCount = FieldCount::Any;
    Text title;
    static void Describe(auto& step, auto&& field) { field(step.title, Words{}); }
    friend bool operator==(const WindowCoordinates&, const WindowCoordinates&) = default;
};

// The run holds on this line until the area looks like the saved picture.
struct PictureCondition {
    static constexpr const char* kKeyword = "图片相同时";
    Corners area;  // all four 0: the whole screen
    Text file;     // a name in the picture folder
    static void Describe(auto& step, auto&& field) {
        field(step.area, Area{});
        field(step.file, PictureName{});
    }
    friend bool operator==(const PictureCondition&, const PictureCondition&) = default;
};

// Where the find steps look, for what (a name that may hold wildcards), and
// how far each colour channel may differ. An area of all four 0 is the
// whole virtual desktop. These older steps refuse a bad area or tolerance
// with the general message.
struct PictureSearch {
    Corners area;
    Text file;
    std::int32_t tolerance = 0;
    static void Describe(auto& step, auto&& field) {
        field(step.area,
              Area{.rule = AreaRule::OrderedOrScreen, .fault = Fault::General, .strict = true});
        field(step.file, PictureName{.wildcards = true});
        field(step.tolerance, Tolerance{.fault = Fault::General});
    }
    friend bool operator==(const PictureSearch&, const PictureSearch&) = default;
};

struct FindAndClick : PictureSearch {
    static constexpr const char* kKeyword = "找图单击";
    static constexpr Click kClick = Click::Left;
    friend bool operator==(const FindAndClick&, const FindAndClick&) = default;
};

struct FindAndRightClick : PictureSearch {
    static constexpr const char* kKeyword = "找图右键单击";
    static constexpr Click kClick = Click::Right;
    friend bool operator==(const FindAndRightClick&, const FindAndRightClick&) = default;
};

struct FindAndDoubleClick : PictureSearch {
    static constexpr const char* kKeyword = "找图双击";
    static constexpr Click kClick = Click::Double;
    friend bool operator==(const FindAndDoubleClick&, const FindAndDoubleClick&) = default;
};

// A colour as a step writes it, six hexadecimal digits RRGGBB, held as
// 0xRRGGBB; and how far each of its channels may differ (0 to 255).
struct ColourMatch {
    std::uint32_t colour = 0;
    std::int32_t tolerance = 0;
    friend bool operator==(const ColourMatch&, const ColourMatch&) = default;
};

// The run holds on this line until the pixel has the colour.
struct ColourCondition {
    static constexpr const char* kKeyword = "颜色相同时";
    Point at;
    ColourMatch match;
    static void Describe(auto& step, auto&& field) {
        field(step.at, Position{.strict = true});
        field(step.match.colour, Colour{});
        field(step.match.tolerance, Tolerance{});
    }
    friend bool operator==(const ColourCondition&, const ColourCondition&) = default;
};

// Where the colour-find steps look: the first pixel of the colour, row by
// row from the top, each row from the left. An area of all four 0 is the
// whole virtual desktop.
struct ColourSearch {
    Corners area;
    ColourMatch match;
    static void Describe(auto& step, auto&& field) {
        field(step.area,
              Area{.rule = AreaRule::OrderedOrScreen, .fault = Fault::AreaOrder, .strict = true});
        field(step.match.colour, Colour{});
        field(step.match.tolerance, Tolerance{});
    }
    friend bool operator==(const ColourSearch&, const ColourSearch&) = default;
};

struct FindColourAndClick : ColourSearch {
    static constexpr const char* kKeyword = "找色单击";
    static constexpr Click kClick = Click::Left;
    friend bool operator==(const FindColourAndClick&, const FindColourAndClick&) = default;
};

struct FindColourAndRightClick : ColourSearch {
    static constexpr const char* kKeyword = "找色右键单击";
    static constexpr Click kClick = Click::Right;
    friend bool operator==(const FindColourAndRightClick&,
                           const FindColourAndRightClick&) = default;
};

struct FindColourAndDoubleClick : ColourSearch {
    static constexpr const char* kKeyword = "找色双击";
    static constexpr Click kClick = Click::Double;
    friend bool operator==(const FindColourAndDoubleClick&,
                           const FindColourAndDoubleClick&) = default;
};

// Looks once: with the picture in the area the run goes on with the script
// the field names, as ContinueWithScript does; without it,
// with the next line.
struct ContinueIfPicture {
    static constexpr const char* kKeyword = "找到图片时继续";
    PictureSearch search;
    ScriptReference script;
    static void Describe(auto& step, auto&& field) {
        field(step.search.area,
              Area{.rule = AreaRule::OrderedOrScreen, .fault = Fault::AreaOrder, .strict = true});
        field(step.search.file, PictureName{.wildcards = true});
        field(step.script, ScriptField{});
        field(step.search.tolerance, Tolerance{});
    }
    friend bool operator==(const ContinueIfPicture&, const ContinueIfPicture&) = default;
};

// The same for the colour of one pixel.
struct ContinueIfColour {
    static constexpr const char* kKeyword = "找到颜色时继续";
    Point at;
    ColourMatch match;
    ScriptReference script;
    static void Describe(auto& step, auto&& field) {
        field(step.at, Position{.strict = true});
        field(step.match.colour, Colour{});
        field(step.script, ScriptField{});
        field(step.match.tolerance, Tolerance{});
    }
    friend bool operator==(const ContinueIfColour&, const ContinueIfColour&) = default;
};

// Stores a value under a name for the rest of the run, and for the scripts
// it continues with. The value is stored with "{逗号}" "{等号}" "{竖线}"
// turned into the characters they stand for.
struct SetValue {
    static constexpr const char* kKeyword = "设置变量";
    static constexpr bool kNeedsScreen = false;
    Text name;
    Text value;
    static void Describe(auto& step, auto&& field) {
        field(step.name, ValueNameField{});
        field(step.value, OptionalWords{});
    }
    friend bool operator==(const SetValue&, const SetValue&) = default;
};

// Adds a whole number (a negative one subtracts) to the value of a name,
// which must hold a whole number.
struct AddToValue {
    static constexpr const char* kKeyword = "变量加";
    static constexpr bool kNeedsScreen = false;
    Text name;
    std::int32_t amount = 0;
    static void Describe(auto& step, auto&& field) {
        field(step.name, ValueNameField{});
        field(step.amount, Number{.strict = true});
    }
    friend bool operator==(const AddToValue&, const AddToValue&) = default;
};

// Continues with the script when the comparison holds, otherwise goes on
// with the next line. A side that is the name of a value stands for that
// value; any other side is the text itself.
struct IfCompare {
    static constexpr const char* kKeyword = "如果";
    static constexpr bool kNeedsScreen = false;
    Text left;
    Comparison comparison = Comparison::Equal;
    Text right;
    ScriptReference script;
    static void Describe(auto& step, auto&& field) {
        field(step.left, Operand{});
        field(step.comparison, ComparisonField{});
        field(step.right, Operand{});
        field(step.script, ScriptField{});
    }
    friend bool operator==(const IfCompare&, const IfCompare&) = default;
};

// A window is named by a piece of its title, or by "类:" and its class, or
// by "程序:" and its program's file name (runner/window_titles.h).

// Looks once: continues with the script when a window of that name is
// there (ContinueIfWindow) or when none is (ContinueIfNoWindow); otherwise
// goes on with the next line.
struct WindowBranch {
    static constexpr bool kNeedsScreen = false;
    Text title;
    ScriptReference script;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
        field(step.script, ScriptField{});
    }
    friend bool operator==(const WindowBranch&, const WindowBranch&) = default;
};

struct ContinueIfWindow : WindowBranch {
    static constexpr const char* kKeyword = "窗口存在时继续";
    static constexpr bool kContinuesIfThere = true;
    friend bool operator==(const ContinueIfWindow&, const ContinueIfWindow&) = default;
};

struct ContinueIfNoWindow : WindowBranch {
    static constexpr const char* kKeyword = "窗口不存在时继续";
    static constexpr bool kContinuesIfThere = false;
    friend bool operator==(const ContinueIfNoWindow&, const ContinueIfNoWindow&) = default;
};

// Holds the run while a window of that name is there.
struct WaitWindowClosed {
    static constexpr const char* kKeyword = "等待窗口关闭";
    static constexpr bool kNeedsScreen = false;
    Text title;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
    }
    friend bool operator==(const WaitWindowClosed&, const WaitWindowClosed&) = default;
};

// Moves the window's top-left corner to a point of the desktop, and sizes
// it when a width and a height follow; waits while there is none.
struct MoveWindow {
    static constexpr const char* kKeyword = "移动窗口";
    static constexpr bool kNeedsScreen = false;
    Text title;
    Point to;
    std::optional<Extent> size;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
        field(step.to, Position{.strict = true});
        field(step.size, OptionalExtent{});
    }
    friend bool operator==(const MoveWindow&, const MoveWindow&) = default;
};

// Asks the window to close as its close button does; waits while there is
// none.
struct CloseWindow {
    static constexpr const char* kKeyword = "关闭窗口";
    static constexpr bool kNeedsScreen = false;
    Text title;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
    }
    friend bool operator==(const CloseWindow&, const CloseWindow&) = default;
};

// A control of a window, named by its text ("确定") or by its class and
// its number among the window's controls of that class ("Button2",
// runner/control_names.h). While the window or the control is not there,
// these steps wait.
struct ClickControl {
    static constexpr const char* kKeyword = "单击控件";
    static constexpr bool kNeedsScreen = false;
    Text title;
    Text control;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
        field(step.control, Words{.mayBeEmpty = false});
    }
    friend bool operator==(const ClickControl&, const ClickControl&) = default;
};

// Puts the text into the control, "{逗号}" "{等号}" "{竖线}" turned into the
// characters they stand for; no text empties it.
struct SetControlText {
    static constexpr const char* kKeyword = "设置控件文字";
    static constexpr bool kNeedsScreen = false;
    Text title;
    Text control;
    Text text;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
        field(step.control, Words{.mayBeEmpty = false});
        field(step.text, OptionalWords{});
    }
    friend bool operator==(const SetControlText&, const SetControlText&) = default;
};

// Stores the control's text as a value.
struct ReadControlText {
    static constexpr const char* kKeyword = "读取控件文字";
    static constexpr bool kNeedsScreen = false;
    Text title;
    Text control;
    Text name;
    static void Describe(auto& step, auto&& field) {
        field(step.title, Words{.mayBeEmpty = false});
        field(step.control, Words{.mayBeEmpty = false});
        field(step.name, ValueNameField{});
    }
    friend bool operator==(const ReadControlText&, const ReadControlText&) = default;
};

// Stores the clipboard's text as a value (empty when it holds none).
struct ReadClipboard {
    static constexpr const char* kKeyword = "读取剪贴板";
    static constexpr bool kNeedsScreen = false;
    Text name;
    static void Describe(auto& step, auto&& field) { field(step.name, ValueNameField{}); }
    friend bool operator==(const ReadClipboard&, const ReadClipboard&) = default;
};

// From this line on, until the run ends or another such line or a
// 窗口坐标 line, the run clicks, types and looks in the window this names (a
// piece of its title, 类: or 程序:, as every window step names one) in the
// background: through the window's own messages and the picture it draws
// of itself, with points counted from its client area. No title goes back
// to the screen. The run keeps its window through the scripts it continues
// with.
struct BackgroundWindow {
    static constexpr const char* kKeyword = "后台窗口";
    static constexpr bool kNeedsScreen = false;
    static constexpr FieldCount kCount = FieldCount::Any;
    Text title;
    static void Describe(auto& step, auto&& field) { field(step.title, Words{}); }
    friend bool operator==(const BackgroundWindow&, const BackgroundWindow&) = default;
};

// Starts the script at this place of the name list (from 1), or of this
// name, as another run beside this one, which goes on at once.
struct RunAlongside {
    static constexpr const char* kKeyword = "同时运行脚本";
    static constexpr bool kNeedsScreen = false;
    ScriptReference script;
    static void Describe(auto& step, auto&& field) { field(step.script, ScriptField{}); }
    friend bool operator==(const RunAlongside&, const RunAlongside&) = default;
};

// Whether a step sends input or looks at the screen (see kNeedsScreen).
template <class T>
constexpr bool NeedsScreen() {
    if constexpr (requires { T::kNeedsScreen; }) {
        return T::kNeedsScreen;
    }
    return true;
}

// Whether a step clicks, types or looks, and so acts on what its run is
// bound to: the screen, or a window in the background. Showing the desktop
// and bringing a window to the front act on the desktop itself.
template <class T>
constexpr bool ActsOnTarget() {
    if constexpr (requires { T::kActsOnDesktop; }) {
        return false;
    }
    return NeedsScreen<T>();
}

// Every step: those of the editor's first templates in their order, then
// the added ones in the order they were added.
using Step =
    std::variant<MoveMouse, LeftClick, DoubleClick, RightClick, LeftRegionClick, RightRegionClick,
                 TypeKeys, SpecialKey, ShowDesktop, SelectAll, Delete, Paste, Delay, StartProgram,
                 ContinueWithScript, PictureCondition, FindAndClick, FindAndRightClick,
                 FindAndDoubleClick, KeyChord, StartWithCommandLine, ColourCondition,
                 FindColourAndClick, FindColourAndRightClick, FindColourAndDoubleClick,
                 ContinueIfPicture, ContinueIfColour, WaitLimit, ActivateWindow, WindowCoordinates,
                 SetValue, AddToValue, IfCompare, ContinueIfWindow, ContinueIfNoWindow,
                 WaitWindowClosed, MoveWindow, CloseWindow, ClickControl, SetControlText,
                 ReadControlText, ReadClipboard, BackgroundWindow, RunAlongside>;

}  // namespace lingxi::steps
