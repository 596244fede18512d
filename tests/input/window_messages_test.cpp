// The messages that stand for clicks and keys sent to a window in the
// background: which messages, in which order, with which parameters.
#include "input/window_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing::ElementsAreArray;
using testing_cases::PrintTo;

// A key's scan code, made up so that it shows where it lands in lParam.
int FakeScan(std::uint8_t key) {
    return key + 1;
}

constexpr std::intptr_t kAt_5_7 = (7 << 16) | 5;

struct MouseCase {
    const char* name;
    MouseButton button;
    ButtonAction action;
    bool takesDoubleClicks;
    std::vector<WindowMessage> messages;
};

class MouseMessagesTest : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseMessagesTest, AClickIsAMoveThenThePressesWithTheButtonHeldAsARealOne) {
    const MouseCase& c = GetParam();
    EXPECT_THAT(MouseMessages(c.button, c.action, {5, 7}, c.takesDoubleClicks),
                ElementsAreArray(c.messages))
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MouseMessagesTest,
    testing::Values(MouseCase{"left click",
                              MouseButton::Left,
                              ButtonAction::Click,
                              false,
                              {{kWmMouseMove, 0, kAt_5_7},
                               {kWmLButtonDown, kMkLButton, kAt_5_7},
                               {kWmLButtonUp, 0, kAt_5_7}}},
                    MouseCase{"right click",
                              MouseButton::Right,
                              ButtonAction::Click,
                              false,
                              {{kWmMouseMove, 0, kAt_5_7},
                               {kWmRButtonDown, kMkRButton, kAt_5_7},
                               {kWmRButtonUp, 0, kAt_5_7}}},
                    MouseCase{"middle click",
                              MouseButton::Middle,
                              ButtonAction::Click,
                              false,
                              {{kWmMouseMove, 0, kAt_5_7},
                               {kWmMButtonDown, kMkMButton, kAt_5_7},
                               {kWmMButtonUp, 0, kAt_5_7}}},
                    MouseCase{"double click, a class that takes them",
                              MouseButton::Left,
                              ButtonAction::DoubleClick,
                              true,
                              {{kWmMouseMove, 0, kAt_5_7},
                               {kWmLButtonDown, kMkLButton, kAt_5_7},
                               {kWmLButtonUp, 0, kAt_5_7},
                               {kWmLButtonDblClk, kMkLButton, kAt_5_7},
                               {kWmLButtonUp, 0, kAt_5_7}}},
                    MouseCase{"double click, a class that does not",
                              MouseButton::Left,
                              ButtonAction::DoubleClick,
                              false,
                              {{kWmMouseMove, 0, kAt_5_7},
                               {kWmLButtonDown, kMkLButton, kAt_5_7},
                               {kWmLButtonUp, 0, kAt_5_7},
                               {kWmLButtonDown, kMkLButton, kAt_5_7},
                               {kWmLButtonUp, 0, kAt_5_7}}},
                    MouseCase{"press only",
                              MouseButton::Right,
                              ButtonAction::PressOnly,
                              false,
                              {{kWmMouseMove, 0, kAt_5_7}, {kWmRButtonDown, kMkRButton, kAt_5_7}}},
                    MouseCase{"release only: the move holds the button",
                              MouseButton::Left,
                              ButtonAction::ReleaseOnly,
                              false,
                              {{kWmMouseMove, kMkLButton, kAt_5_7}, {kWmLButtonUp, 0, kAt_5_7}}}));

TEST(PointParamTest, EachCoordinateIsASigned16BitWord) {
    EXPECT_EQ(PointParam({0, 0}), 0);
    EXPECT_EQ(PointParam({1, 2}), 0x00020001);
    EXPECT_EQ(PointParam({-1, -2}), 0xFFFEFFFF);
    EXPECT_EQ(PointParam({1920, 1080}), 0x04380780);
}

// lParam of a key message: repeat 1, the scan code, Alt held, going up.
std::intptr_t Down(std::uint8_t key, bool alt = false) {
    return 1 | (std::intptr_t{FakeScan(key)} << 16) | (alt ? std::intptr_t{1} << 29 : 0);
}
std::intptr_t Up(std::uint8_t key, bool alt = false) {
    return Down(key, alt) | (std::intptr_t{3} << 30);
}
constexpr std::intptr_t kCharParam = 1;
constexpr std::intptr_t kSysCharParam = 1 | (std::intptr_t{1} << 29);

struct KeysCase {
    const char* text;  // strokes in the typing syntax, UTF-8
    std::vector<WindowMessage> messages;
};

class KeyStrokeMessagesTest : public testing::TestWithParam<KeysCase> {};

