// The region screenshot: the rectangle of the four boxes saved under a name
// the user confirms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/region_screenshot.h"
#include "base/codepage.h"
#include "capture/bmp_reader.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "fakes/fake_controls.h"
#include "fakes/faulty_files.h"
#include "fakes/memory_files.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/utf8_texts.h"
#include "grabber_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

class RegionScreenshotTest : public GrabberTest {
protected:
    // The boxes are filled in order: start x, start y, end x, end y.
    void Type(const char* x1, const char* y1, const char* x2, const char* y2) {
        box1.text = x1;
        box2.text = y1;
        box3.text = x2;
        box4.text = y2;
    }
    std::vector<std::string> Shown() { return Utf8Texts(dialogs.Texts()); }
    // The screenshot is given only C:\run and must add the 截图 folder itself.
    FilePath Folder() { return u"C:\\run\\截图"; }

    fakes::FakeEditBox box1, box2, box3, box4;
    fakes::FakeWindow window;
    fakes::ScriptedDialogs dialogs;
    fakes::MemoryFiles files;
    CaptureTexts texts = CaptureTexts::Load();
    RegionScreenshot screenshot{
        {box1, box2, box3, box4}, window, dialogs, grabber, files, u"C:\\run", texts};
};

TEST_F(RegionScreenshotTest, SavesTheCaptureUnderTheProposedName) {
    // The end point is 30,25 and the start point is 10,20. That gives a width of 30 - 10 = 20 and
    // a height of 25 - 20 = 5, so the expected picture is the 20 x 5 crop at (10, 20). The
    // proposed name joins the four texts with dashes and .bmp.
    Type("10", "20", "30", "25");
    dialogs.textAnswers = {"10-20-30-25.bmp"};
    screenshot.OnClick();
    FilePath path = Folder() + u"\\10-20-30-25.bmp";
    ASSERT_EQ(files.files.count(path), 1u);
    EXPECT_EQ(files.files[path], CropImage(FullScreenImage(desktop.screen), 10, 20, 20, 5));
    EXPECT_TRUE(files.folders.count(Folder()));
    EXPECT_EQ(dialogs.shown[0].initial, "10-20-30-25.bmp");
    EXPECT_EQ(dialogs.shown[0].owner, MessageOwner::MainWindow);
    EXPECT_EQ(GbkToUtf8(window.title), "保存成功:" + GbkToUtf8(PathForDisplay(path)));
    EXPECT_THAT(Shown(), ElementsAre("图片保存在程序运行目录的<截图>文件夹下,请输入保存的图片名:",
                                     "保存成功,图片路径为:" + GbkToUtf8(PathForDisplay(path))));
    // The capture happened before the question.
    EXPECT_EQ(desktop.calls.back(), "GetSystemMetrics 77");
}

// On a monitor at another scale the picture says its DPI, so that the
// find steps can resize it; at 96 DPI the header is left as the capture's.
TEST_F(RegionScreenshotTest, APictureTakenAtAnotherScaleSaysItsDpi) {
    // A bitmap header stores pixels per metre, which is dpi / 0.0254 truncated. 144 gives 5669.29,
    // so 5669, and 120 gives 4724.4, so 4724. The same name is answered each round, so the second
    // click replaces p.bmp.
    for (const auto& [dpi, perMetre] : {std::pair{144, 5669u}, std::pair{120, 4724u}}) {
        desktop.monitorDpi = dpi;
        Type("10", "20", "30", "25");
        dialogs.textAnswers = {"p.bmp"};
        screenshot.OnClick();
        const std::string& saved = files.files[Folder() + u"\\p.bmp"];
        const std::string expected = fakes::WithPixelsPerMetre(
            CropImage(FullScreenImage(desktop.screen), 10, 20, 20, 5), perMetre, perMetre);
        EXPECT_EQ(saved, expected) << dpi;
        EXPECT_EQ(BmpDpi(saved), dpi);
    }
}

// Four zeros mean the whole screen. The saved bytes equal the full capture whatever extension the
// name has.
TEST_F(RegionScreenshotTest, AllZeroSavesTheWholeScreen) {
    Type("0", "0", "0", "0");
    dialogs.textAnswers = {"0-0-0-0.png"};
    screenshot.OnClick();
    EXPECT_EQ(files.files[Folder() + u"\\0-0-0-0.png"], FullScreenImage(desktop.screen));
}

