// The 录制 box over the tap: the user's events into lines of the step list;
// the program's own input and input aimed at its own windows left out; no
// run while recording.
#include "recorder/recording_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/fake_controls.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"
#include "origin/synthetic_input.h"

namespace lingxi {
namespace {

using testing::ElementsAre;

constexpr std::uint32_t kLeftDown = 0x0201;
constexpr std::uint32_t kLeftUp = 0x0202;

// Counts what passes on, as the input origin would see it.
class CountingSink : public HookSink {
public:
    int mouse = 0;
    int keys = 0;
    void OnMouse(const HookedMouseEvent&) override { ++mouse; }
    void OnKey(const HookedKeyEvent&) override { ++keys; }
};

class RecordingSessionTest : public testing::Test {
protected:
    RecordingSessionTest() {
        recordBox.onClick = [this] { session.OnBoxClicked(); };
    }
    void Click(int x, int y, std::uint32_t time, bool own = false, bool ownWindow = false) {
        std::uintptr_t mark = own ? kOwnInputTag : 0;
        tap.OnMouse({kLeftDown, {x, y}, mark, time, ownWindow});
        tap.OnMouse({kLeftUp, {x, y}, mark, time + 20, ownWindow});
    }
    void Key(std::uint32_t vk, std::uint32_t time, bool own = false) {
        std::uintptr_t mark = own ? kOwnInputTag : 0;
        tap.OnKey({vk, 0, false, false, mark, 0, time, false});
        tap.OnKey({vk, 0, false, true, mark, 0, time + 10, false});
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < steps.Count(); ++i) {
            lines.push_back(GbkToUtf8(steps.ItemText(i)));
        }
        return lines;
    }

    CountingSink origin;
    RecordingTap tap{origin};
    fakes::RecordingDesktop desktop;
    fakes::VirtualEventLoop loop;
    fakes::FakeTimer runTimer{loop};
    fakes::FakeCheckBox recordBox;
    fakes::FakeCheckBox runBox;
    fakes::FakeListBox steps;
    fakes::FakeWindow window;
    int toggles = 0;
    RecordingSession session{
        {recordBox, runBox, steps, window, runTimer}, tap, desktop, [this] { ++toggles; }};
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
    EXPECT_EQ(origin.mouse, 8);  // everything still reaches the origin
    EXPECT_EQ(origin.keys, 4);
}

TEST_F(RecordingSessionTest, LinesFollowAnExistingScriptAtItsInterval) {
    steps.Add("1,300");
    steps.Add(Utf8ToGbk("全选"));
    recordBox.UserClick();
    Key('A', 1000);
    Key(0xBC, 1010);  // a comma
    Click(5, 5, 2000);
    recordBox.UserClick();
    EXPECT_THAT(Lines(), ElementsAre("1,300", "全选", "键盘按键,a", "延迟,400", "鼠标移到,5,5",
                                     "鼠标左键单击"));
    EXPECT_EQ(GbkToUtf8(window.title), "录制完成,增加了4条脚本,略过1个字符");
}

TEST_F(RecordingSessionTest, NoRunStartsWhileRecordingAndNoRecordingDuringARun) {
    recordBox.UserClick();
    runBox.checked = true;  // the user ticked 运行
    session.ToggleRun();
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(runBox.checked);
    EXPECT_EQ(GbkToUtf8(window.title), "正在录制,请先取消勾选录制");
    recordBox.UserClick();
    session.ToggleRun();
    EXPECT_EQ(toggles, 1);

    runTimer.SetPeriod(100);  // a run in progress
    recordBox.UserClick();
    EXPECT_FALSE(recordBox.checked);
    Click(1, 1, 100);
    EXPECT_TRUE(tap.Stop().empty());
}

}  // namespace
}  // namespace lingxi
