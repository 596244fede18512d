// The colour steps and the branches on a recording desktop of 40 x 30
// pixels: waiting for a pixel's colour, finding the first pixel of a colour
// to click it, and continuing with another script when a picture or a
// colour is there.
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "runner_fixture.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using messages::kOffDesktop;

using testing::ElementsAre;
using testing::IsEmpty;

// Pictures are stored under this folder, and a script's bare name such as b.bmp is looked up in
// it.
constexpr char kFolder[] = "C:\\run\\pictures\\";
// The message a branch gets when its script position names no stored script: with the two scripts
// stored here, 3 and 0 are both refused while 2 runs second.
const char kPosition[] =
    "脚本参数错误,在选择脚本栏第一条空白为0,下一条为1,请输入正确的脚本位置号码";

// Each case runs on a white 40 x 30 desktop with two stored scripts to branch to and the picture
// b.bmp in the picture folder; a case paints what it needs before calling Run.
class ColourStepTest : public RunnerFixture {
public:
    ColourStepTest() {
        desktop.pixels = {40, 30, std::vector<std::uint32_t>(40 * 30, 0xFFFFFF)};
        // Both scripts run once at a 100 ms pace and only move the mouse, to (1,1) and (2,2), so a
        // branch into the second shows as SetCursorPos 2 2.
        Store({{"first", {"1,100", "鼠标移到,1,1"}}, {"second", {"1,100", "鼠标移到,2,2"}}});
        // A 2 x 2 picture of two colours a row.
        std::string bmp = fakes::BmpFile(2, 2, {0x112233, 0x112233, 0x445566, 0x445566});
        files.files[PathFromGbk(std::string(kFolder) + "b.bmp")] = bmp;
    }
    // The branch cases paint through these.
    // Paints the pixel at (x, y) of the desktop, counted from its top left.
    void Paint(int x, int y, std::uint32_t colour) {
        // The buffer is row-major with 40 pixels a row, so (5,6) is index 6 * 40 + 5 = 245; x must
        // stay in 0..39 and y in 0..29.
        desktop.pixels.pixels[static_cast<std::size_t>(y * 40 + x)] = colour;
    }
    void DrawPicture(int x, int y) {
        Paint(x, y, 0x112233);
        Paint(x + 1, y, 0x112233);
        Paint(x, y + 1, 0x445566);
        Paint(x + 1, y + 1, 0x445566);
    }

protected:
    // The header goes first; its 1000 is the pace the tests see between steps, and the branch
    // cases' first title shows the run as endless, so a line met at 400 ms is followed at 1400 ms.
    void Run(std::vector<std::string> lines) {
        lines.insert(lines.begin(), "-1,1000");
        Show(lines);
        runner.ToggleRun();
    }
};

TEST_F(ColourStepTest, TheConditionWaitsForTheColourCheckingEveryTenthOfASecond) {
    Run({"颜色相同时,5,6,FF0000", "鼠标移到,9,9"});
    EXPECT_EQ(Title(), "颜色:FFFFFF不同,,继续检测...");
    EXPECT_THAT(Timed("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels 5 6 1 1 @0"));
    // The pixel is sampled at 0, 100, 200 and 300 ms, four single-pixel captures; painted after
    // that, it is seen on the sample at 400.
    loop.RunFor(300);
    EXPECT_EQ(Timed("CaptureScreenPixels").size(), 4u);
    Paint(5, 6, 0xFF0000);
    loop.RunFor(100);
    EXPECT_EQ(Title(), "颜色:FF0000相同 ,执行下一条脚本");
    EXPECT_EQ(Timed("CaptureScreenPixels").back(), "CaptureScreenPixels 5 6 1 1 @400");
    // The next step follows at the header's pace, and the clipboard is never
    // touched.
    loop.RunFor(1000);
    EXPECT_THAT(Timed("SetCursorPos"), ElementsAre("SetCursorPos 9 9 @1400"));
    EXPECT_THAT(Calls("OpenClipboard"), IsEmpty());
    EXPECT_THAT(Messages(), IsEmpty());
}

struct ToleranceCase {
    std::string line;
    std::string title;
};

class ColourToleranceStepTest : public ColourStepTest,
                                public testing::WithParamInterface<ToleranceCase> {};

