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

const char kColour[] = "颜色参数错误,颜色要写成6位十六进制数RRGGBB,如:FF0000为红色";
const char kTolerance[] = "容差参数错误,容差必须是0到255之间的数";
const char kArea[] = "区域参数错误,结束坐标点x2,y2需大于起始坐标点x1,y1,四个坐标都为0表示整个屏幕";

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

template <class Find>
Find ColourFind(Corners area, std::uint32_t colour, int tolerance) {
    Find step;
    step.area = area;
    step.match = {colour, tolerance};
    return step;
}

ContinueIfPicture PictureBranch(Corners area, const char* file, int script, int tolerance) {
    return {{area, file, tolerance}, script};
}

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
        ReadCase{"找到图片时继续,0,0,0,0,a.bmp,2", PictureBranch({0, 0, 0, 0}, "a.bmp", 2, 0)},
        ReadCase{"找到图片时继续,1,2,30,40,a.bmp,3,20",
                 PictureBranch({1, 2, 30, 40}, "a.bmp", 3, 20)},
        ReadCase{"找到颜色时继续,5,6,FFFFFF,2", ContinueIfColour{{5, 6}, {0xFFFFFF, 0}, 2}},
        ReadCase{"找到颜色时继续,5,6,FFFFFF,0,7", ContinueIfColour{{5, 6}, {0xFFFFFF, 7}, 0}}));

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

INSTANTIATE_TEST_SUITE_P(
    ColourLines, StepRefusalTest,
    testing::Values(
        RefusalCase{"颜色相同时,1,2", kCount}, RefusalCase{"颜色相同时,1,2,FF0000,3,4", kCount},
        RefusalCase{"颜色相同时,1,2,FF000", kColour},
        RefusalCase{"颜色相同时,1,2,FF00000", kColour},
        RefusalCase{"颜色相同时,1,2,#FF000", kColour},
        RefusalCase{"颜色相同时,1,2,GG0000", kColour}, RefusalCase{"颜色相同时,1,2,,", kColour},
        RefusalCase{"颜色相同时,1,2, FF000", kColour},
        RefusalCase{"颜色相同时,1,2,FF0000,256", kTolerance},
        RefusalCase{"颜色相同时,1,2,FF0000,-1", kTolerance},
        RefusalCase{"找色单击,0,0,0,0", kCount}, RefusalCase{"找色单击,0,0,0,0,FF0000,1,2", kCount},
        RefusalCase{"找色单击,0,0,0,0,红色", kColour},
        RefusalCase{"找色右键单击,0,0,0,0,FF0000,300", kTolerance},
        RefusalCase{"找色双击,10,10,10,20,FF0000", kArea},
        RefusalCase{"找色单击,10,10,20,5,FF0000", kArea},
        RefusalCase{"找到图片时继续,0,0,0,0,a.bmp", kCount},
        RefusalCase{"找到图片时继续,0,0,0,0,a.bmp,1,2,3", kCount},
        RefusalCase{"找到图片时继续,0,0,0,0,a.bmp,1,256", kTolerance},
        RefusalCase{"找到图片时继续,5,5,5,9,a.bmp,1", kArea},
        RefusalCase{"找到颜色时继续,1,2,FF0000", kCount},
        RefusalCase{"找到颜色时继续,1,2,FF0000,1,2,3", kCount},
        RefusalCase{"找到颜色时继续,1,2,F00,1", kColour},
        RefusalCase{"找到颜色时继续,1,2,FF0000,1,-5", kTolerance}));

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
        ColourCondition{{-1920, -5}, {0x00ABCD, 0}},
        ColourCondition{{0, 0}, {0xFFFFFF, 255}},
        ColourFind<FindColourAndClick>({0, 0, 0, 0}, 0, 0),
        ColourFind<FindColourAndRightClick>({-3, -2, -1, 0}, 0x0F0F0F, 1),
        ColourFind<FindColourAndDoubleClick>({1, 2, 3, 4}, 0xFEDCBA, 128),
        PictureBranch({0, 0, 0, 0}, "", 0, 0),
        PictureBranch({1, 2, 3, 4}, "画面.bmp", -2, 255),
        ContinueIfColour{{7, 8}, {0x808080, 0}, 2},
        ContinueIfColour{{-7, 8}, {0x000001, 40}, 2147483647},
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
    // Colours are six upper-case digits, leading zeros kept.
    EXPECT_EQ(Format(ColourCondition{{10, 20}, {0x00ab0c, 0}}), "颜色相同时,10,20,00AB0C");
    EXPECT_EQ(Format(ColourFind<FindColourAndClick>({0, 0, 0, 0}, 0xFF0000, 5)),
              "找色单击,0,0,0,0,FF0000,5");
    EXPECT_EQ(Format(PictureBranch({0, 0, 0, 0}, "a.bmp", 2, 0)), "找到图片时继续,0,0,0,0,a.bmp,2");
    EXPECT_EQ(Format(ContinueIfColour{{1, 2}, {0x0000FF, 3}, 4}), "找到颜色时继续,1,2,0000FF,4,3");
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
    EXPECT_THAT(
        templates,
        testing::ElementsAre(
            "-1,1000", "鼠标移到,,", "鼠标左键单击", "鼠标左键双击", "鼠标右键单击",
            "鼠标左键区域单击,,,,", "鼠标右键区域单击,,,,", "键盘按键,", "键盘特殊按键,",
            "显示桌面", "全选", "删除", "粘贴,", "延迟,", "启动程序,", "继续执行脚本,",
            "图片相同时,,,,,", "找图单击,0,0,0,0,", "找图右键单击,0,0,0,0,", "找图双击,0,0,0,0,",
            "组合键,", "颜色相同时,,,", "找色单击,0,0,0,0,", "找色右键单击,0,0,0,0,",
            "找色双击,0,0,0,0,", "找到图片时继续,0,0,0,0,,", "找到颜色时继续,,,,"));
}

}  // namespace
}  // namespace lingxi
