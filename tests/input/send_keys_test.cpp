#include "input/send_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

KeyStroke Char(char16_t c, int modifiers = 0) {
    return {true, c, 0, modifiers};
}
KeyStroke Key(std::uint8_t vk, int modifiers = 0) {
    return {false, 0, vk, modifiers};
}

// The strokes of a line, each run's stroke as often as its count; nullopt
// where the line breaks the syntax.
std::optional<std::vector<KeyStroke>> Strokes(std::u16string_view keys) {
    SendKeysReader reader(keys);
    std::vector<KeyStroke> strokes;
    while (std::optional<KeyRun> run = reader.Next()) {
        strokes.insert(strokes.end(), static_cast<std::size_t>(run->count), run->stroke);
    }
    if (reader.Broken()) {
        return std::nullopt;
    }
    return strokes;
}

struct ParseCase {
    std::u16string keys;
    std::vector<KeyStroke> strokes;
};

class ParseSendKeysTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSendKeysTest, GivesTheStrokes) {
    std::optional<std::vector<KeyStroke>> strokes = Strokes(GetParam().keys);
    ASSERT_TRUE(strokes.has_value());
    EXPECT_EQ(*strokes, GetParam().strokes);
    EXPECT_TRUE(FollowsSendKeys(GetParam().keys));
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

TEST(ParseSendKeysTest, TheLargestCountIsOneHundredThousandAndComesAsOneRun) {
    SendKeysReader reader(u"{a 100000}b");
    std::optional<KeyRun> run = reader.Next();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->stroke, Char(u'a'));
    EXPECT_EQ(run->count, 100000);
    run = reader.Next();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->count, 1);
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Broken());
}

TEST(ParseSendKeysTest, RefusesBrokenSyntax) {
    // A count too large or not made of digits leaves the whole text a key
    // name, which no key has; the count's value never overflows.
    for (std::u16string keys :
         {u"{", u"{ENTER", u"}", u"(a", u"a)", u"{NOSUCH}", u"{F17}", u"{}", u"{a 99999999999}",
          u"{a 100001}", u"{a \u4e2d\u6587\u4e2d\u6587\u4e2d\u6587}", u"{a 12\u4e2d}"}) {
        EXPECT_FALSE(Strokes(keys).has_value()) << std::string(keys.begin(), keys.end());
        EXPECT_FALSE(FollowsSendKeys(keys)) << std::string(keys.begin(), keys.end());
    }
}

int UsLayout(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return c - u'a' + 'A';
    }
    if (c >= u'A' && c <= u'Z') {
        return (kShiftState << 8) | c;
    }
    return -1;
}

TEST(AppendKeyInputsTest, HoldsModifiersAroundEachKeyAndAddsTheLayoutsShift) {
    std::vector<KeyInput> events;
    for (const KeyStroke& stroke : {Char(u'A', kCtrlState), Key(0x0D, kAltState), Char(u'é')}) {
        AppendKeyInputs(stroke, UsLayout, events);
    }
    EXPECT_THAT(events,
                testing::ElementsAre(KeyInput{0x10, false, false}, KeyInput{0x11, false, false},
                                     KeyInput{'A', false, false}, KeyInput{'A', false, true},
                                     KeyInput{0x11, false, true}, KeyInput{0x10, false, true},
                                     KeyInput{0x12, false, false}, KeyInput{0x0D, false, false},
                                     KeyInput{0x0D, false, true}, KeyInput{0x12, false, true},
                                     KeyInput{u'é', true, false}, KeyInput{u'é', true, true}));
    events.clear();
    AppendKeyInputs(Char(u'A', kShiftState | kCtrlState | kAltState), UsLayout, events);
    EXPECT_EQ(events.size(), kMostEventsPerStroke);
}

KeyInput Down(std::uint16_t code) {
    return {code, false, false};
}
KeyInput Up(std::uint16_t code) {
    return {code, false, true};
}

// Every piece of a line's events, `pieceSize` at most each.
std::vector<std::vector<KeyInput>> Pieces(std::u16string_view keys, std::size_t pieceSize) {
    KeyInputPieces pieces(keys, UsLayout, pieceSize);
    std::vector<std::vector<KeyInput>> all;
    std::vector<KeyInput> piece;
    while (pieces.Next(piece)) {
        all.push_back(piece);
    }
    return all;
}

