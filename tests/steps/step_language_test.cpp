// The script language: lines to typed steps or their refusal, typed steps
// back to lines, the header line, and the editor's templates.
#include "steps/step_language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using namespace messages;

using namespace steps;

class StepLanguageTest : public testing::Test {
protected:
    static Text G(const std::string& utf8) { return Utf8ToGbk(utf8); }
    ParsedStep Parse(const std::string& utf8) const { return language.ParseStep(G(utf8)); }
    std::string Format(const Step& step) const { return GbkToUtf8(language.FormatStep(step)); }

    StepLanguage language = StepLanguage::Load();
};

struct ReadCase {
    std::string line;
    Step step;
};

class StepReadTest : public StepLanguageTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(StepReadTest, GivesTheTypedStep) {
    ParsedStep parsed = Parse(GetParam().line);
    EXPECT_EQ(GbkToUtf8(parsed.error), "") << GetParam().line;
    EXPECT_EQ(parsed.step, GetParam().step) << GetParam().line;
}

FindAndClick Find(Corners area, const char* file, int tolerance) {
    FindAndClick step;
    step.area = area;
    step.file = file;
    step.tolerance = tolerance;
    return step;
}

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
                    ReadCase{"继续执行脚本,2", ContinueWithScript{2}},
                    ReadCase{"图片相同时,0,0,0,0,a.png", PictureCondition{{0, 0, 0, 0}, "a.png"}},
                    ReadCase{"找图单击,0,0,0,0,p.bmp", Find({0, 0, 0, 0}, "p.bmp", 0)},
                    ReadCase{"找图单击,1,2,30,40,p.bmp,255", Find({1, 2, 30, 40}, "p.bmp", 255)}));

struct RefusalCase {
    std::string line;
    const char* message;
};

class StepRefusalTest : public StepLanguageTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(StepRefusalTest, GivesTheMessageTheRunShows) {
    EXPECT_EQ(GbkToUtf8(Parse(GetParam().line).error), GetParam().message) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StepRefusalTest,
    testing::Values(
        RefusalCase{"", kDefault}, RefusalCase{"mouse", kUnknown},
        RefusalCase{"鼠标左键单击 ", kUnknown}, RefusalCase{"鼠标移到，1，1", kUnknown},
        RefusalCase{",鼠标左键单击", kUnknown}, RefusalCase{"鼠标移到,100", kDefault},
        RefusalCase{"键盘特殊按键,7", kDefault}, RefusalCase{"键盘特殊按键,138", kDefault},
        RefusalCase{"键盘特殊按键,", kDefault}, RefusalCase{"粘贴,", kDefault},
        RefusalCase{"粘贴,,x", kDefault}, RefusalCase{"延迟,0", kDefault},
        RefusalCase{"延迟", kDefault}, RefusalCase{"鼠标左键区域单击,10,10,10,20", kRegion},
        RefusalCase{"鼠标右键区域单击,1,2,3,4,5", kRegion}, RefusalCase{"启动程序,a,b", kCount},
        RefusalCase{"启动征途", kCount}, RefusalCase{"继续执行脚本,1,x", kCount},
        RefusalCase{"图片相同时,0,0,0,0", kCount}, RefusalCase{"找图单击,0,0,0,0", kCount},
        RefusalCase{"找图单击,0,0,0,0,p,1,2", kCount},
        RefusalCase{"找图双击,0,0,0,0,p,256", kDefault},
        RefusalCase{"找图右键单击,0,0,0,0,p,-1", kDefault},
        RefusalCase{"找图单击,5,5,5,9,p", kDefault}));

TEST_F(StepLanguageTest, ARefusedContinueStillNamesItsScript) {
    ParsedStep parsed = Parse("继续执行脚本,2,x");
    EXPECT_EQ(GbkToUtf8(parsed.error), kCount);
    EXPECT_EQ(parsed.step, Step(ContinueWithScript{2}));
    EXPECT_FALSE(Parse("鼠标移到,1").step);
}

