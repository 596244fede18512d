// The 录制 box over the tap: the user's events into lines of the step list;
// the program's own input and input aimed at its own windows left out; no
// run while recording and no recording during a run.
#include "recorder/recording_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/utf8_texts.h"
#include "origin/input_origin.h"
#include "runner_rig.h"

namespace lingxi {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kLeftDown = 0x0201;
constexpr std::uint32_t kLeftUp = 0x0202;

// The session over the runner's rig, with the hooks' events played into the
// input origin, which hands the user's on to the tap.
class RecordingSessionTest : public testing::Test, protected RunnerRig {
protected:
    RecordingSessionTest() {
        recordBox.onClick = [this] { session.OnBoxClicked(); };
    }
    void Click(int x, int y, std::uint32_t time, bool own = false, bool ownWindow = false) {
        std::uintptr_t mark = own ? kOwnInputTag : 0;
        origin.OnMouse({kLeftDown, {x, y}, mark, time, ownWindow});
        origin.OnMouse({kLeftUp, {x, y}, mark, time + 20, ownWindow});
    }
    void Key(std::uint32_t vk, std::uint32_t time, bool own = false) {
        std::uintptr_t mark = own ? kOwnInputTag : 0;
        origin.OnKey({vk, 0, false, false, mark, 0, time, false});
        origin.OnKey({vk, 0, false, true, mark, 0, time + 10, false});
    }
    // A character sent as itself (VK_PACKET, its scan code the character),
    // as an input method sends its text.
    void Packet(char16_t c, std::uint32_t time) {
        origin.OnKey({0xE7, c, false, false, 0, 0, time, false});
        origin.OnKey({0xE7, c, false, true, 0, 0, time + 10, false});
    }
    std::vector<std::string> Lines() const { return Utf8Texts(steps.items); }

    SyntheticInput synthetic{desktop};
    RecordingTap tap;
    InputOrigin origin{synthetic, {}, &tap};
    fakes::FakeCheckBox recordBox;
    RecordingSession session{{recordBox, steps, window}, tap, desktop, runner, language};
};

TEST_F(RecordingSessionTest, TheUsersEventsBecomeLinesAfterAHeader) {
    Click(1, 1, 1000);  // before the recording: not kept
    recordBox.UserClick();
    Click(10, 20, 2000);
    Click(30, 40, 2100, true);         // the program's own click
    Click(50, 60, 2200, false, true);  // a click on the program's window
    Key('A', 2150);
    Key('B', 2160, true);  // the program's own key
    recordBox.UserClick();
    EXPECT_THAT(Lines(), ElementsAre("1,100", "鼠标移到,10,20", "鼠标左键单击", "键盘按键,a"));
    EXPECT_EQ(GbkToUtf8(window.title), "录制完成,增加了4条脚本");
    EXPECT_EQ(steps.Selected(), 3);
    // The origin still counts every button transition, the user's and its own.
    EXPECT_EQ(origin.Counts(kMouseLeftCode).user, 6u);
    EXPECT_EQ(origin.Counts(kMouseLeftCode).own, 2u);
}

TEST_F(RecordingSessionTest, LinesFollowAnExistingScriptAtItsInterval) {
    steps.Add("1,300");
    steps.Add(Utf8ToGbk("全选"));
    recordBox.UserClick();
    Key('A', 1000);
    Key(0xBC, 1010);       // a comma
    Packet(u'你', 1020);   // Chinese from an input method
    Packet(0xD83D, 1030);  // half of an emoji, which GBK cannot hold
    Click(5, 5, 2000);
    recordBox.UserClick();
    EXPECT_THAT(Lines(), ElementsAre("1,300", "全选", "键盘按键,a{逗号}你", "延迟,400",
                                     "鼠标移到,5,5", "鼠标左键单击"));
    EXPECT_EQ(GbkToUtf8(window.title), "录制完成,增加了4条脚本,略过1个字符");
}

TEST_F(RecordingSessionTest, NoRunStartsWhileRecordingAndNoRecordingDuringARun) {
    steps.Add("1,100");
    steps.Add(Utf8ToGbk("鼠标移到,1,1"));
    recordBox.UserClick();
    runBox.checked = true;  // the user ticked 运行
    runner.ToggleRun();
    EXPECT_FALSE(runTimer.IsActive());
    EXPECT_FALSE(runBox.checked);
    EXPECT_EQ(GbkToUtf8(window.title), "正在录制,请先取消勾选录制");
    recordBox.UserClick();
    runner.ToggleRun();
    EXPECT_TRUE(runTimer.IsActive());

    recordBox.UserClick();  // during the run
    EXPECT_FALSE(recordBox.checked);
    EXPECT_EQ(GbkToUtf8(window.title), "正在运行,请先停止运行再录制");
    Click(1, 1, 100);
    EXPECT_TRUE(tap.Stop().empty());
}

}  // namespace
}  // namespace lingxi
