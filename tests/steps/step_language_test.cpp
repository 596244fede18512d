// The script language: lines to typed steps or their refusal, typed steps
// back to lines, the header line, and the editor's templates.
#include "steps/step_language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/utf8_texts.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using namespace steps;

// Cases are written in UTF-8, and G turns them into the GBK Text that the language reads and
// writes. Format turns a formatted line back into UTF-8 so it can be compared with a literal.
class StepLanguageTest : public testing::Test {
protected:
    static Text G(const std::string& utf8) { return Utf8ToGbk(utf8); }
    ParsedStep Parse(const std::string& utf8) const { return language.ParseStep(G(utf8)); }
    std::string Format(const Step& step) const { return GbkToUtf8(language.FormatStep(step)); }

    // Each test gets a freshly loaded language from StepLanguage::Load.
    StepLanguage language = StepLanguage::Load();
};

// One line that must parse without a fault, and the step it must give.
struct ReadCase {
    std::string line;
    Step step;
};

class StepReadTest : public StepLanguageTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(StepReadTest, GivesTheTypedStep) {
    ParsedStep parsed = Parse(GetParam().line);
    EXPECT_EQ(parsed.fault, std::nullopt) << GetParam().line;
    EXPECT_EQ(parsed.step, GetParam().step) << GetParam().line;
}

// Builds the picture find-and-click step; a tolerance of 0 is also what a line gives when it has
// no tolerance field.
FindAndClick Find(Corners area, const char* file, int tolerance) {
    FindAndClick step;
    step.area = area;
    step.file = file;
    step.tolerance = tolerance;
    return step;
}

// The three colour-find step types share the area and match fields, so one template builds any of
// them.
template <class Find>
Find ColourFind(Corners area, std::uint32_t colour, int tolerance) {
    Find step;
    step.area = area;
    step.match = {colour, tolerance};
    return step;
}

// A script by its place in the name list.
ScriptReference At(std::int32_t place) {
    return {place, {}};
}

// The inner braces fill the picture part (area, file, tolerance), and the script comes after it.
ContinueIfPicture PictureBranch(Corners area, const char* file, ScriptReference script,
                                int tolerance) {
    return {{area, file, tolerance}, script};
}

// A colour is six hex digits in either case, and a missing tolerance reads as 0. 找到颜色时继续 takes the
// script before the tolerance: "FFFFFF,2" is script 2 with tolerance 0, while "FFFFFF,0,7" is
// script 0 with tolerance 7.
INSTANTIATE_TEST_SUITE_P(
    ColourLines, StepReadTest,
    testing::Values(
        ReadCase{"颜色相同时,10,-20,FF8000", ColourCondition{{10, -20}, {0xFF8000, 0}}},
        ReadCase{"颜色相同时,1,2,a0b1c2,255", ColourCondition{{1, 2}, {0xA0B1C2, 255}}},
        ReadCase{"找色单击,0,0,0,0,00ff00",
                 ColourFind<FindColourAndClick>({0, 0, 0, 0}, 0x00FF00, 0)},
        ReadCase{"找色右键单击,-1920,0,-1,1080,123456,9",
                 ColourFind<FindColourAndRightClick>({-1920, 0, -1, 1080}, 0x123456, 9)},
        ReadCase{"找色双击,1,2,3,4,000000",
                 ColourFind<FindColourAndDoubleClick>({1, 2, 3, 4}, 0, 0)},
        ReadCase{"找到图片时继续,0,0,0,0,a.bmp,2", PictureBranch({0, 0, 0, 0}, "a.bmp", At(2), 0)},
        ReadCase{"找到图片时继续,1,2,30,40,a.bmp,3,20",
                 PictureBranch({1, 2, 30, 40}, "a.bmp", At(3), 20)},
        ReadCase{"找到颜色时继续,5,6,FFFFFF,2", ContinueIfColour{{5, 6}, {0xFFFFFF, 0}, At(2)}},
        ReadCase{"找到颜色时继续,5,6,FFFFFF,0,7", ContinueIfColour{{5, 6}, {0xFFFFFF, 7}, At(0)}}));

// The wait limit accepts surrounding spaces, a plus sign, full-width digits and the largest int32.
// A third field that is not a whole number, such as "收尾", is kept as a script name with place 0.
INSTANTIATE_TEST_SUITE_P(
    WaitLimitLines, StepReadTest,
    testing::Values(ReadCase{"等待上限,2000", WaitLimit{2000, std::nullopt}},
                    ReadCase{"等待上限,2000,3", WaitLimit{2000, At(3)}},
                    ReadCase{"等待上限,2000,收尾",
                             WaitLimit{2000, ScriptReference{0, Utf8ToGbk("收尾")}}},
                    ReadCase{"等待上限,0", WaitLimit{0, std::nullopt}},
                    ReadCase{"等待上限,1500", WaitLimit{1500, std::nullopt}},
                    ReadCase{"等待上限,1500,2", WaitLimit{1500, At(2)}},
                    ReadCase{"等待上限, 1500 ", WaitLimit{1500, std::nullopt}},
                    ReadCase{"等待上限,+1500", WaitLimit{1500, std::nullopt}},
                    ReadCase{"等待上限,１５００", WaitLimit{1500, std::nullopt}},  // full-width
                    ReadCase{"等待上限,2147483647", WaitLimit{2147483647, std::nullopt}}));

// The numbers of the steps added beside the first ones are whole numbers
// and nothing else; those of the first steps keep the to-integer rule.
struct StrictCase {
    // The line to parse, written in UTF-8.
    std::string line;
    // Field numbers count the keyword as field 1, so the first value is field 2. Field 0 stands
    // for the line as a whole.
    StepFault fault;
};

class StrictNumberTest : public StepLanguageTest, public testing::WithParamInterface<StrictCase> {};

