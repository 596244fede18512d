// The find-and-click steps: their checks and messages, the click at the
// centre of the best match, and the wait for a picture that is not there.
#include "fakes/bmp_file.h"
#include "runner_fixture.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using namespace messages;

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kFolder[] = "C:\\run\\pictures\\";

// A BMP of a `width`-pixel picture with one colour a row.
std::string RowsBmp(std::int32_t width, const std::vector<std::uint32_t>& rowColours) {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t colour : rowColours) {
        pixels.insert(pixels.end(), static_cast<std::size_t>(width), colour);
    }
    return fakes::BmpFile(width, static_cast<std::int32_t>(rowColours.size()), pixels);
}

class FindStepTest : public RunnerFixture {
protected:
    FindStepTest() {
        desktop.pixels = {40, 30, std::vector<std::uint32_t>(40 * 30, 0xFFFFFF)};
        AddFile("b.bmp", RowsBmp(4, {0x112233, 0x445566}));
        AddFile("bad.bmp", "not a picture");
    }
    void AddFile(const std::string& name, const std::string& bytes) {
        files.files[PathFromGbk(kFolder + name)] = bytes;
    }
    // Draws the picture of b.bmp with its top-left pixel at (x, y).
    void DrawPicture(int x, int y) {
        for (int column = 0; column < 4; ++column) {
            desktop.pixels.pixels[static_cast<std::size_t>(y * 40 + x + column)] = 0x112233;
            desktop.pixels.pixels[static_cast<std::size_t>((y + 1) * 40 + x + column)] = 0x445566;
        }
    }
    void Run(const std::string& line) {
        if (Running()) {
            runner.ToggleRun();
        }
        Show({"-1,100", line});
        runner.ToggleRun();
    }
};

struct FindErrorCase {
    std::string line;
    std::string message;
};

class FindErrorTest : public FindStepTest, public testing::WithParamInterface<FindErrorCase> {};

TEST_P(FindErrorTest, IsRefusedWithItsMessage) {
    Run(GetParam().line);
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message));
    EXPECT_FALSE(Running());
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindErrorTest,
    testing::Values(FindErrorCase{"找图单击,0,0,0,0", kCount},
                    FindErrorCase{"找图右键单击,0,0,0,0,b.bmp,1,2", kCount},
                    FindErrorCase{"找图单击,0,0,0,0,none.bmp", "对比图片不存在"},
                    FindErrorCase{"找图双击,0,0,0,0,bad.bmp", "图片格式不对,请用区域截图重新截取"},
                    FindErrorCase{"找图单击,0,0,0,0,b.bmp,256", kDefault},
                    FindErrorCase{"找图单击,0,0,0,0,b.bmp,-1", kDefault},
                    FindErrorCase{"找图单击,10,10,10,20,b.bmp", kDefault},
                    FindErrorCase{"找图单击,10,10,20,5,b.bmp", kDefault}));

struct FoundCase {
    std::string keyword;
    std::vector<std::string> clicks;
};

class FoundTest : public FindStepTest, public testing::WithParamInterface<FoundCase> {};