// The run folder holds Hangul and an emoji, which GBK cannot spell. The write must still land in
// that exact UTF-16 folder, so only the title's prefix is checked. "保存成功:" is 4 three-byte
// characters plus ':', which is 13 UTF-8 bytes.
TEST_F(RegionScreenshotTest, AFolderNameOutsideGbkIsKeptForTheWrite) {
    const FilePath runDirectory = u"D:\\스크립트 \U0001F642";
    RegionScreenshot inFolder{
        {box1, box2, box3, box4}, window, dialogs, grabber, files, runDirectory, texts};
    Type("1", "1", "5", "5");
    dialogs.textAnswers = {"x.png"};
    inFolder.OnClick();
    EXPECT_EQ(files.folders.count(runDirectory + u"\\截图"), 1u);
    EXPECT_EQ(files.files.count(runDirectory + u"\\截图\\x.png"), 1u);
    EXPECT_EQ(GbkToUtf8(window.title).substr(0, 13), "保存成功:");
}

struct RefusalCase {
    const char* x1;
    const char* y1;
    const char* x2;
    const char* y2;
};

class RegionRefusalTest : public RegionScreenshotTest,
                          public testing::WithParamInterface<RefusalCase> {};

TEST_P(RegionRefusalTest, ShowsTheCoordinatesMessageAndWritesNothing) {
    Type(GetParam().x1, GetParam().y1, GetParam().x2, GetParam().y2);
    screenshot.OnClick();
    EXPECT_THAT(Shown(), ElementsAre("请输入正确坐标,起始点XY坐标,结束点XY坐标"));
    EXPECT_EQ(dialogs.shown[0].owner, MessageOwner::MainWindow);
    EXPECT_TRUE(files.files.empty());
}

// Refused cases are an empty box, equal x values, an end above the start, a negative start, and
// two rectangles that begin at x 64 or y 48, past the screen's right and bottom edges.
INSTANTIATE_TEST_SUITE_P(Cases, RegionRefusalTest,
                         testing::Values(RefusalCase{"", "0", "10", "10"},
                                         RefusalCase{"0", "0", "10", ""},
                                         RefusalCase{"10", "10", "10", "20"},  // no width
                                         RefusalCase{"10", "20", "30", "5"},   // end above start
                                         RefusalCase{"-5", "0", "10", "10"},
                                         RefusalCase{"64", "0", "70", "10"},  // nothing there
                                         RefusalCase{"0", "48", "10", "60"}));

// Two monitors: a 1920-pixel one left of the primary one, whose 64 x 48
// pixels start at (0, 0); the desktop runs from (-1920, 0) to (64, 48).
class TwoMonitorSaveTest : public RegionScreenshotTest {
protected:
    // The screen is 1920 + 64 = 1984 pixels wide, and the origin at -1920 maps desktop x to
    // picture column x + 1920.
    TwoMonitorSaveTest() {
        desktop.screen = Screen(1984, 48);
        desktop.virtualScreenOrigin = {-1920, 0};
    }
};

struct SavedCase {
    RefusalCase corners;
    std::int32_t left;  // in the screenshot
    std::int32_t top;
};

class TwoMonitorScreenshotTest : public TwoMonitorSaveTest,
                                 public testing::WithParamInterface<RefusalCase> {};

TEST_F(TwoMonitorSaveTest, SavesAnyRectangleInsideTheDesktop) {
    // For the case across both monitors, left is -10 + 1920 = 1910 and top is 5, with width 10 -
    // (-10) = 20 and height 20 - 5 = 15.
    const SavedCase cases[] = {
        {{"-1920", "0", "-1900", "10"}, 0, 0},  // the left monitor's corner
        {{"-10", "5", "10", "20"}, 1910, 5},    // across both monitors
        {{"-1920", "0", "64", "48"}, 0, 0},     // the whole desktop
        {{"44", "40", "64", "48"}, 1964, 40},   // the primary one's last pixels
    };
    for (const SavedCase& saved : cases) {
        const RefusalCase& c = saved.corners;
        Type(c.x1, c.y1, c.x2, c.y2);
        dialogs.textAnswers = {"x.png"};
        // Clearing the files makes each case's x.png a fresh save, not the previous case's.
        files.files.clear();
        screenshot.OnClick();
        std::int32_t width = ToInteger(c.x2) - ToInteger(c.x1);
        std::int32_t height = ToInteger(c.y2) - ToInteger(c.y1);
        EXPECT_EQ(files.files[Folder() + u"\\x.png"],
                  CropImage(FullScreenImage(desktop.screen), saved.left, saved.top, width, height))
            << c.x1 << "," << c.y1;
    }
    // The proposed name joins the coordinates with dashes, so a negative value yields a double
    // dash.
    EXPECT_EQ(dialogs.shown[0].initial, "-1920-0--1900-10.bmp");
}

