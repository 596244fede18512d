#include "base/file_path.h"

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "settings/settings_texts.h"

namespace lingxi {
namespace {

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

}  // namespace
}  // namespace lingxi
