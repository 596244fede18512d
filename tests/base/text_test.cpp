/*
 * Checks the byte-string helpers for GBK text: splitting, reading and writing integers, finding,
 * cutting, replacing, and converting between GBK, UTF-8 and UTF-16. Split, Find and Replace step
 * over two-byte characters, so a second byte equal to the delimiter or the sought text never
 * matches. Left, Right and Mid count raw bytes and may cut a character in half. Find and FindLast
 * give 1-based positions and -1 for none.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// A two-byte GBK character whose second byte is "|", and one whose second
// byte is ",": neither may ever be taken for a separator.
const Text kBarTrail = "\x81|";
const Text kCommaTrail = "\x81,";

struct SplitCase {
    Text text;
    Text delimiter;
    TextList items;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheItems) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Split(c.text, c.delimiter), c.items);
}

// A trailing delimiter adds no empty item, so "a,b," gives two items and "," gives one empty item.
// Empty text gives no items, and a lone "\n" is not the "\r\n" delimiter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(SplitCase{"a,,b", ",", {"a", "", "b"}}, SplitCase{"a,b,", ",", {"a", "b"}},
                    SplitCase{",a", ",", {"", "a"}}, SplitCase{"x", "|", {"x"}},
                    SplitCase{"", "|", {}}, SplitCase{"|x", "|", {"", "x"}},
                    SplitCase{"a||b", "|", {"a", "", "b"}}, SplitCase{",", ",", {""}},
                    SplitCase{",,", ",", {"", ""}},
                    SplitCase{"a" + kBarTrail + "b|c", "|", {"a" + kBarTrail + "b", "c"}},
                    SplitCase{kCommaTrail + ",1", ",", {kCommaTrail, "1"}},
                    SplitCase{"a\r\nb\r\n", "\r\n", {"a", "b"}},
                    SplitCase{"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
                    SplitCase{"a\nb", "\r\n", {"a\nb"}}));

struct IntegerCase {
    Text text;
    std::int32_t value;
};

class ToIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToIntegerTest, ReadsTheNumber) {
    EXPECT_EQ(ToInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// Reading skips leading whitespace, takes one optional sign and stops at the first non-digit,
// giving 0 when no digit follows. Values wrap modulo 2^32, so 4294967297, which is 2^32 + 1, reads
// as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToIntegerTest,
    testing::Values(IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"12abc", 12},
                    IntegerCase{"-1", -1}, IntegerCase{"+5", 5}, IntegerCase{" 7", 7},
                    IntegerCase{"\t\r\n 8", 8}, IntegerCase{"- 3", 0}, IntegerCase{"--3", 0},
                    IntegerCase{"007", 7}, IntegerCase{"1 2", 1},
                    // full-width digits, sign and space (0xA3B1 is "1", 0xA1A1 a space)
                    IntegerCase{"\xA3\xB1\xA3\xB2", 12}, IntegerCase{"\xA3\xAD\xA3\xB5", -5},
                    IntegerCase{"\xA1\xA1"
                                "9",
                                9},
                    IntegerCase{"4\xA3\xB0", 40},
                    // a full-width letter ends the digits like an ASCII one
                    IntegerCase{"3\xA3\xE1"
                                "4",
                                3},
                    // wrap-around on overflow
                    IntegerCase{"2147483647", 2147483647}, IntegerCase{"2147483648", INT32_MIN},
                    IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"4294967297", 1},
                    IntegerCase{"-4294967295", 1},
                    IntegerCase{"1208925819614629174706177", 1}));  // 2^80 + 1

// Text with no digits fits, since it reads as 0. Only digits whose value leaves the 32-bit signed
// range are refused.
TEST(FitsInIntegerTest, TellsDigitsThatWrapFromThoseThatFit) {
    for (const char* fits : {"", "abc", "0", "2147483647", "-2147483648", "+12x", " 007"}) {
        EXPECT_TRUE(FitsInInteger(fits)) << fits;
    }
    for (const char* wraps : {"2147483648", "-2147483649", "4294967297", "99999999999999999999"}) {
        EXPECT_FALSE(FitsInInteger(wraps)) << wraps;
    }
}

// Unlike ToInteger, the whole text must be one number, with whitespace allowed only around it.
// There is no length limit: twenty nines still count.
TEST(IsWholeNumberTest, TellsNumbersFromTextThatStartsWithDigits) {
    // "\xA3\xB3" is a full-width 3, "\xA1\xA1" the full-width space.
    for (const char* number : {"0", "12", "-1", "+5", " 7 ", "\t8\r\n", "\xA3\xB3",
                               "\xA1\xA1"
                               "9",
                               "99999999999999999999"}) {
        EXPECT_TRUE(IsWholeNumber(number)) << number;
    }
    for (const char* other : {"", " ", "abc", "12abc", "1.5", "- 3", "--3", "+", "3 4",
                              "\xB5\xC7\xC2\xBC"}) {  // "登录"
        EXPECT_FALSE(IsWholeNumber(other)) << other;
    }
}

TEST(ToTextTest, WritesPlainDecimal) {
    EXPECT_EQ(ToText(0), "0");
    EXPECT_EQ(ToText(-12), "-12");
    EXPECT_EQ(ToText(INT32_MIN), "-2147483648");
}

struct FindCase {
    Text text;
    Text sought;
    FindOptions options;
    int first;
    int last;
};

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsFirstAndLast) {
    const FindCase& c = GetParam();
    EXPECT_EQ(Find(c.text, c.sought, c.options), c.first) << c.text << " / " << c.sought;
    EXPECT_EQ(FindLast(c.text, c.sought, c.options), c.last) << c.text << " / " << c.sought;
}

// An empty sought text is found at 1 in any non-empty text, but not in empty text. A start of 3
// skips the "bc" at 2, a negative start searches from the beginning, and a start past the end
// finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    testing::Values(
        FindCase{"abcabc", "bc", {}, 2, 5}, FindCase{"abc", "x", {}, -1, -1},
        // the last occurrence overlaps the one before it
        FindCase{"a===", "==", {}, 2, 3}, FindCase{"aaaa", "aa", {}, 1, 3},
        // ...but never starts on the second byte of a character
        FindCase{"\x81\x81\x81\x81", "\x81\x81", {}, 1, 3},
        FindCase{"abcabc", "bc", {.start = 3}, 5, 5}, FindCase{"abcabc", "bc", {.start = -4}, 2, 5},
        FindCase{"abc", "c", {.start = 4}, -1, -1}, FindCase{"aBcAbC", "abc", {}, -1, -1},
        FindCase{"aBcAbC", "abc", {.caseBlind = true}, 1, 4},
        FindCase{"[KEY]=1", "[key]", {.caseBlind = true}, 1, 1}, FindCase{"x=1", "", {}, 1, 1},
        FindCase{"", "", {}, -1, -1}, FindCase{"", "a", {}, -1, -1},
        // never a match on the second byte of a character
        FindCase{kBarTrail, "|", {}, -1, -1}, FindCase{kBarTrail + "|", "|", {}, 3, 3},
        // a trail byte that is a letter is compared exactly
        FindCase{"\x81"
                 "a",
                 "\x81"
                 "A",
                 {.caseBlind = true},
                 -1,
                 -1},
        FindCase{"\x81"
                 "a",
                 "\x81"
                 "a",
                 {.caseBlind = true},
                 1,
                 1}));

// Mid takes a 1-based start and a length, so Mid("abcd", 2, 2) is "bc". A start of 0, a start past
// the end, a zero length or a negative count gives empty text.
TEST(CutTest, LeftRightAndMidCountBytes) {
    EXPECT_EQ(Left("abcd", 2), "ab");
    EXPECT_EQ(Left("abcd", 0), "");
    EXPECT_EQ(Left("abcd", -1), "");
    EXPECT_EQ(Left("abcd", 9), "abcd");
    EXPECT_EQ(Right("abcd", 2), "cd");
    EXPECT_EQ(Right("abcd", -2), "");
    EXPECT_EQ(Right("abcd", 9), "abcd");
    EXPECT_EQ(Mid("abcd", 2, 2), "bc");
    EXPECT_EQ(Mid("abcd", 3, 9), "cd");
    EXPECT_EQ(Mid("abcd", 0, 2), "");
    EXPECT_EQ(Mid("abcd", 5, 1), "");
    EXPECT_EQ(Mid("abcd", 1, 0), "");
    // they may cut a two-byte character in half
    EXPECT_EQ(Left("\xC4\xE3", 1), "\xC4");
}

// Replacement runs left to right without overlap, so "aaa" with "aa" becomes "ba". An empty sought
// text changes nothing, and a "^" that is the second byte of a character is left as it is.
TEST(ReplaceTest, StepsOverTwoByteCharacters) {
    EXPECT_EQ(Replace("a+b+c", "+", "{+}"), "a{+}b{+}c");
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("\x81^^", "^", "{^}"), "\x81^{^}");
    EXPECT_EQ(Replace("", "+", "{+}"), "");
}

// The GBK bytes are checked exactly, then each direction converts back to the same text.
TEST(CodePageTest, RoundTripsChineseText) {
    const std::string utf8 = "灵犀快守.ini";
    Text gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk, "\xC1\xE9\xCF\xAC\xBF\xEC\xCA\xD8.ini");
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    EXPECT_EQ(GbkToUtf16(gbk), u"灵犀快守.ini");
    EXPECT_EQ(Utf16ToGbk(u"灵犀快守.ini"), gbk);
}

// An invalid GBK byte becomes U+FFFD in UTF-8. What GBK cannot hold, such as an emoji or a lone
// surrogate, becomes "?".
TEST(CodePageTest, ReplacesWhatCannotBeConverted) {
    EXPECT_EQ(GbkToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                        "b"),
              "a?b");
    EXPECT_EQ(Utf16ToGbk(u"x\xD800y"), "x?y");
}

// Typed text is stored only when GBK holds every character of it: "?"
// typed is kept, a character that would become "?" is not.
TEST(CodePageTest, ExactGbkRefusesWhatWouldChange) {
    EXPECT_EQ(ExactGbk(u"激活窗口,a?"), Utf8ToGbk("激活窗口,a?"));
    EXPECT_EQ(ExactGbk(u""), "");
    // Each of these holds a character outside GBK or a lone surrogate, so nothing is returned. The
    // failure message prints the lossy "?" form.
    for (std::u16string_view lost : {u"激活窗口,\u2615", u"\U0001F642", u"스크립트", u"x\xD800y"}) {
        EXPECT_EQ(ExactGbk(lost), std::nullopt) << GbkToUtf8(Utf16ToGbk(lost));
    }
}

}  // namespace
}  // namespace lingxi
