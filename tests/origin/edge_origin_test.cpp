// Telling the user's input from the program's own: the hooks' record, the
// input device's edges judged by it, the fail-safe corner and the time
// window used when there are no hooks.
#include "origin/edge_origin.h"
#include "fakes/case_printer.h"
#include "fakes/fake_hooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "fakes/fake_controls.h"
#include "fakes/recording_desktop.h"
#include "fakes/scripted_input_devices.h"
#include "fakes/virtual_event_loop.h"
#include "input/mouse_actions.h"
#include "origin/input_origin.h"
#include "origin/mouse_messages.h"
#include "triggers/input_device.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Hook message codes fed to InputOrigin::OnMouse; ButtonOfMouseMessage reads kLeftDown and kLeftUp
// as the left button and returns nothing for kMove.
constexpr std::uint32_t kMove = 0x0200;
constexpr std::uint32_t kLeftDown = 0x0201;
constexpr std::uint32_t kLeftUp = 0x0202;

class OriginTest : public testing::Test {
protected:
    // The timer's ticks are what make the device poll, so without onTick no step of Play would
    // ever read the button.
    OriginTest() {
        timer.onTick = [this] { device.Tick(); };
        // Each reported edge becomes "code:state". For example, the user's press of button 0 is
        // recorded as "256:2".
        device.onMouseButton = [this](int code, KeyState state) {
            events.push_back(std::to_string(code) + ":" + std::to_string(state));
        };
        device.Initialise(0);
        device.SelectDevices(true, false, false);
        // The 10 ms interval matches the 10 ms a "P" step runs the loop, so each "P" in Play is
        // exactly one poll.
        device.SetPollInterval(10);
    }
    // Own events carry kOwnInputTag, and everything else carries 0. The default point (5, 5) lies
    // away from the corner (0, 0), so button hooks never trip the fail-safe.
    void Hook(std::uint32_t message, bool own, Point point = {5, 5}) {
        origin.OnMouse({message, point, own ? kOwnInputTag : 0});
    }
    // Plays steps: U+ U- the user's button down and up as the hooks note
    // them, O+ O- the program's, D+ D- the button as the device reads it,
    // P a poll.
    void Play(const std::string& steps) {
        std::istringstream words(steps);
        std::string step;
        while (words >> step) {
            if (step == "P") {
                // Runs one poll interval, so the device compares the button with its last reading
                // and reports at most one edge.
                loop.RunFor(10);
            } else if (step[0] == 'D') {
                system.SetButton(0, step[1] == '+');
            } else {
                // Only the O steps are marked. For example, "O+" is a marked kLeftDown and "U-" is
                // an unmarked kLeftUp.
                Hook(step[1] == '+' ? kLeftDown : kLeftUp, step[0] == 'O');
            }
        }
    }

    // Members are built in declaration order, and each one needs those above it: timer needs loop,
    // origin needs synthetic, judge needs origin, and device needs system and timer.
    fakes::VirtualEventLoop loop;
    fakes::FakeTimer timer{loop};
    fakes::ScriptedInputDevices system;
    fakes::RecordingDesktop desktop;
    SyntheticInput synthetic{desktop};
    int failSafes = 0;
    // The fail-safe callback only counts, so the corner tests can check how often it fired.
    InputOrigin origin{synthetic, [this] { ++failSafes; }};
    HookedEdgeJudge judge{origin};
    InputDevice device{system, timer};
    std::vector<std::string> events;
};

struct OriginCase {
    const char* what;
    const char* steps;
    std::vector<std::string> events;  // 256:2 Pressed, 3 Held, 1 Released, 0 Up
};

class OriginRuleTest : public OriginTest, public testing::WithParamInterface<OriginCase> {};

TEST_P(OriginRuleTest, OnlyTheUsersPressesAndReleasesAreReported) {
    device.SetOriginJudge(&judge);
    Play(GetParam().steps);
    EXPECT_THAT(events, ElementsAreArray(GetParam().events)) << GetParam().what;
}

