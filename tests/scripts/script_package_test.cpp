// The export file, both ways, and every way a damaged or hostile file is
// refused before anything is taken from it.
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "scripts/script_package.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// The picture holds CRLF breaks, "end" and a picture header, followed by a NUL, a 0xff byte and a
// bare CR. A reader that splits on lines instead of using the stated lengths would cut it wrongly.
ScriptPackage Sample() {
    // Picture bytes that hold the framing's own words and breaks.
    std::string picture = "BM\r\nend\r\npicture 1 1\r\n";
    // The length form keeps the NUL; a plain char pointer would stop at it.
    picture += std::string("\0\xff\r", 3);
    return {Utf8ToGbk("甲\r\n1,100\r\n图片相同时,0,0,0,0,按钮.bmp\r\n"),
            {{Utf8ToGbk("按钮.bmp"), picture}, {"empty.bmp", ""}}};
}

TEST(ScriptPackageTest, WrittenAndReadBackUnchanged) {
    const ScriptPackage package = Sample();
    // Reading the written file gives no fault and a package equal to the original, including the
    // empty picture.
    PackageRead read = ReadPackage(WritePackage(package));
    ASSERT_EQ(read.fault, PackageFault::None);
    EXPECT_EQ(*read.package, package);

    // A package with no picture parts has only the script part and the end, and must read back
    // too.
    const ScriptPackage noPictures{"a\r\n1,1\r\nx\r\n", {}};
    read = ReadPackage(WritePackage(noPictures));
    ASSERT_TRUE(read.package);
    EXPECT_EQ(*read.package, noPictures);
}

// A file cut anywhere is refused: nothing of it is taken.
TEST(ScriptPackageTest, EveryCutFileIsRefused) {
    const std::string whole = WritePackage(Sample());
    // Every prefix from zero bytes up to one byte short of the whole file gives no package and
    // some fault.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        PackageRead read = ReadPackage(std::string_view(whole).substr(0, size));
        EXPECT_FALSE(read.package) << "cut at " << size;
        EXPECT_NE(read.fault, PackageFault::None) << "cut at " << size;
    }
}

// badName is the picture name the reader reports back for a PictureName fault, and is empty for
// every other fault.
struct RefusalCase {
    std::string what;
    std::string bytes;
    PackageFault fault;
    std::string badName;
};

// A package with script "abc" and one picture whose header gives the length of the name and 2
// bytes of data. With("a.bmp") gives "picture 5 2\r\na.bmpBM\r\nend\r\n": the name and the data
// touch, and only the lengths divide them. pictureHead replaces the header line, as the no_name
// case needs.
std::string With(const std::string& pictureName, const std::string& pictureHead = "") {
    const std::string head = pictureHead.empty()
                                 ? "picture " + std::to_string(pictureName.size()) + " 2\r\n"
                                 : pictureHead;
    return "LingxiScript 1\r\nscript 3\r\nabc\r\n" + head + pictureName + "BM\r\nend\r\n";
}

class PackageRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(PackageRefusalTest, IsRefused) {
    PackageRead read = ReadPackage(GetParam().bytes);
    EXPECT_FALSE(read.package);
    EXPECT_EQ(read.fault, GetParam().fault);
    EXPECT_EQ(read.badName, GetParam().badName);
}

// The header and a well-formed script part, so each case adds only the part it tests.
const std::string kStart = "LingxiScript 1\r\nscript 3\r\nabc\r\n";