// Formatting is the inverse of parsing: every kind of step, with the
// awkward fields (empty last fields, negative and extreme numbers, text
// with two-byte characters), reads back as itself.
TEST_F(StepLanguageTest, EveryFormattedStepParsesBackToItself) {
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
        ContinueWithScript{-7},
        PictureCondition{{0, 0, 0, 0}, ""},
        PictureCondition{{1, 2, 3, 4}, G("画面.bmp")},
        Find({0, 0, 0, 0}, "", 0),
        Find({1, 2, 3, 4}, "p.bmp", 40),
        KeyChord{"^%{F4}"},
        StartWithCommandLine{"x"},
    };
    for (const Step& step : steps) {
        ParsedStep parsed = language.ParseStep(language.FormatStep(step));
        EXPECT_EQ(parsed.error, "") << Format(step);
        EXPECT_EQ(parsed.step, step) << Format(step);
    }
}

TEST_F(StepLanguageTest, FormattedLinesAreTheOnesUsersWrite) {
    EXPECT_EQ(Format(MoveMouse{{10, 20}}), "鼠标移到,10,20");
    EXPECT_EQ(Format(LeftClick{}), "鼠标左键单击");
    EXPECT_EQ(Format(TypeKeys{"ab"}), "键盘按键,ab");
    EXPECT_EQ(Format(Find({0, 0, 0, 0}, "p.bmp", 0)), "找图单击,0,0,0,0,p.bmp");
    EXPECT_EQ(Format(Find({0, 0, 0, 0}, "p.bmp", 9)), "找图单击,0,0,0,0,p.bmp,9");
    // An empty last field keeps a comma after it, or the split would drop it.
    EXPECT_EQ(Format(PictureCondition{{1, 2, 3, 4}, ""}), "图片相同时,1,2,3,4,,");
}

struct HeaderCase {
    std::string line;
    std::optional<HeaderLine> header;
    std::string message;
};

class HeaderTest : public StepLanguageTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, ReadsPassesAndInterval) {
    ParsedHeader parsed = language.ParseHeader(GetParam().line);
    EXPECT_EQ(parsed.header, GetParam().header) << GetParam().line;
    EXPECT_EQ(GbkToUtf8(parsed.error), GetParam().message) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderTest,
    testing::Values(
        HeaderCase{"-1,1000", HeaderLine{-1, 1000, std::nullopt}, ""},
        HeaderCase{"3,500,9", HeaderLine{3, 500, std::nullopt}, ""},
        HeaderCase{"0,1000", std::nullopt, kZero}, HeaderCase{"", std::nullopt, kZero},
        HeaderCase{"10", std::nullopt, kShortInterval},
        HeaderCase{"3，1000", std::nullopt, kShortInterval},           // one field, "3，1000"
        HeaderCase{"10, -1,1000,3000", std::nullopt, kShortInterval},  // not "-1": fixed
        HeaderCase{"10,-1,0,1000", std::nullopt, kShortInterval},
        HeaderCase{"1,1", HeaderLine{1, 1, std::nullopt}, ""},
        HeaderCase{"10,-1,1000,5000,", HeaderLine{10, 0, RandomInterval{1000, 5000}}, ""},
        HeaderCase{"10,-1,1000", std::nullopt, kRandomFields},
        HeaderCase{"10,-1,3000,1000", std::nullopt, kRandomOrder},
        HeaderCase{"0,-1,5000,1000", std::nullopt, kRandomOrder}));

TEST_F(StepLanguageTest, HeadersFormatAsUsersWriteThem) {
    EXPECT_EQ(StepLanguage::FormatHeader({1, 100, std::nullopt}), "1,100");
    EXPECT_EQ(StepLanguage::FormatHeader({10, 0, RandomInterval{1000, 3000}}), "10,-1,1000,3000");
}

TEST_F(StepLanguageTest, TemplatesAreTheSeventeenInOrderThenTheAddedSteps) {
    std::vector<std::string> templates;
    for (const Text& item : language.Templates()) {
        templates.push_back(GbkToUtf8(item));
    }
    EXPECT_THAT(templates,
                testing::ElementsAre("-1,1000", "鼠标移到,,", "鼠标左键单击", "鼠标左键双击",
                                     "鼠标右键单击", "鼠标左键区域单击,,,,", "鼠标右键区域单击,,,,",
                                     "键盘按键,", "键盘特殊按键,", "显示桌面", "全选", "删除",
                                     "粘贴,", "延迟,", "启动程序,", "继续执行脚本,",
                                     "图片相同时,,,,,", "找图单击,0,0,0,0,",
                                     "找图右键单击,0,0,0,0,", "找图双击,0,0,0,0,", "组合键,"));
}

}  // namespace
}  // namespace lingxi
