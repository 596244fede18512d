#include "app/single_copy.h"

#include <gtest/gtest.h>

namespace lingxi {
namespace {

struct CopyCase {
    std::string name;
    bool otherCopy;
    std::vector<Text> arguments;
    CopyStart start;
};

class CopyStartTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyStartTest, DecidesWhatTheCopyDoes) {
    EXPECT_EQ(DecideCopyStart(GetParam().otherCopy, ParseCommandLine(GetParam().arguments)),
              GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyStartTest,
    testing::Values(
        CopyCase{"FirstCopy", false, {}, CopyStart::Alone},
        CopyCase{"FirstCopyWithARun", false, {"/run", "1"}, CopyStart::Alone},
        CopyCase{"SecondCopy", true, {}, CopyStart::HandOver},
        CopyCase{"SecondCopyWithARun", true, {"/run", "1", "/exit"}, CopyStart::WithoutSaving},
        // a refused command line still shows its message and ends with 2
        CopyCase{"SecondCopyWithABadLine", true, {"/exit"}, CopyStart::WithoutSaving}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(FolderMutexNameTest, OneNamePerFolderWithoutBackslash) {
    const std::u16string name = FolderMutexName(u"C:\\Tools\\\u7075\u7280");
    EXPECT_EQ(name.find(u'\\'), std::u16string::npos);
    EXPECT_EQ(name, FolderMutexName(u"c:\\tools\\\u7075\u7280\\"));
    for (const char16_t* other : {u"C:\\Tools\\\u7075", u"C:\\Tools\\\u7075\u7281",
                                  u"D:\\Tools\\\u7075\u7280", u"C:", u"\\\\server\\share"}) {
        EXPECT_NE(FolderMutexName(other), name);
    }
}

}  // namespace
}  // namespace lingxi