// 0xF5100A differs from FF0000 by 10, 16 and 10 in red, green and blue; the largest, 16, decides,
// so tolerances 9 and 15 fail and 16 passes, for both steps, with the colour read in either case.
TEST_P(ColourToleranceStepTest, EachChannelMayDifferByTheTolerance) {
    Paint(0, 0, 0xF5100A);
    Run({GetParam().line});
    EXPECT_EQ(Title(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourToleranceStepTest,
    testing::Values(ToleranceCase{"颜色相同时,0,0,FF0000,9", "颜色:F5100A不同,,继续检测..."},
                    ToleranceCase{"颜色相同时,0,0,FF0000,16", "颜色:F5100A相同 ,执行下一条脚本"},
                    ToleranceCase{"找色单击,0,0,0,0,FF0000,15", "未找到颜色,继续查找..."},
                    ToleranceCase{"找色单击,0,0,0,0,ff0000,16", "找到颜色:0,0"}));

struct ColourErrorCase {
    std::string line;
    std::string message;
};

class ColourErrorTest : public ColourStepTest,
                        public testing::WithParamInterface<ColourErrorCase> {};

TEST_P(ColourErrorTest, StopsTheRunWithTheMessage) {
    Run({GetParam().line});
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message));
    EXPECT_EQ(Title(), "脚本命令或脚本参数错误,请检查...");
    EXPECT_FALSE(Running());
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
}

// Right and bottom bounds are exclusive, so x 40 and y 30 lie off a 40 x 30 desktop; colours need
// six hex digits, tolerance runs 0..255, and with two scripts stored positions 3 and 0 name none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourErrorTest,
    testing::Values(
        ColourErrorCase{"颜色相同时,40,0,FF0000", kOffDesktop},  // one past the right edge
        ColourErrorCase{"颜色相同时,0,-1,FF0000", kOffDesktop},
        ColourErrorCase{"找到颜色时继续,0,30,FF0000,1", kOffDesktop},
        ColourErrorCase{"找色单击,40,0,50,10,FF0000", kOffDesktop},
        ColourErrorCase{"找色双击,-10,-10,0,0,FF0000", kOffDesktop},  // touches no pixel
        ColourErrorCase{"颜色相同时,1,1,FF00",
                        "颜色参数错误,颜色要写成6位十六进制数RRGGBB,如:"
                        "FF0000为红色"},
        ColourErrorCase{"找色单击,0,0,0,0,FF0000,256", "容差参数错误,容差必须是0到255之间的数"},
        ColourErrorCase{"找到颜色时继续,1,1,FF0000,3", kPosition},
        ColourErrorCase{"找到图片时继续,0,0,0,0,b.bmp,0", kPosition},
        ColourErrorCase{"找到图片时继续,0,0,0,0,none.bmp,1", "对比图片不存在"}));

struct FoundCase {
    std::string keyword;
    std::vector<std::string> clicks;
};

class ColourFoundTest : public ColourStepTest, public testing::WithParamInterface<FoundCase> {};

// Green at (30,12), (8,13) and (2,25): the rectangle 5,10 to 35,28 is captured as 30 x 18 and
// leaves out (2,25), and row 12 is scanned before row 13, so (30,12) wins though (8,13) lies
// further left.
TEST_P(ColourFoundTest, ClicksTheFirstPixelOfTheColourTopToBottomLeftToRight) {
    Paint(30, 12, 0x00FF00);
    Paint(8, 13, 0x00FF00);
    Paint(2, 25, 0x00FF00);
    Run({GetParam().keyword + ",5,10,35,28,00FF00"});
    EXPECT_THAT(Calls("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels 5 10 30 18"));
    EXPECT_EQ(Calls("SetCursorPos").front(), "SetCursorPos 30 12");
    EXPECT_EQ(Calls("MouseEvent"), GetParam().clicks);
    EXPECT_EQ(Title(), "找到颜色:30,12");
    EXPECT_THAT(Calls("OpenClipboard"), IsEmpty());
    loop.RunFor(1000);
    EXPECT_TRUE(Running());
    EXPECT_EQ(steps.selected, 1);  // the run went on
}

