// The rules of a run's values: names, references filled in, the written
// forms of "," "=" "|", and comparisons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "steps/values.h"

namespace lingxi::steps {
namespace {

using testing_cases::PrintTo;

// Converts a UTF-8 literal to GBK, because the value functions take and return GBK Text while the
// test cases are written in UTF-8.
Text G(const std::string& utf8) {
    return Utf8ToGbk(utf8);
}

// Names may use CJK letters and may start with an underscore. They may not be empty, start with a
// digit, or hold spaces, ASCII punctuation, or full-width marks such as "，", "。" and "《》".
TEST(ValueNameTest, LettersDigitsAndUnderscoreNotStartingWithADigit) {
    for (const char* name : {"x", "次数", "_", "a_1", "第2次", "Ab9_中"}) {
        EXPECT_TRUE(IsValueName(G(name))) << name;
    }
    for (const char* name :
         {"", "1a", "a b", "a-b", "a,b", "$x", "a(b)", "次，数", "次。", "x=1", "a.b", "《名》"}) {
        EXPECT_FALSE(IsValueName(G(name))) << name;
    }
}

// One FillInValues case. `filled` is compared after converting the result back to UTF-8. In the
// "missing" case the expected line is empty, so a line with an unknown name yields no line, only
// the name.
struct FillCase {
    std::string what;
    std::string line;
    std::string filled;   // UTF-8
    std::string missing;  // the name without a value, or empty
};

class FillTest : public testing::TestWithParam<FillCase> {};

// The lookup returns nullopt for any name not in the map. `x` holds all three separators and `pay`
// holds a reference, so the cases can show how a value is written in and that it is not filled a
// second time.
TEST_P(FillTest, PutsTheValuesIn) {
    const std::map<Text, Text> values = {
        {G("次数"), "3"}, {"x", "1,2=3|4"}, {"pay", "$(x)"}, {"empty", ""}};
    FilledLine filled = FillInValues(G(GetParam().line), [&](const Text& name) {
        auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<Text>(found->second);
    });
    EXPECT_EQ(GbkToUtf8(filled.line), GetParam().filled);
    EXPECT_EQ(GbkToUtf8(filled.missing.value_or("")), GetParam().missing);
}

// Traces: "$(次数)0" gives "30", because the reference ends at ")" and the 0 stays. In "dollars",
// "$$" reads back as one "$" and a lone "$" is kept. In "missing", "$(次数)" is known but "等待" is
// not, so the line is dropped and "等待" is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    testing::Values(
        FillCase{"none", "鼠标移到,1,2", "鼠标移到,1,2", ""},
        FillCase{"two", "鼠标移到,$(次数),$(次数)0", "鼠标移到,3,30", ""},
        FillCase{"one_field_kept", "键盘按键,$(x)", "键盘按键,1{逗号}2{等号}3{竖线}4", ""},
        FillCase{"filled_once", "键盘按键,$(pay)", "键盘按键,$(x)", ""},
        FillCase{"empty_value", "键盘按键,[$(empty)]", "键盘按键,[]", ""},
        FillCase{"dollars", "键盘按键,$$(x) $$ $5 a$", "键盘按键,$(x) $ $5 a$", ""},
        FillCase{"no_name", "键盘按键,$() $(1a) $(a b) $(x", "键盘按键,$() $(1a) $(a b) $(x", ""},
        FillCase{"missing", "延迟,$(次数)$(等待)", "", "等待"}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.what; });

// WriteLineCharacters and ReadLineCharacters are inverses for ",", "=" and "|". Only the exact
// forms {逗号}, {等号} and {竖线} are read back; other braces are left as they are.
TEST(LineCharactersTest, WrittenAndReadBothWays) {
    const Text plain = G("你好,世界=1|2");
    const Text written = G("你好{逗号}世界{等号}1{竖线}2");
    EXPECT_EQ(WriteLineCharacters(plain), written);
    EXPECT_EQ(ReadLineCharacters(written), plain);
    // Other braces and text are left as they are.
    EXPECT_EQ(ReadLineCharacters(G("{ENTER}{逗}号")), G("{ENTER}{逗}号"));
}

struct CompareCase {
    std::string left;
    Comparison comparison;
    std::string right;
    bool holds;
};

// Each case evaluates Holds(left, comparison, right) after both sides are converted to GBK.
class CompareTest : public testing::TestWithParam<CompareCase> {};

// Worked cases: "9223372036854775808" is one past the int64 maximum, so it compares as text
// against "10". Its '9' sorts after '1', so Less is false. Likewise "10" < "9a" holds as text.
TEST_P(CompareTest, Holds) {
    EXPECT_EQ(Holds(G(GetParam().left), GetParam().comparison, G(GetParam().right)),
              GetParam().holds);
}

// Whole numbers compare as numbers, at the ends of their range too;
// anything else, even one side, compares as text.
INSTANTIATE_TEST_SUITE_P(Cases, CompareTest,
                         testing::Values(CompareCase{"4", Comparison::Less, "5", true},
                                         CompareCase{"5", Comparison::Less, "5", false},
                                         CompareCase{"5", Comparison::NotGreater, "5", true},
                                         CompareCase{"10", Comparison::Greater, "9", true},
                                         CompareCase{"-1", Comparison::Less, "0", true},
                                         CompareCase{" 5", Comparison::Equal, "+5", true},
                                         CompareCase{"9223372036854775807", Comparison::Greater,
                                                     "-9223372036854775808", true},
                                         CompareCase{"9223372036854775808", Comparison::Less, "10",
                                                     false},
                                         CompareCase{"10", Comparison::Less, "9a", true},
                                         CompareCase{"完成", Comparison::Equal, "完成", true},
                                         CompareCase{"完成", Comparison::NotEqual, "完成了", true},
                                         CompareCase{"a", Comparison::Less, "b", true},
                                         CompareCase{"b", Comparison::NotLess, "a", true},
                                         CompareCase{"", Comparison::Equal, "", true},
                                         CompareCase{"", Comparison::Less, "0", true}));

// A leading sign and surrounding spaces are accepted. A bare sign, a second sign, a fraction, an
// exponent, trailing letters or a value beyond int64 (20 nines) all give nullopt.
TEST(ValueNumberTest, ReadsWholeNumbersOnly) {
    EXPECT_EQ(ReadValueNumber(" -42 "), -42);
    EXPECT_EQ(ReadValueNumber("+7"), 7);
    for (const char* text : {"", "+", "1.5", "1e3", "5a", "--1", "+-1", "99999999999999999999"}) {
        EXPECT_EQ(ReadValueNumber(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace lingxi::steps
