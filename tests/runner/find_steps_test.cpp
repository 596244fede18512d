// The find-and-click steps: their checks and messages, the click at the
// centre of the best match, and the wait for a picture that is not there.
#include "capture/bmp_reader.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "runner_fixture.h"
#include "settings/whole_file.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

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
        files.files[PathOf(name)] = bytes;
    }
    static FilePath PathOf(const std::string& name) { return PathFromGbk(kFolder + name); }
    // The bytes read of the picture file so far.
    std::uint64_t ReadOf(const std::string& name) { return files.bytesRead[PathOf(name)]; }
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

// Pictures by a wildcard: in name order, the first found is clicked; the
// names match in either case; a name that fits nothing is a missing picture.
struct WildcardCase {
    std::string name;
    std::string title;
    std::vector<std::string> messages;
};

class WildcardTest : public FindStepTest, public testing::WithParamInterface<WildcardCase> {};

TEST_P(WildcardTest, LooksForEveryFittingPictureInNameOrder) {
    AddFile("c1.bmp", RowsBmp(4, {0x010101, 0x020202}));  // not on the screen
    AddFile("c2.bmp", RowsBmp(4, {0x112233, 0x445566}));  // at 10,20
    AddFile("c3.bmp", RowsBmp(2, {0x445566}));            // at 10,21, also
    AddFile("c4.txt", "not a picture");
    DrawPicture(10, 20);
    Run("找图单击,0,0,0,0," + GetParam().name);
    EXPECT_EQ(Title(), GetParam().title);
    EXPECT_EQ(Messages(), GetParam().messages);
    EXPECT_LE(Calls("CaptureScreenPixels").size(), 1u);  // one capture for all of them
}

INSTANTIATE_TEST_SUITE_P(
    Names, WildcardTest,
    testing::Values(
        WildcardCase{"c?.bmp", "找到图片:12,21", {}},
        WildcardCase{"C*", "找到图片:12,21", {}},  // the text file passed over
        WildcardCase{"c[3].bmp", "脚本命令或脚本参数错误,请检查...", {"对比图片不存在"}},
        WildcardCase{"c3*", "找到图片:11,21", {}},
        WildcardCase{"x*.bmp", "脚本命令或脚本参数错误,请检查...", {"对比图片不存在"}},
        WildcardCase{
            "c4*", "脚本命令或脚本参数错误,请检查...", {"图片格式不对,请用区域截图重新截取"}},
        WildcardCase{"*\\c2.bmp", "脚本命令或脚本参数错误,请检查...", {kPictureName}}));

// A picture is named by a name in the picture folder: a name that leads out
// of it is refused before any file is read, though the file it leads to is
// a picture drawn on the screen.
class PictureOutsideTest : public FindStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(PictureOutsideTest, IsRefusedAndNothingIsLookedAtOrClicked) {
    files.files[PathFromGbk("C:\\run\\b.bmp")] = RowsBmp(4, {0x112233, 0x445566});
    DrawPicture(10, 20);
    Store({{"next", {"1,100", "延迟,1"}}});  // the script a branch names
    Run(GetParam());
    EXPECT_THAT(Messages(), ElementsAre(kPictureName));
    EXPECT_EQ(Title(), "脚本命令或脚本参数错误,请检查...");
    EXPECT_FALSE(Running());
    EXPECT_THAT(Calls("CaptureScreenPixels"), IsEmpty());
    EXPECT_THAT(Calls("OpenClipboard"), IsEmpty());
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lines, PictureOutsideTest,
                         testing::Values("找图单击,0,0,0,0,..\\b.bmp", "找图双击,0,0,0,0,..\\*.bmp",
                                         "找图右键单击,0,0,0,0,C:\\run\\b.bmp",
                                         "图片相同时,0,0,0,0,..\\b.bmp",
                                         "图片相同时,0,0,0,0,..\\pictures\\b.bmp",
                                         "找到图片时继续,0,0,0,0,..\\b.bmp,1",
                                         "找到图片时继续,0,0,0,0,/b.bmp,1"));

// Nine cells of nine colours, three by three, `side` pixels each: a
// picture that a screen at another scale draws with larger or smaller
// cells, where it is not found at its own size.
std::vector<std::uint32_t> Cells(int side) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 3 * side; ++y) {
        for (int x = 0; x < 3 * side; ++x) {
            const auto cell = static_cast<std::uint32_t>((y / side) * 3 + x / side);
            pixels.push_back(0x1C0000 * cell + 0x00E020 * (8 - cell) + 0x000030);
        }
    }
    return pixels;
}