TEST_P(KeyStrokeMessagesTest, CharactersGoAsThemselvesAndOtherKeysDownAndUp) {
    const std::u16string keys = GbkToUtf16(Utf8ToGbk(GetParam().text));
    SendKeysReader reader(keys);
    std::vector<WindowMessage> messages;
    while (std::optional<KeyRun> run = reader.Next()) {
        for (int i = 0; i < run->count; ++i) {
            for (const WindowMessage& m : KeyStrokeMessages(run->stroke, FakeScan)) {
                messages.push_back(m);
            }
        }
    }
    EXPECT_THAT(messages, ElementsAreArray(GetParam().messages)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, KeyStrokeMessagesTest,
    testing::Values(
        KeysCase{"a", {{kWmChar, u'a', kCharParam}}}, KeysCase{"A", {{kWmChar, u'A', kCharParam}}},
        KeysCase{"中", {{kWmChar, u'中', kCharParam}}},
        KeysCase{"{a 2}", {{kWmChar, u'a', kCharParam}, {kWmChar, u'a', kCharParam}}},
        // Shift picks the capital; the key messages say Shift was held.
        KeysCase{"+a",
                 {{kWmKeyDown, 0x10, Down(0x10)},
                  {kWmChar, u'A', kCharParam},
                  {kWmKeyUp, 0x10, Up(0x10)}}},
        // Ctrl with a letter is its control character, whatever the case.
        KeysCase{
            "^a",
            {{kWmKeyDown, 0x11, Down(0x11)}, {kWmChar, 1, kCharParam}, {kWmKeyUp, 0x11, Up(0x11)}}},
        KeysCase{"^V",
                 {{kWmKeyDown, 0x11, Down(0x11)},
                  {kWmChar, 22, kCharParam},
                  {kWmKeyUp, 0x11, Up(0x11)}}},
        // Alt with a character is a system character, as menus take it.
        KeysCase{"%f",
                 {{kWmSysKeyDown, 0x12, Down(0x12, true)},
                  {kWmSysChar, u'f', kSysCharParam},
                  {kWmSysKeyUp, 0x12, Up(0x12, true)}}},
        // Any other key goes down and up, Enter, Tab, Backspace and Esc
        // with the character translation would give them.
        KeysCase{"{ENTER}",
                 {{kWmKeyDown, 0x0D, Down(0x0D)},
                  {kWmChar, u'\r', Down(0x0D)},
                  {kWmKeyUp, 0x0D, Up(0x0D)}}},
        KeysCase{"~",
                 {{kWmKeyDown, 0x0D, Down(0x0D)},
                  {kWmChar, u'\r', Down(0x0D)},
                  {kWmKeyUp, 0x0D, Up(0x0D)}}},
        KeysCase{"{ESC}",
                 {{kWmKeyDown, 0x1B, Down(0x1B)},
                  {kWmChar, 0x1B, Down(0x1B)},
                  {kWmKeyUp, 0x1B, Up(0x1B)}}},
        KeysCase{"{LEFT}", {{kWmKeyDown, 0x25, Down(0x25)}, {kWmKeyUp, 0x25, Up(0x25)}}},
        // Not with Ctrl: translation gives Ctrl+Enter no carriage return.
        KeysCase{"^{ENTER}",
                 {{kWmKeyDown, 0x11, Down(0x11)},
                  {kWmKeyDown, 0x0D, Down(0x0D)},
                  {kWmKeyUp, 0x0D, Up(0x0D)},
                  {kWmKeyUp, 0x11, Up(0x11)}}},
        KeysCase{"%{F4}",
                 {{kWmSysKeyDown, 0x12, Down(0x12, true)},
                  {kWmSysKeyDown, 0x73, Down(0x73, true)},
                  {kWmSysKeyUp, 0x73, Up(0x73, true)},
                  {kWmSysKeyUp, 0x12, Up(0x12, true)}}},
        // With Ctrl and Alt together no key is a system key.
        KeysCase{"^%{DEL}",
                 {{kWmKeyDown, 0x11, Down(0x11)},
                  {kWmKeyDown, 0x12, Down(0x12)},
                  {kWmKeyDown, 0x2E, Down(0x2E)},
                  {kWmKeyUp, 0x2E, Up(0x2E)},
                  {kWmKeyUp, 0x12, Up(0x12)},
                  {kWmKeyUp, 0x11, Up(0x11)}}}));

TEST(KeyChordMessagesTest, ModifiersAreHeldForTheKeysThatFollow) {
    EXPECT_THAT(
        KeyChordMessages({0x11, 'A'}, FakeScan),
        ElementsAreArray(std::vector<WindowMessage>{
            {kWmKeyDown, 0x11, Down(0x11)}, {kWmChar, 1, kCharParam}, {kWmKeyUp, 0x11, Up(0x11)}}));
    EXPECT_THAT(KeyChordMessages({0x2E, 0}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmKeyDown, 0x2E, Down(0x2E)},
                                                            {kWmKeyUp, 0x2E, Up(0x2E)}}));
    // A key that types the same on every layout types its character.
    EXPECT_THAT(KeyChordMessages({'Q'}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmChar, u'q', kCharParam}}));
    EXPECT_THAT(KeyChordMessages({0x20}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmChar, u' ', kCharParam}}));
    EXPECT_THAT(KeyChordMessages({0x6B}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmChar, u'+', kCharParam}}));
    EXPECT_THAT(KeyChordMessages({0x63}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmChar, u'3', kCharParam}}));
    // Ctrl with anything but a letter types nothing.
    EXPECT_THAT(KeyChordMessages({0x11, '1'}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmKeyDown, 0x11, Down(0x11)},
                                                            {kWmKeyUp, 0x11, Up(0x11)}}));
    EXPECT_THAT(KeyChordMessages({0x10, '7'}, FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmKeyDown, 0x10, Down(0x10)},
                                                            {kWmChar, u'7', kCharParam},
                                                            {kWmKeyUp, 0x10, Up(0x10)}}));
}

TEST(CharacterMessagesTest, ATextIsItsCharactersWithEveryLineBreakAsEnter) {
    std::vector<WindowMessage> expected;
    for (char16_t c : std::u16string(u"a\rb\r中")) {
        expected.push_back({kWmChar, c, kCharParam});
    }
    EXPECT_THAT(CharacterMessages(u"a\r\nb\n中", FakeScan), ElementsAreArray(expected));
    // Special characters of the typing syntax are text here.
    EXPECT_THAT(CharacterMessages(u"+{", FakeScan),
                ElementsAreArray(std::vector<WindowMessage>{{kWmChar, u'+', kCharParam},
                                                            {kWmChar, u'{', kCharParam}}));
}

}  // namespace
}  // namespace lingxi
