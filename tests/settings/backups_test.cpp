// The settings file as it stood before each save, kept in the backups'
// folder: named by the time, the newest fifty kept, and a backup that
// cannot be written never stopping the save.
#include "settings/backups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "fakes/fake_clock.h"
#include "fakes/faulty_files.h"
#include "fakes/memory_files.h"
#include "settings/settings_file.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

// Backups go in a folder beside the settings file; BackupAt and BackupNames join or strip the
// folder and one backslash to get from a path to a backup's name.
constexpr char16_t kPath[] = u"C:\\run\\settings.ini";
constexpr char16_t kFolder[] = u"C:\\run\\backups";

// Holds a file name and what reading it should give; repeat counts backups made within one second
// and defaults to 1, the first of them.
struct NameCase {
    std::u16string name;
    std::optional<LocalTime> time;  // nullopt: not a backup's name
    int repeat = 1;
};

class BackupNameTest : public testing::TestWithParam<NameCase> {};

// Writing the name back from the time and count it gave must give the same name. So only the one
// spelling that BackupFileName makes is taken: the first backup in a second has no "_1", months
// are two digits, and a space, a trailing letter, "_" without digits or another extension are
// refused.
TEST_P(BackupNameTest, ReadsTheTimeOnlyFromABackupsName) {
    std::optional<Backup> read = ReadBackupFileName(GetParam().name);
    ASSERT_EQ(read.has_value(), GetParam().time.has_value());
    if (read) {
        EXPECT_EQ(read->time, *GetParam().time);
        EXPECT_EQ(read->repeat, GetParam().repeat);
        EXPECT_EQ(BackupFileName(read->time, read->repeat), GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, BackupNameTest,
    testing::Values(NameCase{u"2024-05-01_13-45-12.ini", LocalTime{2024, 5, 1, 13, 45, 12}},
                    NameCase{u"2024-12-31_00-00-09_2.ini", LocalTime{2024, 12, 31, 0, 0, 9}, 2},
                    NameCase{u"2031-01-02_03-04-05_17.ini", LocalTime{2031, 1, 2, 3, 4, 5}, 17},
                    NameCase{u"2024-05-01_13-45-12_1.ini", std::nullopt},
                    NameCase{u"2024-05-01_13-45-12.txt", std::nullopt},
                    NameCase{u"2024-05-01 13-45-12.ini", std::nullopt},
                    NameCase{u"2024-5-01_13-45-12.ini", std::nullopt},
                    NameCase{u"2024-05-01_13-45-12_.ini", std::nullopt},
                    NameCase{u"2024-05-01_13-45-12x.ini", std::nullopt},
                    NameCase{u"lx1F.tmp", std::nullopt}, NameCase{u"notes.ini", std::nullopt}));

// Each field is padded to two digits, so hour 3 shows as "03".
TEST(BackupTimeTextTest, ShowsTheDateAndTimeAsAListDoes) {
    EXPECT_EQ(BackupTimeText({2024, 5, 1, 3, 4, 5}), "2024-05-01 03:04:05");
}

class BackupsTest : public testing::Test {
protected:
    // Each test's settings file reports a backup that cannot be written through this callback;
    // failuresSaid counts the reports.
    BackupsTest() {
        settings.KeepBackups(backups, [this] { ++failuresSaid; });
    }
    std::string& File() { return files.files[kPath]; }
    std::string& BackupAt(const char16_t* name) {
        return files.files[std::u16string(kFolder) + u"\\" + name];
    }
    // Keeps the order List() gives, newest first.
    std::vector<std::u16string> BackupNames() {
        std::vector<std::u16string> names;
        for (const Backup& backup : backups.List()) {
            names.push_back(backup.path.substr(std::u16string(kFolder).size() + 1));
        }
        return names;
    }

    fakes::MemoryFiles files;
    fakes::FakeClock clock;
    Backups backups{files, kFolder, clock};
    SettingsFile settings{files, kPath};
    int failuresSaid = 0;
};

// The fake clock starts at 2024-05-01 13:45:12, so the first backup is named by that second. The
// third write falls in the same second as the second write, gets "_2" and lists above it. The
// folder exists only because the first backup made it.
TEST_F(BackupsTest, EachSaveKeepsTheFileAsItStoodNewestFirst) {
    File() = "[k]=1";
    settings.WriteValue("k", "2");
    clock.now.second = 13;
    settings.WriteValue("k", "3");
    settings.WriteValue("k", "4");  // in the same second
    EXPECT_THAT(BackupNames(), ElementsAre(u"2024-05-01_13-45-13_2.ini", u"2024-05-01_13-45-13.ini",
                                           u"2024-05-01_13-45-12.ini"));
    EXPECT_EQ(BackupAt(u"2024-05-01_13-45-12.ini"), "[k]=1");
    EXPECT_EQ(BackupAt(u"2024-05-01_13-45-13.ini"), "[k]=2");
    EXPECT_EQ(BackupAt(u"2024-05-01_13-45-13_2.ini"), "[k]=3");
    EXPECT_EQ(File(), "[k]=4");
    EXPECT_TRUE(files.IsDirectory(kFolder));
    EXPECT_EQ(failuresSaid, 0);
}

// A write that changes nothing, or is refused, replaces nothing and keeps
// nothing; an empty file has nothing to keep.
TEST_F(BackupsTest, OnlyAWriteThatReplacesAFileWithContentKeepsIt) {
    // The write into the empty file keeps nothing, and the repeated write changes nothing. The
    // read-only write and the write after LeaveToOtherCopy are refused, so neither keeps a backup.
    File() = "";
    settings.WriteValue("k", "1");
    settings.WriteValue("k", "1");
    files.readOnly.insert(kPath);
    settings.WriteValue("k", "2");
    files.readOnly.clear();
    settings.LeaveToOtherCopy();
    settings.WriteValue("k", "3");
    EXPECT_THAT(BackupNames(), testing::IsEmpty());
    EXPECT_EQ(File(), "[k]=1\r\n");
}

TEST_F(BackupsTest, TheNewestFiftyAreKeptAndOtherFilesLeftAlone) {
    for (int day = 1; day <= 28; ++day) {
        for (int hour : {8, 9}) {
            // Fifty-six backups from April, two each day at 8 and 9 o'clock.
            files.files[std::u16string(kFolder) + u"\\" +
                        BackupFileName({2024, 4, day, hour, 0, 0}, 1)] = "old";
        }
    }
    files.folders.insert(kFolder);
    // These names are not backup names, so they are neither counted nor removed.
    BackupAt(u"notes.txt") = "mine";
    BackupAt(u"2024-04-01_08-00-00 copy.ini") = "mine too";
    File() = "[k]=1";
    settings.WriteValue("k", "2");
    std::vector<std::u16string> names = BackupNames();
    // Fifty-six old backups plus the new one make 57, so the seven oldest go: days 1 to 3 at both
    // hours and day 4 at 8. That leaves day 4 at 9 as the oldest.
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(names.front(), u"2024-05-01_13-45-12.ini");
    EXPECT_EQ(names.back(), u"2024-04-04_09-00-00.ini");  // 2 of 56 gone: days 1 to 4 at 8 and 9
    EXPECT_EQ(BackupAt(u"notes.txt"), "mine");
    EXPECT_EQ(BackupAt(u"2024-04-01_08-00-00 copy.ini"), "mine too");
}

// A clock put back makes the backup just kept look the oldest: it stays.
TEST_F(BackupsTest, TheBackupJustKeptStaysWhenTheClockWasPutBack) {
    // These backups are all later than the clock's 13:45, so the new backup sorts last. The trim
    // must drop one of the later ones instead of it, and the count stays at kKeptBackups.
    for (int minute = 0; minute < kKeptBackups; ++minute) {
        files.files[std::u16string(kFolder) + u"\\" +
                    BackupFileName({2024, 5, 1, 14, minute, 0}, 1)] = "later";
    }
    files.folders.insert(kFolder);
    File() = "[k]=1";
    settings.WriteValue("k", "2");
    EXPECT_EQ(BackupAt(u"2024-05-01_13-45-12.ini"), "[k]=1");
    EXPECT_EQ(backups.List().size(), static_cast<std::size_t>(kKeptBackups));
}

// A backup being restored is never removed, however many saves come
// first, and never pushes one of the newest out; once let go, it is the
// oldest again and goes.
TEST_F(BackupsTest, AHeldBackupStaysBesideTheNewestFifty) {
    for (int minute = 0; minute < kKeptBackups; ++minute) {
        files.files[std::u16string(kFolder) + u"\\" +
                    BackupFileName({2024, 5, 1, 8, minute, 0}, 1)] = "old";
    }
    files.folders.insert(kFolder);
    // List() is newest first, so back() is the 08:00 backup.
    const FilePath oldest = backups.List().back().path;
    File() = "[k]=1";
    {
        // The hold lasts until the closing brace. The two writes make kKeptBackups + 2 files. The
        // newest kKeptBackups stay, 08:01 goes, and the held 08:00 stays last as one extra.
        HeldBackup held(backups, oldest);
        settings.WriteValue("k", "2");
        settings.WriteValue("k", "3");
        std::vector<std::u16string> names = BackupNames();
        ASSERT_EQ(names.size(), static_cast<std::size_t>(kKeptBackups) + 1);
        EXPECT_EQ(names[0], u"2024-05-01_13-45-12_2.ini");
        EXPECT_EQ(names[1], u"2024-05-01_13-45-12.ini");
        EXPECT_EQ(names[kKeptBackups - 1], u"2024-05-01_08-02-00.ini");
        EXPECT_EQ(names[kKeptBackups], u"2024-05-01_08-00-00.ini");
    }
    // With the hold gone this write leaves kKeptBackups + 1 files before trimming, so 08:00 and
    // 08:02 both go and 08:03 becomes the oldest.
    settings.WriteValue("k", "4");
    std::vector<std::u16string> names = BackupNames();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kKeptBackups));
    EXPECT_EQ(names.back(), u"2024-05-01_08-03-00.ini");
}