struct ScaleCase {
    const char* name;
    std::uint32_t pictureDpi;  // pixels per metre in the file, 0 for none
    int pictureSide;           // of a cell
    int monitorDpi;
    int screenSide;
    std::string title;
};

class OtherScaleTest : public FindStepTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(OtherScaleTest, ThePictureIsResizedByTheRatioOfTheDpis) {
    const ScaleCase& c = GetParam();
    AddFile("q.bmp", fakes::WithPixelsPerMetre(
                         fakes::BmpFile(3 * c.pictureSide, 3 * c.pictureSide, Cells(c.pictureSide)),
                         c.pictureDpi, c.pictureDpi));
    desktop.monitorDpi = c.monitorDpi;
    const std::vector<std::uint32_t> shown = Cells(c.screenSide);
    for (int y = 0; y < 3 * c.screenSide; ++y) {
        for (int x = 0; x < 3 * c.screenSide; ++x) {
            desktop.pixels.pixels[static_cast<std::size_t>((5 + y) * 40 + 7 + x)] =
                shown[static_cast<std::size_t>(y * 3 * c.screenSide + x)];
        }
    }
    Run("找图单击,0,0,0,0,q.bmp");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Title(), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherScaleTest,
    testing::Values(ScaleCase{"up_by_half", 3780, 4, 144, 6, "找到图片:16,14"},
                    ScaleCase{"none_counts_as_96", 0, 4, 144, 6, "找到图片:16,14"},
                    ScaleCase{"down_by_a_third", 5669, 6, 96, 4, "找到图片:13,11"},
                    ScaleCase{"same_dpi_only_own_size", 3780, 4, 96, 6, "未找到图片,继续查找..."},
                    ScaleCase{"own_size_first", 3780, 6, 144, 6, "找到图片:16,14"},
                    ScaleCase{"at_neither_scale", 3780, 4, 144, 3, "未找到图片,继续查找..."},
                    ScaleCase{"down_from_300_dpi", 11811, 25, 96, 8, "找到图片:19,17"}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A 75 x 75 picture, black with a white stroke across most of it, which
// becomes 24 x 24 at 96 DPI: there it is nearly black.
std::string DarkStrokeBmp(std::uint32_t pixelsPerMetre) {
    std::vector<std::uint32_t> pixels(75 * 75, 0x000000);
    for (int x = 10; x < 65; ++x) {
        pixels[static_cast<std::size_t>(37 * 75 + x)] = 0xFFFFFF;
    }
    return fakes::WithPixelsPerMetre(fakes::BmpFile(75, 75, pixels), pixelsPerMetre,
                                     pixelsPerMetre);
}

// A 12 x 12 32-bit picture of `opaque` black pixels in a row, the rest
// transparent.
std::string FewOpaqueBmp(int opaque, std::uint32_t pixelsPerMetre) {
    std::vector<std::uint32_t> pixels(12 * 12, 0x00FFFFFF);
    for (int i = 0; i < opaque; ++i) {
        pixels[static_cast<std::size_t>(5 * 12 + 5 + i)] = 0xFF000000;
    }
    return fakes::WithPixelsPerMetre(fakes::BmpFile(12, 12, pixels, 32), pixelsPerMetre,
                                     pixelsPerMetre);
}

struct TellsNothingApartCase {
    const char* name;
    std::string file;
    std::uint32_t screen;  // the colour of the whole screen
};

class TellsNothingApartTest : public FindStepTest,
                              public testing::WithParamInterface<TellsNothingApartCase> {};

// A picture that, at the screen's DPI, a plain area would match as well as
// its own place, or that keeps too few pixels there, is never clicked on a
// screen that does not show it at its own size.
TEST_P(TellsNothingApartTest, IsNotFoundAtTheScreensDpi) {
    const TellsNothingApartCase& c = GetParam();
    AddFile("p.bmp", c.file);
    desktop.monitorDpi = 96;
    std::fill(desktop.pixels.pixels.begin(), desktop.pixels.pixels.end(), c.screen);
    Run("找图单击,0,0,0,0,p.bmp");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Title(), "未找到图片,继续查找...");
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TellsNothingApartTest,
    testing::Values(TellsNothingApartCase{"300_dpi_over_black", DarkStrokeBmp(11811), 0x000000},
                    TellsNothingApartCase{"one_opaque_at_144", FewOpaqueBmp(1, 5669), 0xFFFFFF},
                    TellsNothingApartCase{"two_opaque_at_192", FewOpaqueBmp(2, 7559), 0xFFFFFF},
                    TellsNothingApartCase{"three_opaque_at_240", FewOpaqueBmp(3, 9449), 0xFFFFFF},
                    TellsNothingApartCase{"three_opaque_at_144", FewOpaqueBmp(3, 5669), 0x080808},
                    TellsNothingApartCase{"one_opaque_at_240", FewOpaqueBmp(1, 9449), 0x808080}),
    [](const testing::TestParamInfo<TellsNothingApartCase>& info) {
        return std::string(info.param.name);
    });

// A picture file that another program holds is tried again as the
// settings file is: read once it is let go, or, held for good, refused with
// a message that names it. The find steps and 图片相同时 alike.
struct HeldCase {
    std::string line;
    int heldMs;
    std::string title;  // how it starts
    std::vector<std::string> messages;
};

class HeldPictureTest : public FindStepTest, public testing::WithParamInterface<HeldCase> {};

constexpr char kBInUse[] =
    "图片<b.bmp>正被其他程序占用,等了5秒仍读不出来,请关闭占用它的程序后再运行";

TEST_P(HeldPictureTest, IsReadOnceLetGoOrNamedWhenHeldForGood) {
    DrawPicture(10, 20);
    const int before = files.slept;
    const int held = GetParam().heldMs;
    files.inUseUntil[PathOf("b.bmp")] = held == fakes::MemoryFiles::kForever ? held : before + held;
    Run(GetParam().line);
    EXPECT_THAT(Title(), testing::StartsWith(GetParam().title));
    EXPECT_EQ(Messages(), GetParam().messages);
    EXPECT_LE(files.slept - before, kHeldFileWaitMs);  // as the settings file waits
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldPictureTest,
                         testing::Values(HeldCase{"图片相同时,0,0,10,10,b.bmp", 2500, "图片:", {}},
                                         HeldCase{"图片相同时,0,0,10,10,b.bmp",
                                                  fakes::MemoryFiles::kForever,
                                                  "脚本命令或脚本参数错误,请检查...",
                                                  {kBInUse}},
                                         HeldCase{
                                             "找图单击,0,0,0,0,b.bmp", 2500, "找到图片:12,21", {}},
                                         HeldCase{"找图单击,0,0,0,0,b.bmp",
                                                  fakes::MemoryFiles::kForever,
                                                  "脚本命令或脚本参数错误,请检查...",
                                                  {kBInUse}},
                                         HeldCase{"找图单击,0,0,0,0,b*.bmp",
                                                  fakes::MemoryFiles::kForever,
                                                  "脚本命令或脚本参数错误,请检查...",
                                                  {kBInUse}}));

// A file is judged by its header before it is read: one that is no
// picture costs one short read however large it is, and of a picture only
// the bytes up to its last row are read.
TEST_F(FindStepTest, ALargeFileCostsWhatItsHeaderPromises) {
    constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;
    AddFile("z1.bmp", "MZ, a program: no picture, and a gigabyte long");
    files.sizes[PathOf("z1.bmp")] = kGigabyte;
    const std::string picture = RowsBmp(4, {0x112233, 0x445566});
    AddFile("z2.bmp", picture);  // and a gigabyte of something else after its rows
    files.sizes[PathOf("z2.bmp")] = kGigabyte;
    DrawPicture(10, 20);
    Run("找图单击,0,0,0,0,z*.bmp");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Title(), "找到图片:12,21");
    EXPECT_LE(ReadOf("z1.bmp"), kBmpHeaderBytes);
    EXPECT_LE(ReadOf("z2.bmp"), kBmpHeaderBytes + picture.size());
}