struct EventsCase {
    std::u16string keys;
    std::vector<KeyInput> events;
};

class KeyInputPiecesTest : public testing::TestWithParam<EventsCase> {};

// The events of a line, in pieces of any size, all full but the last, a
// stroke's events cut where a piece ends.
TEST_P(KeyInputPiecesTest, GiveTheLinesEventsInFullPieces) {
    const EventsCase& c = GetParam();
    for (std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{32}}) {
        std::vector<KeyInput> joined;
        const std::vector<std::vector<KeyInput>> pieces = Pieces(c.keys, size);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].size(),
                      i + 1 < pieces.size() ? size : (c.events.size() - 1) % size + 1)
                << i;
            joined.insert(joined.end(), pieces[i].begin(), pieces[i].end());
        }
        EXPECT_EQ(joined, c.events) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeyInputPiecesTest,
    testing::Values(
        EventsCase{u"a+B", {Down('A'), Up('A'), Down(0x10), Down('B'), Up('B'), Up(0x10)}},
        EventsCase{u"+(ab)c",
                   {Down(0x10), Down('A'), Up('A'), Up(0x10), Down(0x10), Down('B'), Up('B'),
                    Up(0x10), Down('C'), Up('C')}},
        EventsCase{u"^%{DEL}", {Down(0x11), Down(0x12), Down(0x2E), Up(0x2E), Up(0x12), Up(0x11)}},
        EventsCase{u"{LEFT 3}~",
                   {Down(0x25), Up(0x25), Down(0x25), Up(0x25), Down(0x25), Up(0x25), Down(0x0D),
                    Up(0x0D)}},
        EventsCase{u"{x 0}{y 0}z{a 0}", {Down('Z'), Up('Z')}},
        EventsCase{u"^(a+(b))",
                   {Down(0x11), Down('A'), Up('A'), Up(0x11), Down(0x10), Down(0x11), Down('B'),
                    Up('B'), Up(0x11), Up(0x10)}},
        EventsCase{
            u"你{{}",
            {{u'你', true, false}, {u'你', true, true}, {u'{', true, false}, {u'{', true, true}}},
        EventsCase{u"{a 20}", [] {
                       std::vector<KeyInput> events;
                       for (int i = 0; i < 20; ++i) {
                           events.push_back(Down('A'));
                           events.push_back(Up('A'));
                       }
                       return events;
                   }()}));

TEST(KeyInputPiecesTest, ALineThatBreaksTheSyntaxGivesNoPiece) {
    for (std::u16string keys : {u"", u"abc{", u"{a 3}(b", u"x)y", u"{a 100000}{NOSUCH}"}) {
        EXPECT_TRUE(Pieces(keys, 32).empty()) << std::string(keys.begin(), keys.end());
    }
}

// 400 keys repeated 100,000 times: the first pieces come at once, each at
// most the piece's size, from the first key only; no more of the line has
// been turned into events than the pieces taken.
TEST(KeyInputPiecesTest, RepeatsAreExpandedOnlyAsFarAsThePiecesTaken) {
    std::u16string keys;
    for (int i = 0; i < 400; ++i) {
        keys += u"{a 100000}";
    }
    int scans = 0;
    KeyInputPieces pieces(
        keys,
        [&scans](char16_t c) {
            ++scans;
            return UsLayout(c);
        },
        32);
    std::vector<KeyInput> piece;
    for (int taken = 0; taken < 10000; ++taken) {
        ASSERT_TRUE(pieces.Next(piece));
        ASSERT_EQ(piece.size(), 32u);
        EXPECT_EQ(piece.front(), Down('A'));
        EXPECT_EQ(piece.back(), Up('A'));
    }
    // 10,000 pieces of 16 presses are 160,000 presses: two runs begun.
    EXPECT_EQ(scans, 2);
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
        std::optional<std::vector<KeyStroke>> strokes = Strokes(u"{" + *name + u"}");
        ASSERT_TRUE(strokes && strokes->size() == 1) << int{c.virtualKey};
        EXPECT_EQ((*strokes)[0].virtualKey, c.virtualKey);
    }
    EXPECT_FALSE(NameOfKey(0x41));  // letters type themselves
    EXPECT_FALSE(NameOfKey(0x80));
}

}  // namespace
}  // namespace lingxi
