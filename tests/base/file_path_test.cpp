#include "base/file_path.h"

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "settings/settings_texts.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// A folder name no GBK text can hold: Korean and an emoji (a surrogate pair).
constexpr char16_t kOutsideGbk[] = u"D:\\스크립트 \U0001F642";

TEST(FilePathTest, JoiningKeepsTheFolderAsTheSystemSpellsIt) {
    EXPECT_EQ(SettingsFilePath(kOutsideGbk, SettingsTexts::Load()),
              u"D:\\스크립트 \U0001F642\\灵犀快守.ini");
    // A name typed in a step is GBK and may hold folders of its own.
    EXPECT_EQ(JoinPath(kOutsideGbk, Utf8ToGbk("图\\按钮.bmp")),
              u"D:\\스크립트 \U0001F642\\图\\按钮.bmp");
}

TEST(FilePathTest, AStepPathIsReadAsGbk) {
    EXPECT_EQ(PathFromGbk(Utf8ToGbk("C:\\工具\\记事本.exe")), u"C:\\工具\\记事本.exe");
    EXPECT_EQ(PathFromGbk(""), u"");
}

TEST(FilePathTest, ShownPathsMarkWhatGbkCannotHold) {
    EXPECT_EQ(PathForDisplay(u"C:\\灵犀\\a.ini"), Utf8ToGbk("C:\\灵犀\\a.ini"));
    Text shown = PathForDisplay(JoinPath(kOutsideGbk, "a.ini"));
    EXPECT_EQ(shown.substr(0, 3), "D:\\");
    EXPECT_NE(shown.find('?'), Text::npos);
    EXPECT_EQ(shown.substr(shown.size() - 6), "\\a.ini");
}

TEST(FilePathTest, WindowsDeviceNamesAreToldFromFileNames) {
    for (const char* device : {"NUL", "nul", "aux.bmp", "Con.png", "PRN", "com1", "COM9.bmp",
                               "lpt1", "LPT9.x.y", "nul .bmp", "pictures\\con.bmp", "aux/x.bmp"}) {
        EXPECT_TRUE(NamesADevice(device)) << device;
    }
    for (const char* name : {"null", "nul1", "auxiliary.bmp", "com0", "com10", "lpt", "a.nul",
                             "xcon.bmp", "", "con1.bmp", "picture.bmp"}) {
        EXPECT_FALSE(NamesADevice(name)) << name;
    }
    // 0x5C as a second byte is part of a character, no folder separator
    EXPECT_FALSE(NamesADevice(Utf8ToGbk("乗nul")));
    EXPECT_TRUE(NamesADevice(Utf8ToGbk("图\\nul")));
}

// A picture is named by a name in its folder, never by a path: what Windows
// would take for another folder, a device or another name is refused.
struct NameCase {
    std::string name;  // UTF-8
    NameFault fault;
    NameFault withWildcards;  // the same name in a find step
};

class FileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, TellsNamesFromWhatWindowsWouldTakeOtherwise) {
    const NameCase& c = GetParam();
    EXPECT_EQ(FileNameFault(Utf8ToGbk(c.name)), c.fault) << c.name;
    EXPECT_EQ(FileNameFault(Utf8ToGbk(c.name), true), c.withWildcards) << c.name;
}

constexpr NameFault kNone = NameFault::None;
constexpr NameFault kFolder = NameFault::Folder;
constexpr NameFault kCharacter = NameFault::Character;
constexpr NameFault kTrimmed = NameFault::Trimmed;
constexpr NameFault kDevice = NameFault::Device;

INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    testing::Values(
        NameCase{"按钮.bmp", kNone, kNone}, NameCase{"100-200-300-400.png", kNone, kNone},
        NameCase{"a..b.bmp", kNone, kNone}, NameCase{".hidden", kNone, kNone},
        NameCase{" lead.bmp", kNone, kNone}, NameCase{"", kNone, kNone},
        NameCase{"乗亅.bmp", kNone, kNone},  // 0x5C and 0x7C as second bytes
        NameCase{"亅|.bmp", kCharacter, kCharacter}, NameCase{"..\\灵犀快守.ini", kFolder, kFolder},
        NameCase{"..\\x.bmp", kFolder, kFolder}, NameCase{"a/b.bmp", kFolder, kFolder},
        NameCase{"sub\\*.bmp", kFolder, kFolder}, NameCase{"C:x.bmp", kFolder, kFolder},
        NameCase{"C:\\x.bmp", kFolder, kFolder}, NameCase{"x.bmp:stream", kFolder, kFolder},
        NameCase{"\\\\server\\x", kFolder, kFolder}, NameCase{"..", kFolder, kFolder},
        NameCase{".", kFolder, kFolder}, NameCase{"CON", kDevice, kDevice},
        NameCase{"con.bmp", kDevice, kDevice}, NameCase{"LPT1.txt", kDevice, kDevice},
        NameCase{"Com9.x.y", kDevice, kDevice}, NameCase{"nul .bmp", kDevice, kDevice},
        NameCase{"con1.bmp", kNone, kNone}, NameCase{"x.bmp.", kTrimmed, kTrimmed},
        NameCase{"x.bmp ", kTrimmed, kTrimmed}, NameCase{"...", kTrimmed, kTrimmed},
        NameCase{"*.", kCharacter, kTrimmed}, NameCase{"*.bmp", kCharacter, kNone},
        NameCase{"按钮?.bmp", kCharacter, kNone}, NameCase{"a<b.bmp", kCharacter, kCharacter},
        NameCase{"a>b", kCharacter, kCharacter}, NameCase{"a\"b", kCharacter, kCharacter},
        NameCase{"a|b", kCharacter, kCharacter}, NameCase{"a\tb.bmp", kCharacter, kCharacter},
        NameCase{std::string("a\0b", 3), kCharacter, kCharacter}));

}  // namespace
}  // namespace lingxi