// Trace of "the program's click": polls two and four would normally report Pressed and Released.
// The marked press and release hide those edges, so only Held (3) and Up (0) remain. In the nested
// case the list holds Up before Released, so the user's release is reported only once U- is noted.
INSTANTIATE_TEST_SUITE_P(
    Cases, OriginRuleTest,
    testing::Values(
        OriginCase{"the user's click", "U+ D+ P P U- D- P P", {"256:2", "256:3", "256:1", "256:0"}},
        OriginCase{"the program's click", "O+ D+ P P O- D- P P", {"256:3", "256:0"}},
        OriginCase{"the user's, noted after the poll", "D+ P U+ P", {"256:2", "256:3"}},
        OriginCase{"the program's, noted after the poll", "D+ P O+ P", {"256:3"}},
        OriginCase{"never noted, nothing before", "D+ P P", {"256:2", "256:3"}},
        OriginCase{"never noted, the program's before", "O+ O- P D+ P P", {"256:3"}},
        OriginCase{"both since the last poll", "O+ O- U+ D+ P", {"256:2"}},
        OriginCase{"the user's right after the program's", "O+ D+ P O- D- P U+ D+ P", {"256:2"}},
        OriginCase{"the program's click inside the user's: the release waits for the user's",
                   "U+ D+ P O+ O- D- P P U- P",
                   {"256:2", "256:0", "256:1"}},
        OriginCase{"a left-clicking script does not hide the user's release",
                   "U+ D+ P O+ O- P U- D- P",
                   {"256:2", "256:3", "256:1"}}));

// With no judge, the marked press and release still reach the device as Pressed and Released.
TEST_F(OriginTest, WithoutAJudgeEveryEdgeIsReported) {
    Play("O+ D+ P O- D- P");
    EXPECT_THAT(events, ElementsAre("256:2", "256:1"));
}

TEST_F(OriginTest, TheHooksJudgeWhenTheyInstallAndTheTimeWindowWhenNot) {
    for (bool installs : {true, false}) {
        fakes::FakeHooks hooks(installs);
        // Whether or not the hooks install, they must feed the same origin; only the returned
        // judge differs.
        std::unique_ptr<EdgeOriginJudge> chosen = InstallHooksForJudge(hooks, origin, synthetic);
        EXPECT_EQ(hooks.sink, &origin);
        device.SetOriginJudge(chosen.get());
        events.clear();
        // A click the hooks saw as the program's: only the hooks can tell.
        Play("O+ D+ P O- D- P");
        if (installs) {
            EXPECT_THAT(events, IsEmpty());
        } else {
            EXPECT_THAT(events, ElementsAre("256:2", "256:1"));
        }
        // Detaching before `chosen` is destroyed at the end of the iteration keeps the device from
        // holding a pointer to a freed judge.
        device.SetOriginJudge(nullptr);
    }
}

TEST_F(OriginTest, WithoutHooksTheProgramsOwnClickIsKnownByTheTimeWindow) {
    EchoWindowJudge window(synthetic);
    device.SetOriginJudge(&window);
    fakes::VirtualEventLoop actionLoop;
    MouseActions mouse(desktop, actionLoop, &synthetic);
    // The click is stamped at tick 1000. Device edges read at 1010 fall inside
    // SyntheticInput::kEchoMs of it and are taken as its echo.
    desktop.tickCount = 1000;
    mouse.PressMouseButton(MouseButton::Left, ButtonAction::Click);
    desktop.tickCount = 1010;
    Play("D+ P D- P");
    EXPECT_THAT(events, IsEmpty());
    // One tick past the window, the same press counts as the user's again.
    desktop.tickCount = 1000 + SyntheticInput::kEchoMs + 1;
    Play("D+ P");
    EXPECT_THAT(events, ElementsAre("256:2"));
}

struct KeyCodeCase {
    HookedKeyEvent event;
    int code;
};

class HookedKeyCodeTest : public testing::TestWithParam<KeyCodeCase> {};