TEST_P(TwoMonitorScreenshotTest, RefusesARectangleThatLeavesTheDesktop) {
    Type(GetParam().x1, GetParam().y1, GetParam().x2, GetParam().y2);
    screenshot.OnClick();
    EXPECT_THAT(Shown(), ElementsAre("请输入正确坐标,起始点XY坐标,结束点XY坐标"));
    EXPECT_TRUE(files.files.empty());
}

// Each refused case lies one pixel past an edge of the desktop: -1921, -1, 65 and 49. The last one
// has no width.
INSTANTIATE_TEST_SUITE_P(Cases, TwoMonitorScreenshotTest,
                         testing::Values(RefusalCase{"-1921", "0", "-1900", "10"},  // left
                                         RefusalCase{"-10", "-1", "10", "10"},      // above
                                         RefusalCase{"50", "0", "65", "10"},        // right
                                         RefusalCase{"0", "40", "10", "49"},        // below
                                         RefusalCase{"-5", "5", "-5", "10"}));      // no width

TEST_F(RegionScreenshotTest, DeviceNamesAreRefusedWithTheirMessage) {
    Type("1", "1", "5", "5");
    // Each click consumes one answer. Device names are refused even with an extension and in lower
    // case.
    dialogs.textAnswers = {"NUL", "aux.bmp"};
    screenshot.OnClick();
    screenshot.OnClick();
    EXPECT_TRUE(files.files.empty());
    // The prompt and the refusal alternate, which gives four shown texts for two clicks.
    EXPECT_THAT(Shown(),
                ElementsAre(testing::_, testing::StartsWith("文件名不能是Windows保留的设备名"),
                            testing::_, testing::StartsWith("文件名不能是Windows保留的设备名")));
    // Only the question has the main window as owner. The refusal at index 1 has none.
    EXPECT_EQ(dialogs.shown[1].owner, MessageOwner::None);
    EXPECT_NE(GbkToUtf8(window.title).substr(0, 13), "保存成功:");
}

// A name is a name in 截图: one that leads elsewhere, or that Windows would
// change or refuse, saves nothing anywhere, the settings file included.
TEST_F(RegionScreenshotTest, NamesOutsideThePictureFolderAreRefusedAndWriteNothing) {
    // The settings file sits one level above the picture folder. A name reaching it through ..
    // would change it, and the snapshot below would show that.
    const FilePath settings = u"C:\\run\\灵犀快守.ini";
    files.files[settings] = "[脚本内容]=a=1,1=x\r\n";
    const auto before = files.files;
    Type("1", "1", "5", "5");
    // The names cover a parent step, a forward slash, a drive-relative path, a trailing dot or
    // space, wildcards, an angle bracket, a tab and a bare "..". Each is answered in GBK, as the
    // dialog returns it.
    const char* names[] = {"..\\灵犀快守.ini", "a/b.bmp", "C:x.bmp",  "x.bmp.", "x.bmp ", "*.bmp",
                           "a?.bmp",           "a<b.bmp", "a\tb.bmp", ".."};
    for (const char* name : names) {
        dialogs.textAnswers = {Utf8ToGbk(name)};
        screenshot.OnClick();
        EXPECT_EQ(Shown().back(),
                  "图片名只能是文件夹<截图>里的文件名:不能带文件夹或盘符(\\ / : ..),"
                  "不能含有* ? < > \" | 和控制字符,不能以点或空格结尾")
            << name;
        EXPECT_EQ(dialogs.shown.back().owner, MessageOwner::None);
    }
    EXPECT_EQ(files.files, before);
    // No folder is created either, so 截图 is made only after a name is accepted.
    EXPECT_TRUE(files.folders.empty());
    EXPECT_TRUE(window.titleHistory.empty());
}

