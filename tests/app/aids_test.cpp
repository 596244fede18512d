#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/coordinate_display.h"
#include "app/key_code_texts.h"
#include "base/codepage.h"
#include "fakes/fake_controls.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"

namespace lingxi {
namespace {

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
    CoordinateDisplayTest() {
        timer.onTick = [this] { display.OnTick(); };
    }

    fakes::VirtualEventLoop loop;
    fakes::FakeTimer timer{loop};
    fakes::FakeCheckBox box;
    fakes::FakeWindow window;
    fakes::RecordingDesktop desktop;
    AppTexts texts = AppTexts::Load();
    CoordinateDisplay display{box, timer, window, desktop, texts};
};

TEST_F(CoordinateDisplayTest, ShowsThePointerOncePerSecond) {
    box.onClick = [this] { display.OnBoxClicked(); };
    desktop.cursor = {-200, 15};
    box.UserClick();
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
    EXPECT_THAT(window.titleHistory, testing::ElementsAre(texts.idleTitle));
    EXPECT_EQ(timer.Period(), 0);
}

}  // namespace
}  // namespace lingxi