// A picture larger than the virtual screen (here 40 x 30) at its own size
// and at the screen's DPI can never be found: it is refused, by its header
// alone, with a message that names it. 图片相同时 compares bytes: a file
// larger than any BMP of the screen is refused unread.
struct TooLargeCase {
    std::string line;
    std::string file;
    std::string bytes;
    std::uint64_t size;  // 0: the bytes'
    std::string title;
    std::vector<std::string> messages;
};

class TooLargeTest : public FindStepTest, public testing::WithParamInterface<TooLargeCase> {};

TEST_P(TooLargeTest, IsRefusedUnread) {
    const TooLargeCase& c = GetParam();
    AddFile(c.file, c.bytes);
    if (c.size != 0) {
        files.sizes[PathOf(c.file)] = c.size;
    }
    Run(c.line);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Messages(), c.messages);
    if (!c.messages.empty()) {
        EXPECT_LE(ReadOf(c.file), kBmpHeaderBytes);
    }
}

// White, as the screen is.
std::string Plain(std::int32_t width, std::int32_t height) {
    return fakes::BmpFile(
        width, height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFFFFFF));
}

std::string TooLargeMessage(const std::string& name) {
    return "图片<" + name + ">比整个屏幕还大,不可能找到,请用区域截图重新截取";
}

constexpr char kErrorTitle[] = "脚本命令或脚本参数错误,请检查...";