TEST_P(StrictNumberTest, ANumberThatIsNotAWholeNumberInRangeIsRefused) {
    EXPECT_EQ(Parse(GetParam().line).fault, GetParam().fault) << GetParam().line;
}

// An empty trailing field is dropped by the split, so "等待上限," has no value field at all and fails
// on its count. An empty field that is followed by another one is still refused as field 2.
// 2147483648 is one past int32, and 4294967297 would wrap around to 1.
INSTANTIATE_TEST_SUITE_P(WaitLimits, StrictNumberTest,
                         testing::Values(StrictCase{"等待上限,abc", {2, Fault::General}},
                                         // The unfilled template has no field at all.
                                         StrictCase{"等待上限,", {0, Fault::FieldCount}},
                                         StrictCase{"等待上限,,2", {2, Fault::General}},
                                         StrictCase{"等待上限,30秒", {2, Fault::General}},
                                         StrictCase{"等待上限,1e3", {2, Fault::General}},
                                         StrictCase{"等待上限,1.5", {2, Fault::General}},
                                         StrictCase{"等待上限,-5", {2, Fault::General}},
                                         StrictCase{"等待上限,2147483648", {2, Fault::General}},
                                         StrictCase{"等待上限,4294967297", {2, Fault::General}},
                                         StrictCase{"等待上限,99999999999999999999,2",
                                                    {2, Fault::General}}));

// A tolerance written as "1e1" is refused as out of range rather than as a general fault. A corner
// that is not a number is reported at its own field: in the case "9,9,x,1" that is field 4, ahead
// of any area-order fault.
INSTANTIATE_TEST_SUITE_P(
    AddedSteps, StrictNumberTest,
    testing::Values(StrictCase{"颜色相同时,,5,FF0000", {2, Fault::General}},
                    StrictCase{"颜色相同时,1,2px,FF0000", {3, Fault::General}},
                    StrictCase{"颜色相同时,1,2,FF0000,1e1", {5, Fault::ToleranceRange}},
                    StrictCase{"颜色相同时,1,4294967298,FF0000", {3, Fault::General}},
                    StrictCase{"找到颜色时继续,x,6,FFFFFF,2", {2, Fault::General}},
                    StrictCase{"找图单击,0,0,0,0,p,10%", {7, Fault::General}},
                    StrictCase{"找图单击,0,0,1e3,9,p", {4, Fault::General}},
                    StrictCase{"找色单击,0,0,0,abc,FF0000", {5, Fault::General}},
                    // A corner that is no number is told before the area's order.
                    StrictCase{"找色单击,9,9,x,1,FF0000", {4, Fault::General}},
                    StrictCase{"找到图片时继续,0,,0,0,a.bmp,1", {3, Fault::General}}));

// The first steps read "abc" as 0 and "12abc" as 12, as they always have.
INSTANTIATE_TEST_SUITE_P(
    FirstSteps, StepReadTest,
    testing::Values(ReadCase{"鼠标移到,12abc,7", MoveMouse{{12, 7}}},
                    ReadCase{"延迟,30秒", Delay{30}}, ReadCase{"键盘特殊按键,13x", SpecialKey{13}},
                    ReadCase{"鼠标左键区域单击,1,2,3a,4", LeftRegionClick{{1, 2, 3, 4}}},
                    ReadCase{"图片相同时,0,x,0,0,a.png", PictureCondition{{0, 0, 0, 0}, "a.png"}}));

// The title is kept in GBK, so the expected value is converted from the UTF-8 literal.
INSTANTIATE_TEST_SUITE_P(WindowLines, StepReadTest,
                         testing::Values(ReadCase{"激活窗口,记事本",
                                                  ActivateWindow{Utf8ToGbk("记事本")}},
                                         ReadCase{"窗口坐标,Notepad", WindowCoordinates{"Notepad"}},
                                         // No title, with or without the comma: the desktop's
                                         // coordinates again.
                                         ReadCase{"窗口坐标,", WindowCoordinates{""}},
                                         ReadCase{"窗口坐标", WindowCoordinates{""}}));

// For these first steps, fields beyond what a step uses are dropped without a fault: "a,b" keeps
// only "a", and a click ignores its argument.
INSTANTIATE_TEST_SUITE_P(
    Lines, StepReadTest,
    testing::Values(ReadCase{"鼠标移到,10,20", MoveMouse{{10, 20}}},
                    ReadCase{"鼠标移到,10,20,99", MoveMouse{{10, 20}}},  // more fields are ignored
                    ReadCase{"鼠标移到,-5,x",
                             MoveMouse{{-5, 0}}},  // the screen decides at run time
                    ReadCase{"鼠标左键单击,x", LeftClick{}}, ReadCase{"鼠标右键单击", RightClick{}},
                    ReadCase{"鼠标左键双击", DoubleClick{}}, ReadCase{"全选", SelectAll{}},
                    ReadCase{"删除", Delete{}}, ReadCase{"显示桌面", ShowDesktop{}},
                    ReadCase{"键盘按键,a,b", TypeKeys{"a"}}, ReadCase{"键盘按键,", TypeKeys{""}},
                    ReadCase{"组合键,^c", KeyChord{"^c"}},
                    ReadCase{"键盘特殊按键,13", SpecialKey{13}}, ReadCase{"粘贴,abc", Paste{"abc"}},
                    ReadCase{"延迟,2000", Delay{2000}},
                    ReadCase{"鼠标左键区域单击,1,2,3,4", LeftRegionClick{{1, 2, 3, 4}}},
                    ReadCase{"鼠标右键区域单击,1,2,3,4", RightRegionClick{{1, 2, 3, 4}}},
                    ReadCase{"启动程序,C:\\a.exe", StartProgram{"C:\\a.exe"}},
                    ReadCase{"启动征途,C:\\a.exe", StartWithCommandLine{"C:\\a.exe"}},
                    ReadCase{"继续执行脚本,2", ContinueWithScript{At(2)}},
                    ReadCase{"图片相同时,0,0,0,0,a.png", PictureCondition{{0, 0, 0, 0}, "a.png"}},
                    ReadCase{"找图单击,0,0,0,0,p.bmp", Find({0, 0, 0, 0}, "p.bmp", 0)},
                    ReadCase{"找图单击,1,2,30,40,p.bmp,255", Find({1, 2, 30, 40}, "p.bmp", 255)}));