TEST_P(FoundTest, ClicksTheCentreOfThePicture) {
    DrawPicture(10, 20);
    Run(GetParam().keyword + ",0,0,0,0,b.bmp");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Calls("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels 0 0 40 30"));
    EXPECT_EQ(Calls("SetCursorPos").front(), "SetCursorPos 12 21");
    EXPECT_EQ(Calls("MouseEvent"), GetParam().clicks);
    EXPECT_EQ(Title(), "找到图片:12,21");
    EXPECT_THAT(Calls("OpenClipboard"), IsEmpty());  // the user's clipboard stays
    loop.RunFor(100);
    EXPECT_TRUE(Running());
    EXPECT_EQ(steps.selected, 1);  // the run went on
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, FoundTest,
    testing::Values(FoundCase{"找图单击", {"MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}},
                    FoundCase{"找图右键单击", {"MouseEvent 0x8 0 0", "MouseEvent 0x10 0 0"}},
                    FoundCase{"找图双击",
                              {"MouseEvent 0x6 12 21", "MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0",
                               "MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}}));

TEST_F(FindStepTest, ARectangleOfAScreenLeftOfThePrimaryOne) {
    desktop.virtualScreenOrigin = {-40, 0};  // a second monitor on the left
    DrawPicture(30, 5);
    Run("找图单击,-15,0,-5,10,b.bmp");
    EXPECT_THAT(Calls("CaptureScreenPixels"), ElementsAre("CaptureScreenPixels -15 0 10 10"));
    EXPECT_EQ(Title(), "找到图片:-8,6");
}

// A picture that another program holds for a moment is read once it is
// let go, not taken for a picture of the wrong format.
TEST_F(FindStepTest, APictureHeldForAMomentIsFound) {
    DrawPicture(10, 20);
    files.inUseUntil[PathFromGbk(std::string(kFolder) + "b.bmp")] = files.slept + 300;
    Run("找图单击,0,0,0,0,b.bmp");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Title(), "找到图片:12,21");
}

TEST_F(FindStepTest, ToleranceAllowsNearColours) {
    DrawPicture(0, 0);
    desktop.pixels.pixels[0] = 0x152233;  // red off by 4
    Run("找图单击,0,0,0,0,b.bmp,3");
    EXPECT_EQ(Title(), "未找到图片,继续查找...");
    Run("找图单击,0,0,0,0,b.bmp,4");
    EXPECT_EQ(Title(), "找到图片:2,1");
}

TEST_F(FindStepTest, WaitsForThePictureEveryOneAndAHalfSeconds) {
    Run("找图单击,0,0,0,0,b.bmp");
    EXPECT_EQ(Title(), "未找到图片,继续查找...");
    EXPECT_TRUE(Running());
    loop.RunFor(1499);
    EXPECT_THAT(Calls("CaptureScreenPixels").size(), 1u);
    loop.RunFor(1);
    EXPECT_THAT(Calls("CaptureScreenPixels").size(), 2u);
    DrawPicture(30, 10);
    loop.RunFor(1500);
    EXPECT_EQ(Title(), "找到图片:32,11");
    EXPECT_THAT(Calls("MouseEvent"), ElementsAre("MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"));
}

// Only the part of a rectangle that lies on a monitor is captured; a
// picture larger than that part is not looked for; a rectangle on no
// monitor is an error. The desktop is 40 x 30 with a monitor on its left.
struct AreaCase {
    std::string line;
    std::vector<std::string> captures;
    std::string title;
    std::vector<std::string> messages;
};

class AreaTest : public FindStepTest, public testing::WithParamInterface<AreaCase> {};

TEST_P(AreaTest, CapturesOnlyWhatLiesOnTheDesktop) {
    desktop.virtualScreenOrigin = {-10, 0};
    DrawPicture(10, 20);  // its centre is at 2,21 on the desktop
    Run(GetParam().line);
    EXPECT_EQ(Calls("CaptureScreenPixels"), GetParam().captures);
    EXPECT_EQ(Title(), GetParam().title);
    EXPECT_EQ(Messages(), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaTest,
    testing::Values(
        AreaCase{"找图单击,0,0,20000,20000,b.bmp",
                 {"CaptureScreenPixels 0 0 30 30"},
                 "找到图片:2,21",
                 {}},
        AreaCase{"找图单击,-100,-100,4,24,b.bmp",
                 {"CaptureScreenPixels -10 0 14 24"},
                 "找到图片:2,21",
                 {}},
        AreaCase{"找图单击,27,0,40,30,b.bmp", {}, "未找到图片,继续查找...", {}},  // 3 wide
        AreaCase{"找图单击,0,29,40,30,b.bmp", {}, "未找到图片,继续查找...", {}},  // 1 high
        AreaCase{
            "找图单击,30,0,50,30,b.bmp", {}, "脚本命令或脚本参数错误,请检查...", {kOffDesktop}},
        AreaCase{"找图单击,100010,100010,100020,100020,b.bmp",
                 {},
                 "脚本命令或脚本参数错误,请检查...",
                 {kOffDesktop}},
        AreaCase{
            "找图单击,-50,0,-10,30,b.bmp", {}, "脚本命令或脚本参数错误,请检查...", {kOffDesktop}},
        AreaCase{"图片相同时,100,100,110,110,b.bmp",
                 {},
                 "脚本命令或脚本参数错误,请检查...",
                 {kOffDesktop}}));

}  // namespace
}  // namespace lingxi
