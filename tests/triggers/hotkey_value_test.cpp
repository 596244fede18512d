// The stored custom hotkey: what the hotkey window writes is what the start
// and the trigger choice read back.
#include "triggers/hotkey_value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct RoundTrip {
    const char* what;
    Text name;
    Text codes;  // as 编辑框热键输入 holds them
    Text stored;
};

class HotkeyValueRoundTripTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(HotkeyValueRoundTripTest, ReadsBackTheNameAndTheCodesThatWereStored) {
    const RoundTrip& c = GetParam();
    Text stored = FormatHotkeyValue(c.name, c.codes);
    EXPECT_EQ(stored, c.stored) << c.what;
    std::optional<HotkeyValue> read = ParseHotkeyValue(stored);
    ASSERT_TRUE(read.has_value()) << c.what;
    EXPECT_EQ(read->name, c.name) << c.what;
    EXPECT_THAT(read->codes, ElementsAreArray(SplitHotkeyCodes(c.codes))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotkeyValueRoundTripTest,
    testing::Values(
        RoundTrip{"two keys", "Go", "130|97", "Go|130|97"}, RoundTrip{"one key", "F", "59", "F|59"},
        RoundTrip{"a GBK name", Utf8ToGbk("开始"), "130|131|97", Utf8ToGbk("开始") + "|130|131|97"},
        // Its second byte is "|": no separator inside a character.
        RoundTrip{"a name with a bar byte", Utf8ToGbk("東"), "130", Utf8ToGbk("東") + "|130"},
        // Typed into the box by hand: the bytes are kept as typed.
        RoundTrip{"a trailing bar", "Go", "130|", "Go|130|"},
        RoundTrip{"an empty code", "Go", "130||97", "Go|130||97"}));

TEST(HotkeyValueTest, CapturedCodesAreShownJoinedAndSplitBackInOrder) {
    EXPECT_EQ(JoinHotkeyCodes({130, 97}), "130|97");
    EXPECT_EQ(JoinHotkeyCodes({27}), "27");
    EXPECT_EQ(JoinHotkeyCodes({}), "");
    EXPECT_THAT(SplitHotkeyCodes(JoinHotkeyCodes({130, 131, 97})), ElementsAre("130", "131", "97"));
}

TEST(HotkeyValueTest, AnEmptyValueIsNoHotkeyAndANameAloneHasNoCodes) {
    EXPECT_FALSE(ParseHotkeyValue("").has_value());
    std::optional<HotkeyValue> alone = ParseHotkeyValue("Go");
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->name, "Go");
    EXPECT_THAT(alone->codes, IsEmpty());
}

TEST(HotkeyValueTest, OnlyANameWithABarCharacterBreaksTheValue) {
    EXPECT_TRUE(BreaksHotkeyValue("a|b"));
    EXPECT_TRUE(BreaksHotkeyValue("|"));
    EXPECT_FALSE(BreaksHotkeyValue("Go"));
    EXPECT_FALSE(BreaksHotkeyValue(Utf8ToGbk("東")));  // "|" only as a second byte
}

}  // namespace
}  // namespace lingxi