// One line that must be refused, and the fault with its field.
struct RefusalCase {
    std::string line;
    StepFault fault;
};

class StepRefusalTest : public StepLanguageTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(StepRefusalTest, GivesTheFaultAndItsField) {
    EXPECT_EQ(Parse(GetParam().line).fault, GetParam().fault) << GetParam().line;
}

// Field 0 marks a fault of the whole line rather than of a single field.
constexpr StepFault kLine{0, Fault::General};
constexpr StepFault kUnknownLine{0, Fault::UnknownKeyword};
constexpr StepFault kCountOfFields{0, Fault::FieldCount};
constexpr StepFault kRegionCount{0, Fault::RegionCorners};
// Makes a fault at a given field; the fault defaults to General.
constexpr StepFault Bad(int field, Fault fault = Fault::General) {
    return {field, fault};
}

// The keyword must match exactly: a trailing space, a full-width comma or a leading comma each
// make it unknown. The cases show 7 and 138 refused as special keys, a delay of 0 refused, and a
// picture tolerance refused at 256 and at -1. A zero-width region is refused at field 2, and a
// fifth corner fails on the count. The picture find with equal x corners is refused as General,
// while the colour finds below report AreaOrder for the same fault.
INSTANTIATE_TEST_SUITE_P(
    Lines, StepRefusalTest,
    testing::Values(
        RefusalCase{"", kLine}, RefusalCase{"mouse", kUnknownLine},
        RefusalCase{"鼠标左键单击 ", kUnknownLine}, RefusalCase{"鼠标移到，1，1", kUnknownLine},
        RefusalCase{",鼠标左键单击", kUnknownLine}, RefusalCase{"鼠标移到,100", kLine},
        RefusalCase{"键盘特殊按键,7", Bad(2)}, RefusalCase{"键盘特殊按键,138", Bad(2)},
        RefusalCase{"键盘特殊按键,", kLine}, RefusalCase{"粘贴,", Bad(2)},
        RefusalCase{"粘贴,,x", Bad(2)}, RefusalCase{"延迟,0", Bad(2)}, RefusalCase{"延迟", kLine},
        RefusalCase{"鼠标左键区域单击,10,10,10,20", Bad(2, Fault::RegionCorners)},
        RefusalCase{"鼠标右键区域单击,1,2,3,4,5", kRegionCount},
        RefusalCase{"启动程序,a,b", kCountOfFields}, RefusalCase{"启动征途", kCountOfFields},
        RefusalCase{"继续执行脚本,1,x", kCountOfFields},
        RefusalCase{"图片相同时,0,0,0,0", kCountOfFields},
        RefusalCase{"找图单击,0,0,0,0", kCountOfFields},
        RefusalCase{"找图单击,0,0,0,0,p,1,2", kCountOfFields},
        RefusalCase{"找图双击,0,0,0,0,p,256", Bad(7)},
        RefusalCase{"找图右键单击,0,0,0,0,p,-1", Bad(7)}, RefusalCase{"找图单击,5,5,5,9,p", Bad(2)},
        // Digits that would wrap around into the range are refused.
        RefusalCase{"找图单击,0,0,0,0,p,4294967297", Bad(7)},
        RefusalCase{"延迟,4294967297", Bad(2)}, RefusalCase{"键盘特殊按键,-4294967283", Bad(2)},
        RefusalCase{"等待上限", kCountOfFields}, RefusalCase{"等待上限,1,2,3", kCountOfFields},
        RefusalCase{"等待上限,-1", Bad(2)}, RefusalCase{"等待上限,4294967297,2", Bad(2)},
        RefusalCase{"激活窗口", kCountOfFields}, RefusalCase{"激活窗口,,", Bad(2)},
        RefusalCase{"激活窗口,a,b", kCountOfFields}));