TEST_F(BackupsTest, ABackupThatCannotBeWrittenLeavesTheSaveDoneAndIsSaidOnce) {
    // A plain file in the folder's place stops the backup from being written but not the save.
    files.files[kFolder] = "a file where the folder belongs";
    File() = "[k]=1";
    EXPECT_EQ(settings.WriteValue("k", "2"), WriteResult::Written);
    EXPECT_EQ(settings.WriteValue("k", "3"), WriteResult::Written);
    EXPECT_EQ(File(), "[k]=3");
    EXPECT_EQ(failuresSaid, 1);
    // Said again only after a backup has been written since.
    files.files.erase(kFolder);
    EXPECT_EQ(settings.WriteValue("k", "4"), WriteResult::Written);
    EXPECT_EQ(failuresSaid, 1);
    EXPECT_EQ(BackupAt(u"2024-05-01_13-45-12.ini"), "[k]=3");
    // The fake remembers the folder the last backup made; clearing it lets a file take the
    // folder's path again.
    files.folders.clear();
    files.files[kFolder] = "";
    EXPECT_EQ(settings.WriteValue("k", "5"), WriteResult::Written);
    EXPECT_EQ(failuresSaid, 2);
    EXPECT_EQ(File(), "[k]=5");
}

// On a full disk neither the backup nor the file can be written: the save
// failed, and nothing may call it saved. Once the disk has room again, a
// save whose backup alone fails is said.
TEST_F(BackupsTest, AWriteThatFailsIsNeverSaidToBeSavedWithoutABackup) {
    // FaultyFiles sits over the same memory files, so File() still shows what the faulty disk
    // left.
    fakes::FaultyFiles faulty{files};
    Backups onFaultyDisk{faulty, kFolder, clock};
    SettingsFile onFaulty{faulty, kPath};
    onFaulty.KeepBackups(onFaultyDisk, [this] { ++failuresSaid; });
    File() = "[k]=1";
    faulty.fullDisk = true;
    EXPECT_EQ(onFaulty.WriteValue("k", "2"), WriteResult::Failed);
    EXPECT_EQ(onFaulty.WriteValue("k", "3"), WriteResult::Failed);
    EXPECT_EQ(File(), "[k]=1");
    // A save that failed reports no backup failure, because no save happened.
    EXPECT_EQ(failuresSaid, 0);
    faulty.fullDisk = false;
    files.files[kFolder] = "a file where the folder belongs";
    EXPECT_EQ(onFaulty.WriteValue("k", "4"), WriteResult::Written);
    EXPECT_EQ(failuresSaid, 1);
}