// NotAPackage is for a file that lacks the version-1 header. Damaged is for framing faults: no
// script part, a length with a sign or a leading zero, a length past the end or too long to read,
// an unknown part, bytes after the end, and two names that differ only in letter case. TooLarge is
// for a script past its bound. PictureName is for names that leave the folder, name a drive or
// device, or hold a comma, wildcard or broken GBK byte.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PackageRefusalTest,
    testing::Values(
        RefusalCase{"empty", "", PackageFault::NotAPackage, ""},
        RefusalCase{"a_picture", "BM\x36\0\0\0", PackageFault::NotAPackage, ""},
        RefusalCase{"another_version", "LingxiScript 2\r\nscript 0\r\n\r\nend\r\n",
                    PackageFault::NotAPackage, ""},
        RefusalCase{"no_script_part", "LingxiScript 1\r\nend\r\n", PackageFault::Damaged, ""},
        RefusalCase{"signed_length", "LingxiScript 1\r\nscript +3\r\nabc\r\nend\r\n",
                    PackageFault::Damaged, ""},
        RefusalCase{"leading_zero", "LingxiScript 1\r\nscript 03\r\nabc\r\nend\r\n",
                    PackageFault::Damaged, ""},
        RefusalCase{"length_past_the_end", "LingxiScript 1\r\nscript 4\r\nabc\r\nend\r\n",
                    PackageFault::Damaged, ""},
        RefusalCase{"huge_picture_claimed", kStart + "picture 5 999999999999\r\na.bmpBM\r\nend\r\n",
                    PackageFault::Damaged, ""},
        RefusalCase{"length_too_long_to_read",
                    kStart + "picture 5 99999999999999999999999\r\na.bmpBM\r\nend\r\n",
                    PackageFault::Damaged, ""},
        RefusalCase{"script_past_its_bound", "LingxiScript 1\r\nscript 16777217\r\nabc\r\nend\r\n",
                    PackageFault::TooLarge, ""},
        RefusalCase{"unknown_part", kStart + "program 1 1\r\nab\r\nend\r\n", PackageFault::Damaged,
                    ""},
        RefusalCase{"bytes_after_the_end", With("a.bmp") + "x", PackageFault::Damaged, ""},
        RefusalCase{"same_name_twice",
                    kStart + "picture 5 2\r\na.bmpBM\r\npicture 5 2\r\nA.BMPBM\r\nend\r\n",
                    PackageFault::Damaged, ""},
        RefusalCase{"climbs_out", With("..\\settings.ini"), PackageFault::PictureName,
                    "..\\settings.ini"},
        RefusalCase{"in_a_folder", With("sub/a.bmp"), PackageFault::PictureName, "sub/a.bmp"},
        RefusalCase{"on_a_drive", With("C:a.bmp"), PackageFault::PictureName, "C:a.bmp"},
        RefusalCase{"absolute", With("\\Windows\\a.bmp"), PackageFault::PictureName,
                    "\\Windows\\a.bmp"},
        RefusalCase{"a_device", With("nul.bmp"), PackageFault::PictureName, "nul.bmp"},
        RefusalCase{"a_comma", With("a,b.bmp"), PackageFault::PictureName, "a,b.bmp"},
        RefusalCase{"wildcards", With("*.bmp"), PackageFault::PictureName, "*.bmp"},
        RefusalCase{"no_name", With("", "picture 0 2\r\n"), PackageFault::PictureName, ""},
        RefusalCase{"no_gbk_character", With("a\x81/b.bmp"), PackageFault::PictureName,
                    "a\x81/b.bmp"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.what; });

// One picture more than kMaxPackagePictures is refused as TooLarge; with exactly the bound the
// file reads with no fault, so the bound itself is allowed.
TEST(ScriptPackageTest, MorePicturesThanTheBoundAreRefused) {
    ScriptPackage package{"a", {}};
    for (std::size_t i = 0; i <= kMaxPackagePictures; ++i) {
        package.pictures.push_back({"p" + std::to_string(i) + ".bmp", "x"});
    }
    // The writer still writes the oversized package, so only the reader enforces the bound here.
    EXPECT_EQ(ReadPackage(WritePackage(package)).fault, PackageFault::TooLarge);
    package.pictures.pop_back();
    EXPECT_EQ(ReadPackage(WritePackage(package)).fault, PackageFault::None);
}

}  // namespace
}  // namespace lingxi