TEST_P(HookedKeyCodeTest, ScanCodeOrElseTheVirtualKeys) {
    EXPECT_EQ(DeviceCodeOfHookedKey(GetParam().event), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HookedKeyCodeTest,
    testing::Values(KeyCodeCase{{0x41, 0x1E, false, false, 0, 0x1E}, 97},  // A
                    KeyCodeCase{{0xA3, 0x1D, true, false, 0, 0x9D}, 131},  // Right Ctrl
                    KeyCodeCase{{0x25, 0x4B, true, false, 0, 0xCB}, 134},  // Left arrow
                    KeyCodeCase{{0x11, 0, false, false, 0, 0x1D}, 130},    // keybd_event Ctrl
                    KeyCodeCase{{0x5B, 0x5B, true, false, 0, 0xDB}, 0},    // Windows key
                    KeyCodeCase{{0xE7, 0, false, false, 0, 0}, 0},         // a packet
                    KeyCodeCase{{0xE7, 0x4E2D, false, false, 0, 0}, 0}));  // "中" as a packet

// The unmarked event and the one carrying another program's mark both count as the user's. Since
// the last event was the user's, LatestWasOwn is false.
TEST_F(OriginTest, KeysAreCountedBySide) {
    origin.OnKey({0x41, 0x1E, false, false, kOwnInputTag, 0x1E});
    origin.OnKey({0x41, 0x1E, false, true, 0, 0x1E});
    origin.OnKey({0x41, 0x1E, false, true, 0x1234, 0x1E});  // other software's mark
    EXPECT_EQ(origin.Counts(97).own, 1u);
    EXPECT_EQ(origin.Counts(97).user, 2u);
    EXPECT_FALSE(origin.LatestWasOwn(97));
}

// The fail-safe fires on entering (0, 0), not on staying there. Leaving and coming back fires it
// again.
TEST_F(OriginTest, TheFailSafeFiresWhenTheUserEntersTheCorner) {
    Hook(kMove, false, {3, 0});
    Hook(kMove, false, {0, 0});
    Hook(kMove, false, {0, 0});  // staying there
    EXPECT_EQ(failSafes, 1);
    Hook(kMove, false, {1, 0});
    Hook(kMove, false, {0, 0});  // a second visit
    EXPECT_EQ(failSafes, 2);
}

TEST_F(OriginTest, TheProgramsOwnMovesToTheCornerDoNotFire) {
    Hook(kMove, true, {0, 0});  // a marked move
    EXPECT_EQ(failSafes, 0);
    Hook(kMove, true, {9, 9});
    fakes::VirtualEventLoop actionLoop;
    MouseActions mouse(desktop, actionLoop, &synthetic);
    // MoveCursorTo tells synthetic to expect the echo, so the first unmarked move to (0, 0) is
    // taken as the program's.
    mouse.MoveCursorTo({0, 0});  // SetCursorPos, reported unmarked
    Hook(kMove, false, {0, 0});
    EXPECT_EQ(failSafes, 0);
    Hook(kMove, false, {0, 0});  // the user pushes on into the corner
    EXPECT_EQ(failSafes, 1);
}

TEST_F(OriginTest, ASetPositionIsItsEchoOnlyAtThatPointAndOnlyOnce) {
    synthetic.MovingCursorTo({5, 5});
    Hook(kMove, false, {0, 0});  // the user, before any echo came
    EXPECT_EQ(failSafes, 1);
    // A move at another point still uses up the expectation, so this later move at (5, 5) is
    // treated as the user's.
    Hook(kMove, false, {5, 5});  // the expectation went with the first move
    synthetic.MovingCursorTo({0, 0});
    EXPECT_FALSE(synthetic.TakeCursorEcho({1, 0}));
    // Returns false because the mismatched take at (1, 0) already removed the expectation for (0,
    // 0).
    EXPECT_FALSE(synthetic.TakeCursorEcho({0, 0}));
}

TEST(MouseMessagesTest, ButtonsAreReadFromTheHooksMessages) {
    struct Case {
        std::uint32_t message;
        MouseButton button;
        bool down;
    };
    for (Case c :
         {Case{kLeftDown, MouseButton::Left, true}, Case{0x0202, MouseButton::Left, false},
          Case{0x0205, MouseButton::Right, false}, Case{0x0207, MouseButton::Middle, true}}) {
        std::optional<MouseButtonMessage> read = ButtonOfMouseMessage(c.message);
        ASSERT_TRUE(read) << c.message;
        EXPECT_EQ(read->button, c.button) << c.message;
        EXPECT_EQ(read->down, c.down) << c.message;
    }
    EXPECT_FALSE(ButtonOfMouseMessage(kMove));
    // Any message that is not a button press or release, such as a move or the wheel, yields no
    // value.
    EXPECT_FALSE(ButtonOfMouseMessage(0x020A));  // the wheel
}

}  // namespace
}  // namespace lingxi