TEST_F(BackupsTest, ReplacingTheWholeFileKeepsItFirst) {
    File() = "[k]=1";
    // The whole file is replaced only after its old content is kept.
    EXPECT_EQ(settings.ReplaceWith("[k]=restored"), WriteResult::Written);
    EXPECT_EQ(File(), "[k]=restored");
    EXPECT_EQ(BackupAt(u"2024-05-01_13-45-12.ini"), "[k]=1");
}

TEST_F(BackupsTest, AWholeFileThatCannotBeKeptIsNotReplaced) {
    File() = "[k]=1";
    files.files[kFolder] = "";
    // Unlike WriteValue, ReplaceWith refuses to go on when no backup can be kept.
    EXPECT_EQ(settings.ReplaceWith("[k]=restored"), WriteResult::NoBackup);
    EXPECT_EQ(File(), "[k]=1");
    settings.LeaveToOtherCopy();
    files.files.erase(kFolder);
    // The refusal to another copy comes before any backup is made, so the folder stays empty even
    // though it could now be written.
    EXPECT_EQ(settings.ReplaceWith("[k]=restored"), WriteResult::OtherCopy);
    EXPECT_EQ(File(), "[k]=1");
    EXPECT_TRUE(backups.List().empty());
}

}  // namespace
}  // namespace lingxi