INSTANTIATE_TEST_SUITE_P(
    Cases, TooLargeTest,
    testing::Values(
        TooLargeCase{"找图单击,0,0,0,0,wide.bmp",
                     "wide.bmp",
                     Plain(41, 1),
                     0,
                     kErrorTitle,
                     {TooLargeMessage("wide.bmp")}},
        TooLargeCase{"找图单击,0,0,0,0,tall.bmp",
                     "tall.bmp",
                     Plain(1, 31),
                     0,
                     kErrorTitle,
                     {TooLargeMessage("tall.bmp")}},
        TooLargeCase{"找图单击,0,0,0,0,*.bmp",
                     "tall.bmp",
                     Plain(1, 31),
                     0,
                     kErrorTitle,
                     {TooLargeMessage("tall.bmp")}},
        // Taken at 192 DPI: at the screen's 96 it is 30 x 20, which fits, so
        // it is looked for, not refused (being plain, it tells no place
        // apart there and is not found).
        TooLargeCase{"找图单击,0,0,0,0,sharp.bmp",
                     "sharp.bmp",
                     fakes::WithPixelsPerMetre(Plain(60, 40), 7559, 7559),
                     0,
                     "未找到图片,继续查找...",
                     {}},
        TooLargeCase{
            "找图单击,0,0,0,0,full.bmp", "full.bmp", Plain(40, 30), 0, "找到图片:20,15", {}},
        TooLargeCase{"图片相同时,0,0,10,10,huge.bmp",
                     "huge.bmp",
                     Plain(4, 4),
                     std::uint64_t{1} << 30,
                     kErrorTitle,
                     {TooLargeMessage("huge.bmp")}}));

// What a look read is kept while its file is unchanged: the looks that
// follow, and other steps, read it no more; a file written since is read
// again.
struct KeptCase {
    std::string line;
    std::string look;              // the desktop call of each look
    std::string titleOnceChanged;  // how it starts
};

class KeptPictureTest : public FindStepTest, public testing::WithParamInterface<KeptCase> {};

TEST_P(KeptPictureTest, AnUnchangedFileIsNotReadAgain) {
    Run(GetParam().line);
    const std::uint64_t read = ReadOf("b.bmp");
    EXPECT_GT(read, 0u);
    loop.RunFor(3000);
    EXPECT_GE(Calls(GetParam().look).size(), 2u);  // it looked again
    EXPECT_EQ(ReadOf("b.bmp"), read);

    // The same size, written anew: white rows, as the screen is.
    files.WriteFile(PathOf("b.bmp"), RowsBmp(4, {0xFFFFFF, 0xFFFFFF}));
    loop.RunFor(2000);
    EXPECT_GT(ReadOf("b.bmp"), read);
    EXPECT_THAT(Title(), testing::StartsWith(GetParam().titleOnceChanged));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KeptPictureTest,
    testing::Values(KeptCase{"找图单击,0,0,0,0,b.bmp", "CaptureScreenPixels", "找到图片:2,1"},
                    KeptCase{"找图单击,0,0,0,0,b*", "CaptureScreenPixels", "找到图片:2,1"},
                    KeptCase{"图片相同时,0,0,10,10,b.bmp", "CopyScreenToClipboard", "图片:"}));

TEST_F(FindStepTest, AnotherStepTakesThePictureAnEarlierOneRead) {
    DrawPicture(10, 20);
    Show({"-1,100", "找图单击,0,0,0,0,b.bmp", "找图双击,0,0,0,0,b.bmp"});
    runner.ToggleRun();
    const std::uint64_t read = ReadOf("b.bmp");
    loop.RunFor(100);
    EXPECT_EQ(Calls("CaptureScreenPixels").size(), 2u);  // both steps looked
    EXPECT_EQ(ReadOf("b.bmp"), read);
}

// A 32-bit picture whose corners are transparent is found on a background
// other than the one it was cut from.
TEST_F(FindStepTest, TransparentPixelsMatchAnyColour) {
    std::vector<std::uint32_t> pixels(4 * 4, 0xFF000000 | 0x123456);
    for (std::size_t corner : {0u, 3u, 12u, 15u}) {
        pixels[corner] = 0x00C0C0C0;  // alpha 0
    }
    AddFile("round.bmp", fakes::BmpFile(4, 4, pixels, 32));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
            desktop.pixels.pixels[static_cast<std::size_t>((8 + y) * 40 + 20 + x)] =
                corner ? 0x0000FF : 0x123456;
        }
    }
    Run("找图单击,0,0,0,0,round.bmp");
    EXPECT_EQ(Title(), "找到图片:22,10");
}

}  // namespace
}  // namespace lingxi