// A colour field must be exactly six hex digits, with no '#' and no leading space. Too few or too
// many fields fail on the count before any single field is judged.
INSTANTIATE_TEST_SUITE_P(
    ColourLines, StepRefusalTest,
    testing::Values(
        RefusalCase{"颜色相同时,1,2", kCountOfFields},
        RefusalCase{"颜色相同时,1,2,FF0000,3,4", kCountOfFields},
        RefusalCase{"颜色相同时,1,2,FF000", Bad(4, Fault::ColourFormat)},
        RefusalCase{"颜色相同时,1,2,FF00000", Bad(4, Fault::ColourFormat)},
        RefusalCase{"颜色相同时,1,2,#FF000", Bad(4, Fault::ColourFormat)},
        RefusalCase{"颜色相同时,1,2,GG0000", Bad(4, Fault::ColourFormat)},
        RefusalCase{"颜色相同时,1,2,,", Bad(4, Fault::ColourFormat)},
        RefusalCase{"颜色相同时,1,2, FF000", Bad(4, Fault::ColourFormat)},
        RefusalCase{"颜色相同时,1,2,FF0000,256", Bad(5, Fault::ToleranceRange)},
        RefusalCase{"颜色相同时,1,2,FF0000,-1", Bad(5, Fault::ToleranceRange)},
        RefusalCase{"颜色相同时,1,2,FF0000,4294967297", Bad(5, Fault::ToleranceRange)},
        RefusalCase{"颜色相同时,1,2,FF0000,99999999999999999999", Bad(5, Fault::ToleranceRange)},
        RefusalCase{"找色单击,0,0,0,0", kCountOfFields},
        RefusalCase{"找色单击,0,0,0,0,FF0000,1,2", kCountOfFields},
        RefusalCase{"找色单击,0,0,0,0,红色", Bad(6, Fault::ColourFormat)},
        RefusalCase{"找色右键单击,0,0,0,0,FF0000,300", Bad(7, Fault::ToleranceRange)},
        RefusalCase{"找色双击,10,10,10,20,FF0000", Bad(2, Fault::AreaOrder)},
        RefusalCase{"找色单击,10,10,20,5,FF0000", Bad(2, Fault::AreaOrder)},
        // The area is checked after the other fields.
        RefusalCase{"找色单击,10,10,20,5,FF00", Bad(6, Fault::ColourFormat)},
        RefusalCase{"找到图片时继续,5,5,5,9,a.bmp,1,999", Bad(8, Fault::ToleranceRange)},
        RefusalCase{"找到图片时继续,0,0,0,0,a.bmp", kCountOfFields},
        RefusalCase{"找到图片时继续,0,0,0,0,a.bmp,1,2,3", kCountOfFields},
        RefusalCase{"找到图片时继续,0,0,0,0,a.bmp,1,256", Bad(8, Fault::ToleranceRange)},
        RefusalCase{"找到图片时继续,5,5,5,9,a.bmp,1", Bad(2, Fault::AreaOrder)},
        RefusalCase{"找到颜色时继续,1,2,FF0000", kCountOfFields},
        RefusalCase{"找到颜色时继续,1,2,FF0000,1,2,3", kCountOfFields},
        RefusalCase{"找到颜色时继续,1,2,F00,1", Bad(4, Fault::ColourFormat)},
        RefusalCase{"找到颜色时继续,1,2,FF0000,1,-5", Bad(6, Fault::ToleranceRange)}));

// A picture is named by a name in the picture folder, never by a path; the
// find steps take "*" and "?" as wildcards, 图片相同时 takes no wildcards.
INSTANTIATE_TEST_SUITE_P(
    PictureNames, StepRefusalTest,
    testing::Values(RefusalCase{"图片相同时,0,0,0,0,..\\灵犀快守.ini", Bad(6, Fault::PictureName)},
                    RefusalCase{"图片相同时,0,0,0,0,a?.bmp", Bad(6, Fault::PictureName)},
                    RefusalCase{"图片相同时,0,0,0,0,con.bmp", Bad(6, Fault::PictureName)},
                    RefusalCase{"找图单击,0,0,0,0,a/b.bmp", Bad(6, Fault::PictureName)},
                    RefusalCase{"找图右键单击,0,0,0,0,C:x.bmp", Bad(6, Fault::PictureName)},
                    RefusalCase{"找图双击,0,0,0,0,x.bmp.", Bad(6, Fault::PictureName)},
                    RefusalCase{"找图单击,0,0,0,0,LPT1.txt,5", Bad(6, Fault::PictureName)},
                    RefusalCase{"找图单击,0,0,0,0,sub\\*.bmp", Bad(6, Fault::PictureName)},
                    // The name is refused before a tolerance or an area later in the line.
                    RefusalCase{"找图单击,5,5,5,9,x.bmp ,256", Bad(6, Fault::PictureName)},
                    RefusalCase{"找到图片时继续,0,0,0,0,..\\x.bmp,1", Bad(6, Fault::PictureName)},
                    RefusalCase{"找到图片时继续,0,0,0,0,a<b.bmp,1,5", Bad(6, Fault::PictureName)}));

// The same wildcard names that 图片相同时 refuses are accepted by the find steps.
TEST_F(StepLanguageTest, FindStepsTakeWildcardsAsWildcards) {
    EXPECT_EQ(Parse("找图单击,0,0,0,0,b*.bmp").step, Step(Find({0, 0, 0, 0}, "b*.bmp", 0)));
    EXPECT_EQ(Parse("找到图片时继续,0,0,0,0,b?.bmp,2").fault, std::nullopt);
}

// As a line is added, only a picture name that is no name in the picture
// folder refuses it, wherever the line's other fields stand; a line that a
// run would refuse for another fault can be added and completed after.
struct AddedCase {
    // Same as the other cases, written in UTF-8.
    std::string line;
    // nullopt means the line may be added.
    std::optional<StepFault> fault;
};

class RefusedWhenAddedTest : public StepLanguageTest,
                             public testing::WithParamInterface<AddedCase> {};

// RefusedWhenAdded is a lighter check than ParseStep: other faults wait until the line is
// completed or run.
TEST_P(RefusedWhenAddedTest, OnlyForAPictureNameOutsideItsFolder) {
    EXPECT_EQ(language.RefusedWhenAdded(G(GetParam().line)), GetParam().fault) << GetParam().line;
}

// Unknown keywords, the header line, unfilled templates and paths in non-picture steps all pass
// this check.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedWhenAddedTest,
    testing::Values(AddedCase{"图片相同时,0,0,0,0,..\\灵犀快守.ini", Bad(6, Fault::PictureName)},
                    AddedCase{"找图单击,0,0,0,0,con", Bad(6, Fault::PictureName)},
                    AddedCase{"找到图片时继续,0,0,0,0,a/b.bmp,1", Bad(6, Fault::PictureName)},
                    // read as far as the line goes: the count and the tolerance are wrong too
                    AddedCase{"找图单击,0,0,0,0,..\\x.bmp,999,7", Bad(6, Fault::PictureName)},
                    AddedCase{"图片相同时,,,,,", std::nullopt},  // the template, to be filled in
                    AddedCase{"找图单击,0,0,0,0,*.bmp", std::nullopt},
                    AddedCase{"找图单击,5,5,5,9,p.bmp,999", std::nullopt},
                    AddedCase{"启动程序,..\\a.exe", std::nullopt},
                    AddedCase{"激活窗口,?", std::nullopt}, AddedCase{"mouse", std::nullopt},
                    AddedCase{"-1,1000", std::nullopt}));

