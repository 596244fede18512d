#include "input/send_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lingxi {
namespace {

KeyStroke Char(char16_t c, int modifiers = 0) {
    return {true, c, 0, modifiers};
}
KeyStroke Key(std::uint8_t vk, int modifiers = 0) {
    return {false, 0, vk, modifiers};
}

struct ParseCase {
    std::u16string keys;
    std::vector<KeyStroke> strokes;
};

class ParseSendKeysTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSendKeysTest, GivesTheStrokes) {
    std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(GetParam().keys);
    ASSERT_TRUE(strokes.has_value());
    EXPECT_EQ(*strokes, GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSendKeysTest,
    testing::Values(
        ParseCase{u"", {}}, ParseCase{u"ab", {Char(u'a'), Char(u'b')}},
        // the escaped text of a+b^c%d~e types a+b^c%d~e
        ParseCase{u"a{+}b{^}c{%}d{~}e",
                  {Char(u'a'), Char(u'+'), Char(u'b'), Char(u'^'), Char(u'c'), Char(u'%'),
                   Char(u'd'), Char(u'~'), Char(u'e')}},
        ParseCase{u"{{}{}}{(}{)}", {Char(u'{'), Char(u'}'), Char(u'('), Char(u')')}},
        ParseCase{u"{ENTER}{tab}{F5}{F16}{BS}",
                  {Key(0x0D), Key(0x09), Key(0x74), Key(0x7F), Key(0x08)}},
        ParseCase{u"~", {Key(0x0D)}}, ParseCase{u"{LEFT 3}", {Key(0x25), Key(0x25), Key(0x25)}},
        ParseCase{u"{x 2}", {Char(u'x'), Char(u'x')}}, ParseCase{u"{x 0}", {}},
        ParseCase{u"+a", {Char(u'a', kShiftState)}},
        ParseCase{u"^%{DEL}", {Key(0x2E, kCtrlState | kAltState)}},
        ParseCase{u"+(ab)c", {Char(u'a', kShiftState), Char(u'b', kShiftState), Char(u'c')}},
        ParseCase{u"^(a+(b))", {Char(u'a', kCtrlState), Char(u'b', kCtrlState | kShiftState)}},
        ParseCase{u"你好", {Char(u'你'), Char(u'好')}},
        ParseCase{u"[x]", {Char(u'['), Char(u'x'), Char(u']')}}, ParseCase{u"{a 0}", {}},
        ParseCase{u"{x 2}", {Char(u'x'), Char(u'x')}}));

TEST(ParseSendKeysTest, TheLargestCountIsOneHundredThousand) {
    std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(u"{a 100000}");
    ASSERT_TRUE(strokes.has_value());
    EXPECT_EQ(strokes->size(), 100000u);
}

TEST(ParseSendKeysTest, RefusesBrokenSyntax) {
    // A count too large or not made of digits leaves the whole text a key
    // name, which no key has; the count's value never overflows.
    for (std::u16string keys :
         {u"{", u"{ENTER", u"}", u"(a", u"a)", u"{NOSUCH}", u"{F17}", u"{}", u"{a 99999999999}",
          u"{a 100001}", u"{a \u4e2d\u6587\u4e2d\u6587\u4e2d\u6587}", u"{a 12\u4e2d}"}) {
        EXPECT_FALSE(ParseSendKeys(keys).has_value()) << std::string(keys.begin(), keys.end());
    }
}

TEST(KeyInputsForTest, HoldsModifiersAroundEachKeyAndAddsTheLayoutsShift) {
    auto usLayout = [](char16_t c) -> int {
        if (c == u'a')
            return 'A';
        if (c == u'A')
            return (kShiftState << 8) | 'A';
        return -1;
    };
    std::vector<KeyInput> events =
        KeyInputsFor({Char(u'A', kCtrlState), Key(0x0D, kAltState), Char(u'é')}, usLayout);
    EXPECT_THAT(events,
                testing::ElementsAre(KeyInput{0x10, false, false}, KeyInput{0x11, false, false},
                                     KeyInput{'A', false, false}, KeyInput{'A', false, true},
                                     KeyInput{0x11, false, true}, KeyInput{0x10, false, true},
                                     KeyInput{0x12, false, false}, KeyInput{0x0D, false, false},
                                     KeyInput{0x0D, false, true}, KeyInput{0x12, false, true},
                                     KeyInput{u'é', true, false}, KeyInput{u'é', true, true}));
}

TEST(NameOfKeyTest, NamesReadBackAsTheirKeys) {
    struct Case {
        std::uint8_t virtualKey;
        std::u16string_view name;
    };
    for (Case c : {Case{0x0D, u"ENTER"}, Case{0x08, u"BACKSPACE"}, Case{0x2E, u"DELETE"},
                   Case{0x2D, u"INSERT"}, Case{0x22, u"PGDN"}, Case{0x70, u"F1"},
                   Case{0x7B, u"F12"}, Case{0x7F, u"F16"}}) {
        std::optional<std::u16string> name = NameOfKey(c.virtualKey);
        ASSERT_TRUE(name) << int{c.virtualKey};
        EXPECT_EQ(*name, c.name);
        std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(u"{" + *name + u"}");
        ASSERT_TRUE(strokes && strokes->size() == 1) << int{c.virtualKey};
        EXPECT_EQ((*strokes)[0].virtualKey, c.virtualKey);
    }
    EXPECT_FALSE(NameOfKey(0x41));  // letters type themselves
    EXPECT_FALSE(NameOfKey(0x80));
}

}  // namespace
}  // namespace lingxi
