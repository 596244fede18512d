/*
 * Checks four file helpers against an in-memory file store. ReplaceWholeFile must write the new
 * contents through one temporary file, and on any failure it must leave the old file unchanged
 * with no other file left. IsTemporaryFileName must recognise the temporary names, and
 * RemoveLeftoverTemporaryFiles must delete only such files lying directly in the given folder.
 * ReadFileOnceLetGo must wait a bounded time for a held file and must not wait for a missing one.
 * The failure cases share one test body: each case puts its fault either into the store or into a
 * FaultyFiles wrapper in front of it, and the checks read the store directly.
 */
#include "settings/whole_file.h"

#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "fakes/faulty_files.h"
#include "fakes/memory_files.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

// kPath lies directly in kFolder, so names built as kFolder + "\\" + name sit beside the replaced
// file.
constexpr char16_t kFolder[] = u"C:\\run";
constexpr char16_t kPath[] = u"C:\\run\\a.bmp";

TEST(WholeFileTest, ReplacesTheFileThroughACompleteNewOne) {
    fakes::MemoryFiles files;
    files.files[kPath] = "old";
    EXPECT_TRUE(ReplaceWholeFile(files, kPath, "new"));
    EXPECT_EQ(files.files[kPath], "new");
    // A size of 1 together with one temporary write shows that the new contents went through
    // exactly one temporary file, and that file did not remain.
    EXPECT_EQ(files.files.size(), 1u);
    EXPECT_EQ(files.tempFilesWritten, 1);
}

// Whatever keeps the new file from being made or put in place, the old one
// keeps every byte and no other file is left.
struct ReplaceFailure {
    // Becomes the generated test's name through the naming lambda given to
    // INSTANTIATE_TEST_SUITE_P.
    std::string name;
    // Receives both the store and the wrapper, because some faults are set on one of them and some
    // on the other.
    std::function<void(fakes::MemoryFiles&, fakes::FaultyFiles&)> make;
};

class WholeFileFailureTest : public testing::TestWithParam<ReplaceFailure> {};

TEST_P(WholeFileFailureTest, TheOldFileStaysByteForByte) {
    fakes::MemoryFiles memory;
    // The helper is handed the wrapper, so the wrapper's faults apply; the expectations bypass it
    // and read the store.
    fakes::FaultyFiles files{memory};
    // Built with an explicit length of 5 so the embedded NUL and the 0xFF byte are kept, which
    // makes the later comparison byte-exact.
    memory.files[kPath] = std::string("old\0\xFF", 5);
    GetParam().make(memory, files);
    EXPECT_FALSE(ReplaceWholeFile(files, kPath, "new"));
    EXPECT_EQ(memory.files[kPath], std::string("old\0\xFF", 5));
    // No temporary file may survive a failed replacement.
    EXPECT_EQ(memory.files.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileFailureTest,
    testing::Values(
        ReplaceFailure{"FullDisk", [](auto&, auto& faulty) { faulty.fullDisk = true; }},
        ReplaceFailure{"NoNewFile", [](auto&, auto& faulty) { faulty.noNewFiles = true; }},
        ReplaceFailure{"FailedRename", [](auto& memory, auto&) { memory.failRename = true; }},
        ReplaceFailure{
            "HeldFile",
            [](auto& memory, auto&) { memory.inUseUntil[kPath] = fakes::MemoryFiles::kForever; }}),
    [](const testing::TestParamInfo<ReplaceFailure>& info) { return info.param.name; });

TEST(WholeFileTest, TemporaryNamesAreThoseOfThePort) {
    // Accepted: "lx", one to four hex digits, ".tmp", in any letter case.
    for (std::u16string_view name : {u"lx1.tmp", u"lxFFFF.tmp", u"LX0a9B.TMP", u"lx12.Tmp"}) {
        EXPECT_TRUE(IsTemporaryFileName(name)) << std::string(name.begin(), name.end());
    }
    // Refused: no digits, five digits, a non-hex digit, text before or after, a space, or a
    // missing "lx".
    for (std::u16string_view name :
         {u"lx.tmp", u"lx12345.tmp", u"lxG1.tmp", u"lx1.tmp.bmp", u"alx1.tmp", u"lx1.tmpx",
          u"lx1 .tmp", u"1.tmp", u"\u7075\u7280\u5FEB\u5B88.ini", u""}) {
        EXPECT_FALSE(IsTemporaryFileName(name)) << std::string(name.begin(), name.end());
    }
}

TEST(WholeFileTest, LeftoverTemporaryFilesAndOnlyThoseAreRemoved) {
    fakes::MemoryFiles files;
    const std::vector<std::u16string> kept = {u"\u7075\u7280\u5FEB\u5B88.ini", u"lingxi.exe",
                                              u"lx.tmp", u"notes.tmp", u"lx1.bmp"};
    for (const std::u16string& name : kept) {
        files.files[std::u16string(kFolder) + u"\\" + name] = "keep";
    }
    files.files[u"C:\\run\\lx1F.tmp"] = "cut";
    files.files[u"C:\\run\\LXA.TMP"] = "";
    // Sits in a subfolder, so it must survive: only the folder's own files are swept.
    files.files[u"C:\\run\\sub\\lx2.tmp"] = "another folder's";
    files.folders.insert(u"C:\\run\\lx3.tmp");  // a folder is no leftover file

    RemoveLeftoverTemporaryFiles(files, kFolder);

    EXPECT_EQ(files.files.count(u"C:\\run\\lx1F.tmp"), 0u);
    EXPECT_EQ(files.files.count(u"C:\\run\\LXA.TMP"), 0u);
    // The five kept files plus the subfolder's file; only the two matching files directly in the
    // folder are gone.
    EXPECT_EQ(files.files.size(), kept.size() + 1);
    for (const std::u16string& name : kept) {
        EXPECT_EQ(files.files[std::u16string(kFolder) + u"\\" + name], "keep");
    }
    EXPECT_EQ(files.files[u"C:\\run\\sub\\lx2.tmp"], "another folder's");
    EXPECT_EQ(files.folders.count(u"C:\\run\\lx3.tmp"), 1u);
}

// A picture another program holds for a moment (an editor saving it) is read
// once it is let go; one held longer, or missing, is not read.
TEST(WholeFileTest, AFileHeldForAMomentIsReadOnceLetGo) {
    fakes::MemoryFiles files;
    files.files[kPath] = "BM";
    files.inUseUntil[kPath] = 700;
    EXPECT_EQ(ReadFileOnceLetGo(files, kPath), "BM");
    // Together with the bound below, this shows the wait ends less than 100 ms after the file is
    // let go.
    EXPECT_GE(files.slept, 700);
    EXPECT_LT(files.slept, 800);
}

TEST(WholeFileTest, AFileHeldLongerOrMissingIsNotRead) {
    fakes::MemoryFiles files;
    files.files[kPath] = "BM";
    files.inUseUntil[kPath] = fakes::MemoryFiles::kForever;
    EXPECT_EQ(ReadFileOnceLetGo(files, kPath), std::nullopt);
    // A file held forever costs exactly the full wait, kHeldFileWaitMs, and then yields nothing.
    EXPECT_EQ(files.slept, kHeldFileWaitMs);
    // Reset so that the missing file's check below sees only its own sleep.
    files.slept = 0;
    EXPECT_EQ(ReadFileOnceLetGo(files, u"C:\\run\\missing.bmp"), std::nullopt);
    EXPECT_EQ(files.slept, 0);  // only a held file is waited for
    EXPECT_EQ(files.files.count(u"C:\\run\\missing.bmp"), 0u);
}

}  // namespace
}  // namespace lingxi