// A script is named by its place or by its name: a field that is a whole
// number (or blank) is a place, as lines have always been read; anything
// else is a name, kept as written, and written back as it was.
struct ReferenceCase {
    // The text appended to each line's final script field.
    std::string field;
    ScriptReference script;  // the name in UTF-8
    // What formatting gives back. Places are normalised (" 3 " becomes "3", " " becomes "0", a
    // full-width "３" becomes "3"), while names are kept exactly as written.
    std::string writtenBack;
};

class ScriptReferenceTest : public StepLanguageTest,
                            public testing::WithParamInterface<ReferenceCase> {};

TEST_P(ScriptReferenceTest, EachStepReadsAndWritesTheScriptAlike) {
    const ReferenceCase& c = GetParam();
    // The expected name is held in GBK, like everything that is parsed.
    const ScriptReference script{c.script.number, G(c.script.name)};
    // Each line ends just before its script field, so appending the case's field fills it. For the
    // two picture and colour branch lines, the tolerance is left out and defaults to 0.
    const std::pair<std::string, Step> lines[] = {
        {"继续执行脚本,", ContinueWithScript{script}},
        {"找到图片时继续,0,0,0,0,a.bmp,", PictureBranch({0, 0, 0, 0}, "a.bmp", script, 0)},
        {"找到颜色时继续,5,6,FFFFFF,", ContinueIfColour{{5, 6}, {0xFFFFFF, 0}, script}},
        {"等待上限,1500,", WaitLimit{1500, script}},
    };
    for (const auto& [start, step] : lines) {
        ParsedStep parsed = Parse(start + c.field);
        EXPECT_EQ(parsed.fault, std::nullopt) << start << c.field;
        EXPECT_EQ(parsed.step, step) << start << c.field;
        // Checks the normalised form: the step is formatted again, and the result is not compared
        // with the input field.
        EXPECT_EQ(Format(step), start + c.writtenBack);
        // ScriptsOf finds the same single reference without building the step.
        EXPECT_THAT(language.ScriptsOf(G(start + c.field)), testing::ElementsAre(script))
            << start << c.field;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScriptReferenceTest,
    testing::Values(ReferenceCase{"2", {2, ""}, "2"}, ReferenceCase{" 3 ", {3, ""}, "3"},
                    ReferenceCase{"-1", {-1, ""}, "-1"}, ReferenceCase{" ", {0, ""}, "0"},
                    ReferenceCase{"３", {3, ""}, "3"},  // a full-width digit
                    ReferenceCase{"登录", {0, "登录"}, "登录"},
                    ReferenceCase{"3a", {0, "3a"}, "3a"}, ReferenceCase{"1.5", {0, "1.5"}, "1.5"},
                    ReferenceCase{" 巡逻 二", {0, " 巡逻 二"}, " 巡逻 二"}));

// A line with the wrong count of fields is read as far as it goes: a
// refused continue step still names the script it hands over to.
TEST_F(StepLanguageTest, ALineWithTheWrongCountIsReadAsFarAsItGoes) {
    ParsedStep parsed = Parse("继续执行脚本,2,x");
    EXPECT_EQ(parsed.fault, kCountOfFields);
    EXPECT_EQ(parsed.step, Step(ContinueWithScript{At(2)}));
    EXPECT_THAT(language.ScriptsOf(G("继续执行脚本,2,x")), testing::ElementsAre(At(2)));
    EXPECT_THAT(language.ScriptsOf(G("等待上限,1500,2,x")), testing::ElementsAre(At(2)));
    // A missing field of a lenient step still yields a step; here the missing y reads as 0.
    EXPECT_EQ(Parse("鼠标移到,1").step, Step(MoveMouse{{1, 0}}));
    // An unknown keyword gives no step at all, so the optional step is empty.
    EXPECT_FALSE(Parse("mouse,1").step);
}

// A line names no script when its step has no script field, when a wait
// limit leaves its script out, and when its keyword is unknown.
TEST_F(StepLanguageTest, LinesWithoutAScriptNameNone) {
    // The header line "1,100" and the empty line name no script either.
    for (const char* line :
         {"等待上限,1500", "等待上限,0", "鼠标移到,1,2", "1,100", "mouse,1", ""}) {
        EXPECT_THAT(language.ScriptsOf(G(line)), testing::IsEmpty()) << line;
    }
}

// Formatting is the inverse of parsing: every kind of step, with the
// awkward fields (empty last fields, negative and extreme numbers, text
// with two-byte characters), reads back as itself.
TEST_F(StepLanguageTest, EveryFormattedStepParsesBackToItself) {
    // The list covers extremes such as int32 max and min-adjacent values, empty trailing text, GBK
    // text and a named script reference.
    const Step steps[] = {
        MoveMouse{{-1, 2147483647}},
        LeftClick{},
        DoubleClick{},
        RightClick{},
        LeftRegionClick{{-5, 0, 5, 1}},
        RightRegionClick{{0, 0, 1920, 1080}},
        TypeKeys{""},
        TypeKeys{G("你好{+}")},
        SpecialKey{137},
        ShowDesktop{},
        SelectAll{},
        Delete{},
        Paste{G("一")},
        Delay{1},
        StartProgram{""},
        StartProgram{G("C:\\程序\\a.exe")},
        ContinueWithScript{At(-7)},
        ContinueWithScript{{0, G("登录 2")}},
        PictureCondition{{0, 0, 0, 0}, ""},
        PictureCondition{{1, 2, 3, 4}, G("画面.bmp")},
        Find({0, 0, 0, 0}, "", 0),
        Find({1, 2, 3, 4}, "p.bmp", 40),
        KeyChord{"^%{F4}"},
        StartWithCommandLine{"x"},
        ColourCondition{{-1920, -5}, {0x00ABCD, 0}},
        ColourCondition{{0, 0}, {0xFFFFFF, 255}},
        ColourFind<FindColourAndClick>({0, 0, 0, 0}, 0, 0),
        ColourFind<FindColourAndRightClick>({-3, -2, -1, 0}, 0x0F0F0F, 1),
        ColourFind<FindColourAndDoubleClick>({1, 2, 3, 4}, 0xFEDCBA, 128),
        PictureBranch({0, 0, 0, 0}, "", At(0), 0),
        PictureBranch({1, 2, 3, 4}, "画面.bmp", At(-2), 255),
        ContinueIfColour{{7, 8}, {0x808080, 0}, At(2)},
        ContinueIfColour{{-7, 8}, {0x000001, 40}, At(2147483647)},
        ContinueIfColour{{7, 8}, {0x808080, 0}, {0, "3a"}},
    };
    for (const Step& step : steps) {
        // Formats and parses in GBK directly; Format is used only to make the failure message
        // readable.
        ParsedStep parsed = language.ParseStep(language.FormatStep(step));
        EXPECT_EQ(parsed.fault, std::nullopt) << Format(step);
        EXPECT_EQ(parsed.step, step) << Format(step);
    }
}

// Every field of a step set to one of a few awkward values that its kind
// allows: the ends of a number's range, empty and two-byte text, the
// whole screen and negative corners. Steps added later are covered as they
// are described.
struct AwkwardValues {
    // Chooses which of the three values each overload gives; the same pick applies to every field
    // of one step.
    int pick = 0;  // 0 to 2

    template <class T>
    T Of(T first, T second, T third) const {
        // Picks the first, second or third value by pick; a pick outside 0 to 2 gives the third.
        return pick == 0 ? first : pick == 1 ? second : third;
    }
    // Each overload is chosen by the tag type that Describe passes for a field, so every field
    // kind needs a matching overload here.
    void operator()(Point& p, Position) const {
        // int32 min is written as -2147483647 - 1 because the literal 2147483648 does not fit in
        // an int.
        p = Of<Point>({-1, 2147483647}, {0, 0}, {-2147483647 - 1, 5});
    }
    void operator()(Corners& c, Area area) const {
        Corners ordered = Of<Corners>({-5, 0, 5, 1}, {0, 0, 1920, 1080}, {-3, -2, -1, 0});
        // Under the OrderedOrScreen rule, pick 1 gives the default Corners instead of the
        // full-screen box. Every other rule and pick uses corners that are already in order.
        c = area.rule == AreaRule::OrderedOrScreen && pick == 1 ? Corners{} : ordered;
    }
    void operator()(std::int32_t& n, Number number) const {
        // Halving before adding keeps the midpoint from overflowing. For example, with a lowest of
        // 0 and a highest of 2147483647, this gives 0 + 1073741823 + 1 = 1073741824.
        n = Of(number.lowest, number.highest, number.lowest / 2 + number.highest / 2 + 1);
    }
    void operator()(ScriptReference& script, ScriptField) const {
        script = Of<ScriptReference>({-7, {}}, {2147483647, {}}, {0, Utf8ToGbk("登录 2")});
    }
    void operator()(std::optional<ScriptReference>& script, OptionalScriptField) const {
        script = Of<std::optional<ScriptReference>>(std::nullopt, ScriptReference{2147483647, {}},
                                                    ScriptReference{0, Utf8ToGbk("收尾")});
    }
    void operator()(Text& text, Words words) const {
        // An empty text is offered only where the field allows one; otherwise the first pick is
        // "x".
        text = Of<Text>(words.mayBeEmpty ? "" : "x", Utf8ToGbk("C:\\程序\\画面{+}.bmp"), " ^%~");
    }
    void operator()(Text& name, PictureName kind) const {
        // Wildcard characters are offered only to name kinds that accept them.
        name = Of<Text>("", Utf8ToGbk("画面{+}乗.bmp"), kind.wildcards ? "*^%~?" : " ^%~");
    }
    void operator()(std::uint32_t& colour, Colour) const {
        colour = Of<std::uint32_t>(0, 0xFFFFFF, 0x00ABCD);
    }
    void operator()(std::int32_t& tolerance, Tolerance) const { tolerance = Of(0, 255, 7); }
    void operator()(Text& text, Operand) const { text = Of<Text>("", Utf8ToGbk("完成"), " $(x) "); }
    void operator()(Text& name, ValueNameField) const {
        name = Of<Text>("_", Utf8ToGbk("次数2"), "a_B9");
    }
    void operator()(Text& text, OptionalWords) const {
        text = Of<Text>("", Utf8ToGbk("a{逗号}b $(x) $$"), " ");
    }
    void operator()(std::optional<Extent>& size, OptionalExtent) const {
        size = Of<std::optional<Extent>>(std::nullopt, Extent{1, 1}, Extent{2147483647, 600});
    }
    void operator()(Comparison& comparison, ComparisonField) const {
        comparison = Of(Comparison::Equal, Comparison::NotGreater, Comparison::Less);
    }
};

// For each pick, the step is default-constructed and filled through its Describe if it has one. It
// is then formatted, parsed back and compared. Steps without Describe are round-tripped in their
// default state three times.
template <class T>
void CheckEveryAwkwardStepReadsBack(const StepLanguage& language) {
    for (int pick = 0; pick < 3; ++pick) {
        T step{};
        // The requires-expression is checked at compile time, so step types without a Describe
        // still compile.
        if constexpr (requires { T::Describe(step, AwkwardValues{pick}); }) {
            T::Describe(step, AwkwardValues{pick});
        }
        ParsedStep parsed = language.ParseStep(language.FormatStep(step));
        EXPECT_EQ(parsed.fault, std::nullopt) << GbkToUtf8(language.FormatStep(step));
        EXPECT_EQ(parsed.step, Step(step)) << GbkToUtf8(language.FormatStep(step));
    }
}

// A fold expression instantiates the check once for every alternative of Step, so a kind added to
// the variant is tested without editing this list.
template <std::size_t... I>
void CheckEveryStepReadsBack(const StepLanguage& language, std::index_sequence<I...>) {
    (CheckEveryAwkwardStepReadsBack<std::variant_alternative_t<I, Step>>(language), ...);
}

TEST_F(StepLanguageTest, EveryDescribedStepWithAwkwardFieldsReadsBack) {
    // Generates the indices 0 to variant_size - 1, one for each step kind.
    CheckEveryStepReadsBack(language, std::make_index_sequence<std::variant_size_v<Step>>());
}

// A field that holds a value's reference is known only when the step runs:
// no fault is found in it before, and a script it names is no reference
// for the run-start check or the list's questions. Other fields are
// checked as ever.
TEST_F(StepLanguageTest, AFieldWithAValueIsCheckedWhenTheStepRuns) {
    // $(…) may stand for any number, corner, tolerance or script field, so these lines have no
    // fault before values are known.
    for (const char* line : {"等待上限,$(ms)", "找图单击,0,0,$(x2),$(y2),p.bmp,$(t)",
                             "如果,$(a),小于,$(b),$(下一步)", "设置变量,x,$(y)"}) {
        EXPECT_EQ(language.FaultBeforeValues(G(line)), std::nullopt) << line;
    }
    // Fields that are not references are still checked: "abc" is not a number, 999 is out of range
    // even next to a referenced name, and a comparison word must be known.
    for (const char* line :
         {"等待上限,abc", "找图单击,0,0,0,0,$(图),999", "如果,$(a),相等,1,2", "变量加,x,abc"}) {
        EXPECT_NE(language.FaultBeforeValues(G(line)), std::nullopt) << line;
    }
    // A script field holding a reference contributes no script name.
    EXPECT_TRUE(language.ScriptsOf(G("继续执行脚本,$(下一步)")).empty());
    EXPECT_TRUE(language.ScriptsOf(G("等待上限,100,$(收尾)")).empty());
    // A plain script name in 如果 is still reported, with place 0.
    EXPECT_EQ(language.ScriptsOf(G("如果,a,等于,b,乙")),
              (std::vector<ScriptReference>{{0, G("乙")}}));
}

// A comparison's side that names a value becomes its reference; nothing
// else of any line changes.
TEST_F(StepLanguageTest, AComparisonsNamedSidesBecomeReferences) {
    // The predicate decides which names count as values; only 次数 and x do here.
    auto hasValue = [](const Text& name) { return name == G("次数") || name == "x"; };
    // Only the operand sides of 如果 are rewritten: a value name already inside $(…) stays as it is,
    // and other steps' text is left unchanged even when it matches a value name.
    const std::pair<const char*, const char*> cases[] = {
        {"如果,次数,小于,5,2", "如果,$(次数),小于,5,2"},
        {"如果,完成,等于,x,乙", "如果,完成,等于,$(x),乙"},
        {"如果,$(x),等于,y,2", "如果,$(x),等于,y,2"},
        {"键盘按键,次数", "键盘按键,次数"},
        {"设置变量,x,次数", "设置变量,x,次数"},
    };
    for (const auto& [line, rewritten] : cases) {
        EXPECT_EQ(GbkToUtf8(language.OperandsAsReferences(G(line), hasValue)), rewritten) << line;
    }
}

TEST_F(StepLanguageTest, FormattedLinesAreTheOnesUsersWrite) {
    EXPECT_EQ(Format(MoveMouse{{10, 20}}), "鼠标移到,10,20");
    EXPECT_EQ(Format(LeftClick{}), "鼠标左键单击");
    EXPECT_EQ(Format(TypeKeys{"ab"}), "键盘按键,ab");
    EXPECT_EQ(Format(Find({0, 0, 0, 0}, "p.bmp", 0)), "找图单击,0,0,0,0,p.bmp");
    // A tolerance of 0 is left out of the line, and any other tolerance is written as a last
    // field.
    EXPECT_EQ(Format(Find({0, 0, 0, 0}, "p.bmp", 9)), "找图单击,0,0,0,0,p.bmp,9");
    // An empty last field keeps a comma after it, or the split would drop it.
    EXPECT_EQ(Format(PictureCondition{{1, 2, 3, 4}, ""}), "图片相同时,1,2,3,4,,");
    // Colours are six upper-case digits, leading zeros kept.
    EXPECT_EQ(Format(ColourCondition{{10, 20}, {0x00ab0c, 0}}), "颜色相同时,10,20,00AB0C");
    EXPECT_EQ(Format(ColourFind<FindColourAndClick>({0, 0, 0, 0}, 0xFF0000, 5)),
              "找色单击,0,0,0,0,FF0000,5");
    EXPECT_EQ(Format(PictureBranch({0, 0, 0, 0}, "a.bmp", At(2), 0)),
              "找到图片时继续,0,0,0,0,a.bmp,2");
    // As on reading, the script field comes before the tolerance field.
    EXPECT_EQ(Format(ContinueIfColour{{1, 2}, {0x0000FF, 3}, At(4)}),
              "找到颜色时继续,1,2,0000FF,4,3");
    EXPECT_EQ(Format(WaitLimit{2000, std::nullopt}), "等待上限,2000");
    EXPECT_EQ(Format(WaitLimit{2000, At(3)}), "等待上限,2000,3");
    EXPECT_EQ(Format(WaitLimit{2000, ScriptReference{0, Utf8ToGbk("收尾")}}), "等待上限,2000,收尾");
}

struct HeaderCase {
    // The header line, written in UTF-8.
    std::string line;
    std::optional<HeaderLine> header;
    std::optional<HeaderFault> fault;
};

class HeaderTest : public StepLanguageTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, ReadsPassesAndInterval) {
    // ParseHeader is static and needs no loaded language.
    ParsedHeader parsed = StepLanguage::ParseHeader(GetParam().line);
    EXPECT_EQ(parsed.header, GetParam().header) << GetParam().line;
    EXPECT_EQ(parsed.fault, GetParam().fault) << GetParam().line;
}

