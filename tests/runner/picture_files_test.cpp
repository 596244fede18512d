// Which names a find step's wildcards fit.
#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "runner/picture_files.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// One table row: a pattern, a file name, and whether FitsWildcards must accept that name.
struct FitCase {
    std::u16string pattern;
    std::u16string name;
    bool fits;
};

class WildcardFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WildcardFitTest, FitsAsWindowsNamesDo) {
    // The failure message narrows each char16_t of the pattern to a char, so only ASCII patterns
    // print as written.
    EXPECT_EQ(FitsWildcards(GetParam().pattern, GetParam().name), GetParam().fits)
        << std::string(GetParam().pattern.begin(), GetParam().pattern.end());
}

// The rows pin Windows rules. '*' takes any run of characters, even an empty one. '?' takes
// exactly one character, never zero, and a CJK character counts as one. The whole name must fit,
// so "*.bmp" rejects "x.bmp.txt". Case is ignored, as with "A*B" and "axxb". "a*b*c" rejects
// "abbbcb" because the name must end in c.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardFitTest,
    testing::Values(FitCase{u"*", u"", true}, FitCase{u"*", u"a.bmp", true},
                    FitCase{u"?", u"", false}, FitCase{u"a?.bmp", u"a1.bmp", true},
                    FitCase{u"a?.bmp", u"a.bmp", false}, FitCase{u"a?.bmp", u"a12.bmp", false},
                    FitCase{u"*.bmp", u"x.bmp.txt", false}, FitCase{u"*.bmp", u"x.bmp.bmp", true},
                    FitCase{u"A*B", u"axxb", true}, FitCase{u"a*b*c", u"abbbcbc", true},
                    FitCase{u"a*b*c", u"abbbcb", false}, FitCase{u"按钮*", u"按钮_悬停.bmp", true},
                    FitCase{u"按钮?.bmp", u"按钮甲.bmp", true},
                    FitCase{u"按钮*", u"按键.bmp", false}, FitCase{u"**?", u"x", true},
                    FitCase{u"a", u"A", true}));

// HasWildcards works on narrow GBK text. Only '*' and '?' count as wildcards, so brackets do not,
// and the bytes of multibyte GBK characters are never taken for wildcards.
TEST(WildcardTest, OnlyStarAndQuestionMarkAreWildcards) {
    EXPECT_TRUE(HasWildcards("a*.bmp"));
    EXPECT_TRUE(HasWildcards("a?.bmp"));
    EXPECT_FALSE(HasWildcards("a[1].bmp"));
    EXPECT_FALSE(HasWildcards("\xB0\xB4\xC5\xA5.bmp"));  // 按钮 in GBK
}

}  // namespace
}  // namespace lingxi
