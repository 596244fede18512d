#include "app/single_copy.h"

#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "fakes/memory_files.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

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

std::u16string MutexNameByText(const FilePath& folder) {
    return FolderMutexName(FolderKey(folder, std::nullopt));
}

TEST(FolderMutexNameTest, WithoutAnIdentityOneNamePerPathTextWithoutBackslash) {
    const std::u16string name = MutexNameByText(u"C:\\Tools\\\u7075\u7280");
    EXPECT_EQ(name.find(u'\\'), std::u16string::npos);
    EXPECT_EQ(name, MutexNameByText(u"c:\\tools\\\u7075\u7280\\"));
    for (const char16_t* other : {u"C:\\Tools\\\u7075", u"C:\\Tools\\\u7075\u7281",
                                  u"D:\\Tools\\\u7075\u7280", u"C:", u"\\\\server\\share"}) {
        EXPECT_NE(MutexNameByText(other), name);
    }
}

// Paths that reach one folder on disk (a link, a junction, a subst or
// mapped drive) give its identity, and the identity decides.
TEST(FolderMutexNameTest, OneNamePerFolderOnDiskWhateverThePath) {
    const FileIdentity folder{0x1234ABCD, 0x0005000000001F2EULL};
    const std::u16string name = FolderMutexName(FolderKey(u"C:\\Tools\\\u7075", folder));
    EXPECT_EQ(name, FolderMutexName(FolderKey(u"S:", folder)));
    EXPECT_EQ(name, FolderMutexName(FolderKey(u"\\\\server\\tools\\\u7075", folder)));
    // another folder, or the same index on another volume
    for (const FileIdentity other : {FileIdentity{0x1234ABCD, 0x0005000000001F2FULL},
                                     FileIdentity{0x1234ABCE, 0x0005000000001F2EULL}}) {
        EXPECT_NE(FolderMutexName(FolderKey(u"C:\\Tools\\\u7075", other)), name);
    }
    EXPECT_NE(MutexNameByText(u"C:\\Tools\\\u7075"), name);
}

// The identity through the files port: a folder reached by two paths.
TEST(FolderMutexNameTest, ASecondPathToTheFolderFindsItsIdentity) {
    fakes::MemoryFiles files;
    files.folders = {u"C:\\Tools\\\u7075", u"C:\\Link", u"C:\\Other"};
    files.identities[u"C:\\Link"] = *files.IdentityOf(u"C:\\Tools\\\u7075");
    auto key = [&](const FilePath& folder) {
        return FolderKey(folder, files.IdentityOf(FolderToIdentify(folder)));
    };
    EXPECT_EQ(key(u"C:\\Link"), key(u"C:\\Tools\\\u7075"));
    EXPECT_NE(key(u"C:\\Other"), key(u"C:\\Tools\\\u7075"));
    // a folder whose identity cannot be read falls back to its path text
    EXPECT_EQ(key(u"C:\\Gone"), FolderKey(u"c:\\gone\\", std::nullopt));
}

TEST(FolderMutexNameTest, ADriveAloneIsIdentifiedByItsRoot) {
    EXPECT_EQ(FolderToIdentify(u"E:"), u"E:\\");
    EXPECT_EQ(FolderToIdentify(u"C:\\Tools"), u"C:\\Tools");
}

}  // namespace
}  // namespace lingxi