constexpr auto kShort = HeaderFault::IntervalTooShort;
constexpr auto kTooLarge = HeaderFault::NumberTooLarge;

// "0,-1,5000,1000" reports RandomOrder rather than ZeroPasses, so the random interval's order is
// checked before the pass count. An interval of exactly -1 selects a random interval: it needs two
// more fields, lower then upper, and is stored as interval 0. " -1" with a space is not taken as
// -1, so that header is judged as a fixed interval. Trailing text after digits and extra fields of
// a fixed header are ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderTest,
    testing::Values(HeaderCase{"-1,1000", HeaderLine{-1, 1000, std::nullopt}, std::nullopt},
                    HeaderCase{"3,500,9", HeaderLine{3, 500, std::nullopt}, std::nullopt},
                    HeaderCase{"0,1000", std::nullopt, HeaderFault::ZeroPasses},
                    HeaderCase{"", std::nullopt, HeaderFault::ZeroPasses},
                    HeaderCase{"10", std::nullopt, kShort},
                    HeaderCase{"3，1000", std::nullopt, kShort},           // one field, "3，1000"
                    HeaderCase{"10, -1,1000,3000", std::nullopt, kShort},  // not "-1": fixed
                    HeaderCase{"10,-1,0,1000", std::nullopt, kShort},
                    HeaderCase{"1,1", HeaderLine{1, 1, std::nullopt}, std::nullopt},
                    HeaderCase{"10,-1,1000,5000,", HeaderLine{10, 0, RandomInterval{1000, 5000}},
                               std::nullopt},
                    HeaderCase{"10,-1,1000", std::nullopt, HeaderFault::RandomNeedsFour},
                    HeaderCase{"10,-1,3000,1000", std::nullopt, HeaderFault::RandomOrder},
                    HeaderCase{"0,-1,5000,1000", std::nullopt, HeaderFault::RandomOrder},
                    HeaderCase{"3,1000abc", HeaderLine{3, 1000, std::nullopt}, std::nullopt},
                    HeaderCase{"2147483647,2147483647",
                               HeaderLine{2147483647, 2147483647, std::nullopt}, std::nullopt}));