TEST_F(RegionScreenshotTest, ANameThatNoStepCouldWriteIsRefused) {
    Type("1", "1", "5", "5");
    // The name carries a character outside GBK. It is refused with the second shown text, after
    // the question.
    dialogs.textAnswers = {u"\u2615.bmp"};
    screenshot.OnClick();
    EXPECT_THAT(Shown(), ElementsAre(testing::_,
                                     "图片名中有GBK编码里没有的字符(如表情符号),"
                                     "脚本命令里写不出这个名字,请换一个名字"));
    EXPECT_TRUE(files.files.empty());
}

TEST_F(RegionScreenshotTest, NamesWithACommaOrNoNameAreNotSaved) {
    Type("1", "1", "5", "5");
    // One answer is used per click: a comma name, a cancelled dialog and an empty name. Only the
    // comma gets its own message at index 1.
    dialogs.textAnswers = {"a,b.png", std::nullopt, ""};
    screenshot.OnClick();
    screenshot.OnClick();
    screenshot.OnClick();
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(Shown()[1], "文件名不能包含英文逗号 < , >");
    EXPECT_EQ(dialogs.shown[1].owner, MessageOwner::None);
}

// A picture that cannot be saved whole is not saved: an older picture of
// the name keeps every byte, no other file is left, and the failure is said.
struct PictureSaveFailure {
    std::string name;
    // make sets up one fault, either on the store itself or on the wrapper over it.
    std::function<void(fakes::MemoryFiles&, fakes::FaultyFiles&)> make;
};

class RegionSaveFailureTest : public RegionScreenshotTest,
                              public testing::WithParamInterface<PictureSaveFailure> {
protected:
    fakes::FaultyFiles faulty{files};
    // onFaulty writes through the wrapper, while the checks read the store beneath it directly.
    RegionScreenshot onFaulty{
        {box1, box2, box3, box4}, window, dialogs, grabber, faulty, u"C:\\run", texts};
};

TEST_P(RegionSaveFailureTest, TheOlderPictureStaysAndTheFailureIsSaid) {
    const FilePath path = Folder() + u"\\x.png";
    files.folders.insert(Folder());
    files.files[path] = "older picture";
    GetParam().make(files, faulty);
    Type("1", "1", "5", "5");
    dialogs.textAnswers = {"x.png"};
    onFaulty.OnClick();
    EXPECT_EQ(files.files[path], "older picture");
    // A count of one shows that no temporary or partial file is left beside the older picture.
    EXPECT_EQ(files.files.size(), 1u);
    EXPECT_EQ(GbkToUtf8(window.title), "保存失败,请检查写入权限");
    EXPECT_EQ(Shown().back(), "保存失败,请检查是否有写入权限");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionSaveFailureTest,
    testing::Values(
        PictureSaveFailure{"FullDisk", [](auto&, auto& faulty) { faulty.fullDisk = true; }},
        PictureSaveFailure{"NoNewFile", [](auto&, auto& faulty) { faulty.noNewFiles = true; }},
        PictureSaveFailure{"FailedRename", [](auto& memory, auto&) { memory.failRename = true; }},
        PictureSaveFailure{"HeldPicture",
                           [](auto& memory, auto&) {
                               // The held path is Folder() plus \x.png, so the picture being
                               // replaced stays in use for the whole click.
                               memory.inUseUntil[u"C:\\run\\截图\\x.png"] =
                                   fakes::MemoryFiles::kForever;
                           }}),
    [](const testing::TestParamInfo<PictureSaveFailure>& info) { return info.param.name; });

TEST_F(RegionScreenshotTest, ASavedPictureReplacesAnOlderOneWhole) {
    const FilePath path = Folder() + u"\\x.png";
    files.folders.insert(Folder());
    // The older content is longer than the new 2 x 2 crop at (1, 1). A write that kept the old
    // length would leave its tail, and the whole-file comparison would catch it.
    files.files[path] = "older picture, longer than the new one";
    Type("1", "1", "3", "3");
    dialogs.textAnswers = {"x.png"};
    screenshot.OnClick();
    EXPECT_EQ(files.files[path], CropImage(FullScreenImage(desktop.screen), 1, 1, 2, 2));
    EXPECT_EQ(files.files.size(), 1u);
}

}  // namespace
}  // namespace lingxi
