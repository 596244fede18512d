#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"
#include "input/keyboard_actions.h"
#include "input/launch.h"
#include "input/mouse_actions.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

class InputActionsTest : public testing::Test {
protected:
    InputActionsTest() { desktop.cursor = {7, 8}; }

    fakes::VirtualEventLoop loop;
    fakes::RecordingDesktop desktop;
    MouseActions mouse{desktop, loop};
    KeyboardActions keyboard{desktop, loop};
};

struct ButtonCase {
    MouseButton button;
    ButtonAction action;
    std::vector<std::string> calls;
};

class PressMouseButtonTest : public InputActionsTest,
                             public testing::WithParamInterface<ButtonCase> {};

TEST_P(PressMouseButtonTest, SendsTheEvents) {
    mouse.PressMouseButton(GetParam().button, GetParam().action);
    EXPECT_EQ(desktop.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressMouseButtonTest,
    testing::Values(
        ButtonCase{
            MouseButton::Left, ButtonAction::Click, {"MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}},
        ButtonCase{
            MouseButton::Right, ButtonAction::Click, {"MouseEvent 0x8 0 0", "MouseEvent 0x10 0 0"}},
        ButtonCase{MouseButton::Middle, ButtonAction::PressOnly, {"MouseEvent 0x20 0 0"}},
        ButtonCase{MouseButton::Middle, ButtonAction::ReleaseOnly, {"MouseEvent 0x40 0 0"}},
        ButtonCase{MouseButton::Left,
                   ButtonAction::DoubleClick,
                   {"MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0", "GetDoubleClickTime",
                    "MouseEvent 0x2 0 0", "MouseEvent 0x4 0 0"}}));

TEST_F(InputActionsTest, DoubleClickPausesTheDoubleClickTimeWhilePumping) {
    desktop.doubleClickTime = 430;
    int handled = 0;
    loop.PostAt(100, [&] { ++handled; });
    mouse.PressMouseButton(MouseButton::Left, ButtonAction::DoubleClick);
    EXPECT_EQ(loop.Now(), 430);
    EXPECT_EQ(handled, 1);
}

TEST_F(InputActionsTest, OneEventClicksWhereThePointerIsAndLeavesItThere) {
    mouse.ClickInOneEvent(MouseButton::Right);
    mouse.ClickInOneEvent(MouseButton::Left);
    mouse.ClickInOneEvent(MouseButton::Middle);  // no middle button here
    EXPECT_THAT(desktop.calls,
                ElementsAre("GetCursorPos", "SetCursorPos 7 8", "MouseEvent 0x18 7 8",
                            "SetCursorPos 7 8", "GetCursorPos", "SetCursorPos 7 8",
                            "MouseEvent 0x6 7 8", "SetCursorPos 7 8", "GetCursorPos"));
    EXPECT_EQ(desktop.cursor, (Point{7, 8}));
}

TEST_F(InputActionsTest, ChordReleasesInPressOrder) {
    keyboard.PressKeyChord(91, 77);
    keyboard.PressKeyChord(0x111, 0x141, 0x12);  // only the low byte counts
    EXPECT_THAT(desktop.calls,
                ElementsAre("KeybdEvent 91 down", "KeybdEvent 77 down", "KeybdEvent 91 up",
                            "KeybdEvent 77 up", "KeybdEvent 17 down", "KeybdEvent 65 down",
                            "KeybdEvent 18 down", "KeybdEvent 17 up", "KeybdEvent 65 up",
                            "KeybdEvent 18 up"));
}

TEST_F(InputActionsTest, SpecialKeyPumpsBetweenDownAndUp) {
    loop.Post([this] { desktop.calls.push_back("handler"); });
    keyboard.PressSpecialKey(13, 0);
    keyboard.PressSpecialKey(9, 1);
    keyboard.PressSpecialKey(9, 2);
    EXPECT_THAT(desktop.calls, ElementsAre("KeybdEvent 13 down", "handler", "KeybdEvent 13 up",
                                           "KeybdEvent 9 down", "KeybdEvent 9 up"));
}

TEST_F(InputActionsTest, ClipboardFailures) {
    desktop.clipboardBusy = true;
    EXPECT_FALSE(keyboard.SetClipboardText("x"));
    EXPECT_THAT(desktop.calls, ElementsAre("OpenClipboard"));
    desktop.calls.clear();
    desktop.clipboardBusy = false;
    desktop.clipboardMemoryFails = true;
    EXPECT_FALSE(keyboard.SetClipboardText("x"));
    EXPECT_THAT(desktop.calls, ElementsAre("OpenClipboard", "EmptyClipboard", "SetClipboardText x",
                                           "CloseClipboard"));
}

TEST(EscapeForSendKeysTest, EscapesTheFourCharactersOnly) {
    EXPECT_EQ(EscapeForSendKeys("a+b^c%d~e"), "a{+}b{^}c{%}d{~}e");
    EXPECT_EQ(EscapeForSendKeys("{ENTER}(x)"), "{ENTER}(x)");
    EXPECT_EQ(EscapeForSendKeys("aAbB#$%"), "aAbB#${%}");
    // "^" as the second byte of a two-byte character is left alone
    EXPECT_EQ(EscapeForSendKeys("\x81^"), "\x81^");
}

// A value typed by 键盘按键 is text: the syntax's other characters go in
// braces, a two-byte character's second byte left alone.
TEST(BraceSyntaxCharactersTest, BracesTheSixOnly) {
    EXPECT_EQ(BraceSyntaxCharacters("{DEL 5}f(x)[y]"), "{{}DEL 5{}}f{(}x{)}{[}y{]}");
    EXPECT_EQ(BraceSyntaxCharacters("a+b^%~"), "a+b^%~");
    EXPECT_EQ(BraceSyntaxCharacters("\x81{\x81]"), "\x81{\x81]");
}

TEST_F(InputActionsTest, TypingGoesThroughOurEngineAsMarkedEvents) {
    keyboard.TypeText("a+B");
    EXPECT_THAT(desktop.calls, ElementsAre("SendInput 10"));
    EXPECT_THAT(desktop.sentInput,
                ElementsAre(KeyInput{'A', false, false}, KeyInput{'A', false, true},
                            KeyInput{0x10, false, false}, KeyInput{0xBB, false, false},
                            KeyInput{0xBB, false, true}, KeyInput{0x10, false, true},
                            KeyInput{0x10, false, false}, KeyInput{'B', false, false},
                            KeyInput{'B', false, true}, KeyInput{0x10, false, true}));
}

// A long text goes out a few events at a time, with the window's messages
// dispatched between, so that a stop takes effect at once.
TEST_F(InputActionsTest, ALongTextGoesOutInPiecesAndAStopEndsItReleasingHeldKeys) {
    keyboard.TypeText(std::string(40, 'a'));
    EXPECT_THAT(desktop.calls, ElementsAre("SendInput 32", "SendInput 32", "SendInput 16"));
    EXPECT_EQ(desktop.sentInput.size(), 80u);

    desktop.calls.clear();
    desktop.sentInput.clear();
    std::stop_source stop;
    loop.Post([&] { stop.request_stop(); });  // the corner, between two pieces
    keyboard.TypeKeys("x+(" + std::string(40, 'a') + ")", stop.get_token());
    // The first piece ends with Shift and A down: they are let up, in the
    // reverse order, and nothing more is typed.
    EXPECT_THAT(desktop.calls, ElementsAre("SendInput 32", "SendInput 2"));
    EXPECT_THAT(std::vector<KeyInput>(desktop.sentInput.end() - 4, desktop.sentInput.end()),
                ElementsAre(KeyInput{0x10, false, false}, KeyInput{'A', false, false},
                            KeyInput{'A', false, true}, KeyInput{0x10, false, true}));
}

// The longest line a step may hold in keys: 400 keys repeated 100,000
// times, each held with Shift, after an "x".
std::string LongestLine() {
    std::string line = "x+(";
    for (int i = 0; i < 400; ++i) {
        line += "{a 100000}";
    }
    return line + ")";
}

// A desktop on which a stop is requested as the `stopAt`th piece goes out:
// the corner, at any moment of a line.
struct StoppingDesktop : fakes::RecordingDesktop {
    void SendInput(const std::vector<KeyInput>& events, std::uintptr_t extraInfo) override {
        RecordingDesktop::SendInput(events, extraInfo);
        if (--stopAt == 0) {
            stop.request_stop();
        }
    }
    std::stop_source stop;
    int stopAt = 0;
};

// The line is typed as it is read, never expanded whole: a stop while a
// piece goes out ends it before the next, the keys held let up.
TEST(TypeKeysStopTest, AStopMidLineEndsTheLongestLineAtTheNextPiece) {
    for (int stopAt : {1, 3}) {
        fakes::VirtualEventLoop loop;
        StoppingDesktop desktop;
        desktop.stopAt = stopAt;
        KeyboardActions keyboard{desktop, loop};
        keyboard.TypeKeys(LongestLine(), desktop.stop.get_token());
        std::vector<std::string> calls(static_cast<std::size_t>(stopAt), "SendInput 32");
        calls.push_back("SendInput 2");
        EXPECT_EQ(desktop.calls, calls);
        // Each piece ends with Shift and A down.
        EXPECT_THAT(std::vector<KeyInput>(desktop.sentInput.end() - 4, desktop.sentInput.end()),
                    ElementsAre(KeyInput{0x10, false, false}, KeyInput{'A', false, false},
                                KeyInput{'A', false, true}, KeyInput{0x10, false, true}));
    }
}

TEST_F(InputActionsTest, AnEmptyOrUnreadableTextSendsNothing) {
    keyboard.TypeText("");
    keyboard.TypeText("{NOSUCHKEY}");
    EXPECT_THAT(desktop.calls, IsEmpty());
}

TEST_F(InputActionsTest, CharactersWithoutAKeyAreTypedAsUnicode) {
    keyboard.TypeText("\xC4\xE3");  // 你 in GBK
    EXPECT_THAT(desktop.sentInput,
                ElementsAre(KeyInput{0x4F60, true, false}, KeyInput{0x4F60, true, true}));
}

TEST(LaunchTest, FolderOfPathStepsOverTwoByteCharacters) {
    EXPECT_EQ(FolderOfPath("C:\\Tools\\app.exe"), "C:\\Tools\\");
    EXPECT_EQ(FolderOfPath("app.exe"), "");
    EXPECT_EQ(FolderOfPath("C:\\\x81\\x.exe"), "C:\\");  // 0x5C as a second byte
}

TEST(LaunchTest, LaunchFileUsesTheFolderOfThePath) {
    fakes::RecordingDesktop desktop;
    LaunchFile(desktop, "C:\\Tools\\app.exe");
    LaunchFile(desktop, "app.exe");
    EXPECT_THAT(desktop.calls, ElementsAre("ShellExecute C:\\Tools\\app.exe in [C:\\Tools\\]",
                                           "ShellExecute app.exe in []"));
}

TEST(LaunchTest, CommandLineLaunchCutsSeventeenBytesForTheFolder) {
    fakes::RecordingDesktop desktop;
    const std::string shortPath = "C:\\a\\b\\game12.exe";               // 17 bytes
    const std::string longPath = "C:\\Games\\zt\\bin\\zhengtu_ab.exe";  // 30 bytes
    ASSERT_EQ(shortPath.size(), 17u);
    ASSERT_EQ(longPath.size(), 30u);
    fakes::MemoryFiles files;
    files.files[PathFromGbk(shortPath)] = "";
    files.files[PathFromGbk(longPath)] = "";
    EXPECT_TRUE(LaunchWithCommandLine(desktop, files, shortPath));
    EXPECT_TRUE(LaunchWithCommandLine(desktop, files, longPath));
    EXPECT_FALSE(LaunchWithCommandLine(desktop, files, "C:\\missing.exe"));
    const std::string line = std::string(kFixedCommandLine);
    EXPECT_EQ(line.size(), 56u);
    EXPECT_THAT(desktop.calls,
                ElementsAre("CreateProcess " + shortPath + " [" + line + "] in []",
                            "CreateProcess " + longPath + " [" + line + "] in [C:\\Games\\zt\\b]"));
}

}  // namespace
}  // namespace lingxi