// Digits past 32 bits would wrap around into another count or interval:
// "4294967298" would be 2 passes, "4294967396" 100 ms.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, HeaderTest,
    testing::Values(HeaderCase{"4294967298,4294967396", std::nullopt, kTooLarge},
                    HeaderCase{"4294967298,1000", std::nullopt, kTooLarge},
                    HeaderCase{"3,4294967396", std::nullopt, kTooLarge},
                    HeaderCase{"-4294967295,1000", std::nullopt, kTooLarge},
                    HeaderCase{"2147483648,1000", std::nullopt, kTooLarge},
                    HeaderCase{"10,-1,4294967297,5000", std::nullopt, kTooLarge},
                    HeaderCase{"10,-1,1000,4294967396", std::nullopt, kTooLarge},
                    // Fields a fixed header does not read are not looked at.
                    HeaderCase{"3,1000,99999999999", HeaderLine{3, 1000, std::nullopt},
                               std::nullopt}));

TEST_F(StepLanguageTest, HeadersFormatAsUsersWriteThem) {
    // A fixed header is written as passes and interval. A random one is written as passes, -1,
    // lower and upper, with the stored interval of 0 not appearing.
    EXPECT_EQ(StepLanguage::FormatHeader({1, 100, std::nullopt}), "1,100");
    EXPECT_EQ(StepLanguage::FormatHeader({10, 0, RandomInterval{1000, 3000}}), "10,-1,1000,3000");
}

