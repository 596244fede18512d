/*
 * Checks the loaded key-code texts byte for byte, then drives CoordinateDisplay over fakes on a
 * virtual event loop. The fixture sends the fake timer's ticks to OnTick, so RunUntil plays the
 * once-a-second refresh and UserClick plays the user ticking the box. The colour and window key
 * tests call OnColourKey and OnWindowKey directly, then read the clipboard, the title and the
 * recorded desktop calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/coordinate_display.h"
#include "app/key_code_texts.h"
#include "base/codepage.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_top_windows.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"

namespace lingxi {
namespace {

// Exact sizes pin both texts: 58 lines joined by CRLF with none after the last, and a rules text
// ending in CRLF and four spaces, so a lost byte or a changed line ending fails here.
TEST(KeyCodeTextsTest, RulesAndCodesHaveTheirExactSizes) {
    KeyCodeTexts texts = KeyCodeTexts::Load();
    EXPECT_EQ(texts.rules.size(), 335u);
    EXPECT_EQ(texts.codes.size(), 1379u);
    EXPECT_EQ(GbkToUtf8(texts.caption), "简单说明");
    EXPECT_TRUE(texts.rules.ends_with("\r\n    "));
    TextList lines = Split(texts.codes, "\r\n");
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(GbkToUtf8(lines[0]), "keycode    8 = BackSpace 回格");
    EXPECT_EQ(GbkToUtf8(lines[3]), "keycode   13 = Enter 回车");
    EXPECT_EQ(lines[1], "keycode    9 = Tab ");
    EXPECT_EQ(lines[35], "keycode   65 = a A");
    EXPECT_EQ(lines.back(), "keycode   87 = w W");
    EXPECT_FALSE(texts.codes.ends_with("\r\n"));
}

class CoordinateDisplayTest : public testing::Test {
protected:
    // The tick handler is set once here, so in every test RunUntil refreshes the display.
    CoordinateDisplayTest() {
        timer.onTick = [this] { display.OnTick(); };
    }

    fakes::VirtualEventLoop loop;
    fakes::FakeTimer timer{loop};
    fakes::FakeCheckBox box;
    fakes::FakeWindow window;
    fakes::RecordingDesktop desktop;
    fakes::FakeTopWindows windows;
    AppTexts texts = AppTexts::Load();
    CoordinateDisplay display{box, timer, window, desktop, windows, texts};
};

TEST_F(CoordinateDisplayTest, ShowsThePointerOncePerSecond) {
    box.onClick = [this] { display.OnBoxClicked(); };
    desktop.cursor = {-200, 15};
    box.UserClick();
    // At 999 ms no tick has come and no title was written; the first refresh comes at 1000.
    loop.RunUntil(999);
    EXPECT_TRUE(window.titleHistory.empty());
    loop.RunUntil(1000);
    EXPECT_EQ(window.title, "-200,15");
    desktop.cursor = {0, 0};
    loop.RunUntil(2000);
    EXPECT_EQ(window.title, "0,0");
    EXPECT_THAT(desktop.calls, testing::ElementsAre("GetCursorPos", "GetCursorPos", "GetCursorPos",
                                                    "GetCursorPos"));
}

TEST_F(CoordinateDisplayTest, SwitchingOffWithinASecondShowsNoCoordinates) {
    box.onClick = [this] { display.OnBoxClicked(); };
    box.UserClick();
    loop.RunUntil(500);
    box.UserClick();
    loop.RunUntil(3000);
    // Switched off at 500 ms, before the first tick: the only title ever written is the idle one,
    // and Period 0 shows the timer stopped.
    EXPECT_THAT(window.titleHistory, testing::ElementsAre(texts.idleTitle));
    EXPECT_EQ(timer.Period(), 0);
}

// F8 while the coordinates show: the pixel under the pointer goes to the
// clipboard as a colour step writes a point and a colour, the title says
// so, and the next refresh shows the coordinates again.
class ColourKeyTest : public CoordinateDisplayTest {
protected:
    ColourKeyTest() {
        box.onClick = [this] { display.OnBoxClicked(); };
        desktop.virtualScreenOrigin = {-1920, 0};
        desktop.pixels = {1940, 10, std::vector<std::uint32_t>(1940 * 10, 0xFFFFFF)};
        // The capture buffer starts at the virtual screen origin, so index 3 * 1940 + 1915 is x =
        // 1915 - 1920 = -5, y = 3, the point the cursor is later put on.
        desktop.pixels.pixels[3 * 1940 + 1915] = 0xFF0A0B01;  // (-5, 3); no colour in the top byte
    }
    std::string Title() const { return GbkToUtf8(window.title); }
};

TEST_F(ColourKeyTest, CopiesPointAndColourAndSaysSoUntilTheNextRefresh) {
    box.UserClick();
    // 0x77 and 0x78 are the virtual-key codes of F8 and F9, registered with no modifier (0).
    EXPECT_THAT(window.hotKeys,
                testing::ElementsAre(
                    testing::Pair(CoordinateDisplay::kColourKeyId, testing::Pair(0u, 0x77)),
                    testing::Pair(CoordinateDisplay::kWindowKeyId, testing::Pair(0u, 0x78))));
    loop.RunUntil(1000);
    desktop.cursor = {-5, 3};
    desktop.calls.clear();
    display.OnColourKey();
    // 0xFF0A0B01 comes out as six hex digits, 0A0B01, with the top byte dropped.
    EXPECT_EQ(desktop.clipboardText, "-5,3,0A0B01");
    EXPECT_THAT(
        desktop.calls,
        testing::ElementsAre("GetCursorPos", "CaptureScreenPixels -5 3 1 1", "OpenClipboard",
                             "EmptyClipboard", "SetClipboardText -5,3,0A0B01", "CloseClipboard"));
    EXPECT_EQ(Title(), "已复制到剪贴板:-5,3,0A0B01");
    loop.RunUntil(2000);
    EXPECT_EQ(Title(), "-5,3");
}

TEST_F(ColourKeyTest, TheKeyIsGivenBackWhenTheDisplayStops) {
    box.UserClick();
    box.UserClick();
    EXPECT_TRUE(window.hotKeys.empty());
    // A run switches the display off: the key goes back at once, and a
    // press that was already on its way copies nothing.
    box.UserClick();
    window.title.clear();
    display.SwitchOff();
    EXPECT_TRUE(window.hotKeys.empty());
    EXPECT_FALSE(box.checked);
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_EQ(window.title, "");
    display.OnColourKey();
    EXPECT_EQ(desktop.clipboardText, "");
}

TEST_F(ColourKeyTest, AKeyHeldByAnotherProgramIsSaidAndTheCoordinatesStillShow) {
    window.hotKeyTaken = true;
    box.UserClick();
    EXPECT_EQ(Title(), "F8键已被其他程序占用,不能取色;坐标照常显示");
    loop.RunUntil(1000);
    EXPECT_EQ(Title(), "0,0");
}

// F9: the point counted from the client area of the window under the
// pointer, with that window's title.
TEST_F(ColourKeyTest, TheWindowKeyCopiesThePointInTheWindowUnderThePointer) {
    windows.Add(u"Back", {0, 0, 1000, 800});
    windows.Add(u"\u8BB0\u4E8B\u672C Notepad", {300, 200, 700, 500});
    // The swap puts the Notepad window in front, so at (350, 260), inside both rectangles, it is
    // the one found: 350 - 300 = 50 and 260 - 200 = 60.
    windows.frontToBack = {windows.frontToBack[1], windows.frontToBack[0]};
    box.UserClick();
    desktop.cursor = {350, 260};
    display.OnWindowKey();
    EXPECT_EQ(desktop.clipboardText, "50,60");
    EXPECT_EQ(Title(), "已复制到剪贴板:50,60 窗口:记事本 Notepad");
    desktop.cursor = {100, 10};
    display.OnWindowKey();
    // (100, 10) lies only in Back, whose client area starts at (0, 0), so the point is copied
    // unchanged.
    EXPECT_EQ(desktop.clipboardText, "100,10");
    desktop.cursor = {-100, 10};  // no window there: nothing copied
    display.OnWindowKey();
    EXPECT_EQ(desktop.clipboardText, "100,10");
    box.UserClick();
    EXPECT_TRUE(window.hotKeys.empty());
}

// Over a control, F9 also says how the control steps name it.
TEST_F(ColourKeyTest, TheWindowKeyNamesTheControlUnderThePointer) {
    WindowHandle dialog = windows.Add(u"Save As", {300, 200, 700, 500});
    windows.AddControl(dialog, u"Button", u"&Save");
    WindowHandle cancel = windows.AddControl(dialog, u"Button", u"Cancel");
    // controlsAt makes Cancel the control at (650, 480); as the dialog's second Button it is named
    // Button2, and 650 - 300 and 480 - 200 give 350,280.
    windows.controlsAt[{650, 480}] = cancel;
    box.UserClick();
    desktop.cursor = {650, 480};
    display.OnWindowKey();
    EXPECT_EQ(desktop.clipboardText, "350,280");
    EXPECT_EQ(Title(), "已复制到剪贴板:350,280 窗口:Save As 控件:Button2");
}

TEST_F(ColourKeyTest, ABusyClipboardIsLeftAloneAndTheTitleSaysNothing) {
    box.UserClick();
    desktop.clipboardBusy = true;
    display.OnColourKey();
    EXPECT_EQ(desktop.clipboardText, "");
    // A busy clipboard leaves no text behind and writes no title at all.
    EXPECT_TRUE(window.titleHistory.empty());
}

}  // namespace
}  // namespace lingxi