// Left clicks come as 0x2 then 0x4 and right ones as 0x8 then 0x10; the double click opens with
// one 0x6 event carrying the found point, then two left pairs.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ColourFoundTest,
    testing::Values(FoundCase{"找色单击", {"MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}},
                    FoundCase{"找色右键单击", {"MouseEvent 0x8 0 0", "MouseEvent 0x10 0 0"}},
                    FoundCase{"找色双击",
                              {"MouseEvent 0x6 30 12", "MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0",
                               "MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}}));

// A rectangle of 0,0,0,0 takes the whole desktop; a miss looks again after 1500 ms, so the corner
// painted at 1499 ms is found by the capture at 1500.
TEST_F(ColourStepTest, FindingWaitsAndLooksAgainEveryOneAndAHalfSeconds) {
    Run({"找色单击,0,0,0,0,0000FF"});
    EXPECT_EQ(Title(), "未找到颜色,继续查找...");
    EXPECT_THAT(Calls("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels 0 0 40 30"));
    loop.RunFor(1499);
    EXPECT_EQ(Calls("CaptureScreenPixels").size(), 1u);
    Paint(39, 29, 0x0000FF);
    loop.RunFor(1);
    EXPECT_EQ(Title(), "找到颜色:39,29");
    EXPECT_THAT(Calls("MouseEvent"), ElementsAre("MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"));
}

TEST_F(ColourStepTest, MonitorsLeftOfThePrimaryOneHaveNegativeCoordinates) {
    desktop.virtualScreenOrigin = {-20, 0};  // 20 pixels of a second monitor on the left
    Paint(3, 4, 0x0000FF);                   // the desktop's pixel (-17, 4)
    Run({"找色单击,-30,0,0,10,0000FF"});     // reaches past the desktop: searched where it lies
    // The search from -30 is cut at the desktop's left edge, -20, leaving 20 x 10 to capture.
    EXPECT_THAT(Calls("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels -20 0 20 10"));
    EXPECT_EQ(Title(), "找到颜色:-17,4");
    // Run toggles once, so the run still going after the find is toggled off first; otherwise
    // Run's toggle would stop it rather than start the new line.
    runner.ToggleRun();
    Run({"颜色相同时,-17,4,0000FF"});
    EXPECT_EQ(Title(), "颜色:0000FF相同 ,执行下一条脚本");
    runner.ToggleRun();
    Run({"找色单击,0,0,0,0,0000FF"});  // the whole desktop
    EXPECT_EQ(Calls("CaptureScreenPixels").back(), "CaptureScreenPixels -20 0 40 30");
    EXPECT_THAT(Messages(), IsEmpty());
}

struct BranchCase {
    std::string line;
    std::function<void(ColourStepTest&)> paint;
    bool continues;
    std::string titleWhenNot;
};

class BranchTest : public ColourStepTest, public testing::WithParamInterface<BranchCase> {};

// Each case paints first, then runs the branch line followed by a move to (7,7), which shows only
// when the branch is not taken.
TEST_P(BranchTest, ContinuesWithTheScriptWhenThereElseWithTheNextLine) {
    GetParam().paint(*this);
    Run({GetParam().line, "鼠标移到,7,7"});
    if (GetParam().continues) {
        // As 继续执行脚本,2 does: the title names the script, which starts
        // with its own header and runs its first step at the next tick.
        EXPECT_THAT(Titles(), ElementsAre("无限循环中...", "继续执行脚本:second", "剩余次数:1"));
        EXPECT_EQ(names.selected, 2);
        loop.RunFor(100);
        EXPECT_THAT(Timed("SetCursorPos"), ElementsAre("SetCursorPos 2 2 @100"));
    } else {
        EXPECT_EQ(Title(), GetParam().titleWhenNot);
        loop.RunFor(1000);
        EXPECT_THAT(Timed("SetCursorPos"), ElementsAre("SetCursorPos 7 7 @1000"));
    }
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Calls("OpenClipboard"), IsEmpty());
}

// The picture at (3,3) lies outside the rectangle 10,10 to 20,20; 0xF70808 is 8 off FF0000 in each
// channel, within a tolerance of 8; unpainted, the pixel reads FFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, BranchTest,
    testing::Values(BranchCase{"找到图片时继续,0,0,0,0,b.bmp,2",
                               [](ColourStepTest& t) { t.DrawPicture(3, 3); }, true, ""},
                    BranchCase{"找到图片时继续,0,0,0,0,b.bmp,2", [](ColourStepTest&) {}, false,
                               "未找到图片,执行下一条脚本"},
                    BranchCase{"找到图片时继续,10,10,20,20,b.bmp,2",
                               [](ColourStepTest& t) { t.DrawPicture(3, 3); }, false,
                               "未找到图片,执行下一条脚本"},  // there, but outside the area
                    BranchCase{"找到颜色时继续,4,5,FF0000,2",
                               [](ColourStepTest& t) { t.Paint(4, 5, 0xFF0000); }, true, ""},
                    BranchCase{"找到颜色时继续,4,5,FF0000,2,8",
                               [](ColourStepTest& t) { t.Paint(4, 5, 0xF70808); }, true, ""},
                    BranchCase{"找到颜色时继续,4,5,FF0000,2", [](ColourStepTest&) {}, false,
                               "颜色:FFFFFF不同,执行下一条脚本"}));

}  // namespace
}  // namespace lingxi