// The header template comes first, then one template per step keyword. Find steps pre-fill a zero
// area, and the number of commas matches each step's fields, so an unfilled template splits into
// the right number of empty fields.
TEST_F(StepLanguageTest, TemplatesAreTheSeventeenInOrderThenTheAddedSteps) {
    EXPECT_THAT(
        Utf8Texts(language.Templates()),
        testing::ElementsAre(
            "-1,1000", "鼠标移到,,", "鼠标左键单击", "鼠标左键双击", "鼠标右键单击",
            "鼠标左键区域单击,,,,", "鼠标右键区域单击,,,,", "键盘按键,", "键盘特殊按键,",
            "显示桌面", "全选", "删除", "粘贴,", "延迟,", "启动程序,", "继续执行脚本,",
            "图片相同时,,,,,", "找图单击,0,0,0,0,", "找图右键单击,0,0,0,0,", "找图双击,0,0,0,0,",
            "组合键,", "颜色相同时,,,", "找色单击,0,0,0,0,", "找色右键单击,0,0,0,0,",
            "找色双击,0,0,0,0,", "找到图片时继续,0,0,0,0,,", "找到颜色时继续,,,,", "等待上限,",
            "激活窗口,", "窗口坐标,", "设置变量,,", "变量加,,", "如果,,,,", "窗口存在时继续,,",
            "窗口不存在时继续,,", "等待窗口关闭,", "移动窗口,,,", "关闭窗口,", "单击控件,,",
            "设置控件文字,,,", "读取控件文字,,,", "读取剪贴板,", "后台窗口,", "同时运行脚本,"));
}

}  // namespace
}  // namespace lingxi
