/*
 * Tests how a script is stored as one record and how ScriptStore keeps all records in a single key
 * of the settings file held in memory. A record is the name followed by each line, joined by '=',
 * and records are joined by '|' in the value of the key, which reads as "[scripts]=".
 * ReloadAndList reads the file into the store and fills a list box whose item 0 is always blank.
 * CommitAndList writes a change and then lists what the file holds. Missing, unreadable, busy,
 * read-only and refused files must leave the stored bytes unchanged and must never let an unread
 * table replace scripts on disk.
 */
#include "scripts/script_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "scripts/script_list.h"
#include "scripts/script_record.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

TEST(ScriptRecordTest, JoinsNameAndLinesWithEquals) {
    // A script with no lines is just its name, and an empty line gives two '=' in a row.
    EXPECT_EQ(MakeRecord({"demo", {"-1,1000", "L"}}), "demo=-1,1000=L");
    EXPECT_EQ(MakeRecord({"bare", {}}), "bare");
    EXPECT_EQ(MakeRecord({"gap", {"1,1", "", "x"}}), "gap=1,1==x");
}

struct RecordCase {
    Text record;
    Text name;
    TextList lines;
};

class RecordSplitTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordSplitTest, GivesNameAndLines) {
    // The first piece is the name, and later pieces are lines, so an '=' typed in a name splits
    // it. A trailing empty piece is dropped, while one in the middle is kept.
    Script script = ReadRecord(GetParam().record);
    EXPECT_EQ(script.name, GetParam().name);
    EXPECT_EQ(script.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSplitTest,
    testing::Values(RecordCase{"demo=-1,1000=L", "demo", {"-1,1000", "L"}},
                    RecordCase{"bare", "bare", {}}, RecordCase{"", "", {}},
                    RecordCase{"a=b", "a", {"b"}},  // a name typed as a=b
                    RecordCase{"gap=1,1==x", "gap", {"1,1", "", "x"}},
                    RecordCase{"last=1,1=", "last", {"1,1"}},  // an empty last line is lost
                    RecordCase{"=x", "", {"x"}},
                    // "=" as the second byte of a character does not separate
                    RecordCase{"\x81=n=1", "\x81=n", {"1"}}));

class ScriptStoreTest : public testing::Test {
protected:
    std::string& File() { return files.files[kPath]; }

    fakes::MemoryFiles files;
    SettingsFile settings{files, kPath};
    // The stored scripts as records, and scripts put in their place.
    TextList Records() const {
        TextList records;
        for (const Script& script : store.Scripts()) {
            records.push_back(MakeRecord(script));
        }
        return records;
    }
    // Removes at place 1 until no script is stored there, then appends each record. Only the store
    // in memory changes; nothing here writes the file.
    void SetScripts(const TextList& records) {
        while (store.IsStored(1)) {
            store.Remove(1);
        }
        for (const Text& record : records) {
            store.Append(ReadRecord(record));
        }
    }

    fakes::FakeListBox names;
    // The key "scripts" is the one the file texts show as "[scripts]=".
    ScriptStore store{settings, "scripts"};
};

TEST_F(ScriptStoreTest, ReloadWithoutFileChangesNothing) {
    // With no file, a reload keeps the table in memory, leaves even a stale list as it is, and
    // creates no file.
    SetScripts({"kept=1,1=x"});
    names.items = {"stale"};
    names.selected = 0;
    ReloadAndList(store, names);
    EXPECT_THAT(Records(), ElementsAre("kept=1,1=x"));
    EXPECT_THAT(names.items, ElementsAre("stale"));
    EXPECT_FALSE(files.Exists(kPath));
}

TEST_F(ScriptStoreTest, ReloadListsABlankItemThenTheNames) {
    // Keys are lines of "[key]=value" separated by CRLF. The reload also clears the selection, so
    // selected becomes -1.
    File() = "[scripts]=one=1,1=a|two|three=2,2\r\n[k]=0";
    names.items = {"old"};
    names.selected = 0;
    ReloadAndList(store, names);
    EXPECT_THAT(Records(), ElementsAre("one=1,1=a", "two", "three=2,2"));
    EXPECT_THAT(names.items, ElementsAre("", "one", "two", "three"));
    EXPECT_EQ(names.selected, -1);
}

TEST_F(ScriptStoreTest, ReloadOfAFileWithoutScriptsShowsOnlyTheBlankItem) {
    File() = "[k]=0";
    ReloadAndList(store, names);
    EXPECT_TRUE(Records().empty());
    EXPECT_THAT(names.items, ElementsAre(""));
}

TEST_F(ScriptStoreTest, EmptyRecordsKeepTheirPlaceWithAnEmptyName) {
    // Empty records between bars stay as scripts with empty names, so the places of later scripts
    // do not move.
    File() = "[scripts]=|a=1,1||b";
    ReloadAndList(store, names);
    EXPECT_THAT(Records(), ElementsAre("", "a=1,1", "", "b"));
    EXPECT_THAT(names.items, ElementsAre("", "", "a", "", "b"));
}

TEST_F(ScriptStoreTest, SaveThenReloadGivesTheSameTable) {
    File() = "[k]=0\r\n";
    ReloadAndList(store, names);
    SetScripts({"demo=-1,1000=L", "x=1,5=y"});
    store.SaveScripts();
    // The scripts key is written before the existing key, and the final line break of the old file
    // is not kept.
    EXPECT_EQ(File(), "[scripts]=demo=-1,1000=L|x=1,5=y\r\n[k]=0");
    TextList saved = Records();
    ReloadAndList(store, names);
    EXPECT_EQ(Records(), saved);
    EXPECT_THAT(names.items, ElementsAre("", "demo", "x"));
}

// An empty table removes the key line altogether instead of writing an empty value.
TEST_F(ScriptStoreTest, SavingAnEmptyTableRemovesTheKey) {
    File() = "[scripts]=a=1,1\r\n[k]=0";
    ReloadAndList(store, names);
    SetScripts({});
    store.SaveScripts();
    EXPECT_EQ(File(), "[k]=0");
    ReloadAndList(store, names);
    EXPECT_THAT(names.items, ElementsAre(""));
}

TEST_F(ScriptStoreTest, AFileThatCannotBeReadKeepsTheScriptsListed) {
    File() = "[scripts]=a=1,1|b=2,2";
    ReloadAndList(store, names);
    // Once the file cannot be opened, the reload keeps the table and list it had, saving fails,
    // and the bytes on disk stay the same.
    files.unopenable.insert(kPath);
    ReloadAndList(store, names);
    EXPECT_THAT(Records(), ElementsAre("a=1,1", "b=2,2"));
    EXPECT_THAT(names.items, ElementsAre("", "a", "b"));
    EXPECT_EQ(store.SaveScripts(), WriteResult::Failed);
    files.unopenable.clear();
    EXPECT_EQ(File(), "[scripts]=a=1,1|b=2,2");
}

TEST_F(ScriptStoreTest, TheFirstSaveInAFolderWithoutFileStoresTheScript) {
    SetScripts({"new=1,1"});
    // With no file yet, the commit creates one holding only the scripts key. The last argument is
    // the place of the appended script in each call of this document.
    EXPECT_EQ(CommitAndList(store, names, 1), WriteResult::Written);
    EXPECT_EQ(File(), "[scripts]=new=1,1\r\n");
    EXPECT_THAT(names.items, ElementsAre("", "new"));
}

// A file another program holds at start, for less than the wait and for
// longer: its scripts are never replaced by a table that was not read.
TEST_F(ScriptStoreTest, AFileHeldForAMomentAtStartKeepsItsScripts) {
    File() = "[scripts]=a=1,1|b=2,2";
    // Held until 4000: the reload still lists a and b and reports Unchanged, so the appended c is
    // written beside them.
    files.inUseUntil[kPath] = 4000;
    EXPECT_EQ(ReloadAndList(store, names), WriteResult::Unchanged);
    EXPECT_THAT(names.items, ElementsAre("", "a", "b"));
    store.Append(ReadRecord("c=3,3"));
    EXPECT_EQ(CommitAndList(store, names, 3), WriteResult::Written);
    EXPECT_EQ(File(), "[scripts]=a=1,1|b=2,2|c=3,3");
}

TEST_F(ScriptStoreTest, ATableNeverReadIsNeverWritten) {
    File() = "[scripts]=a=1,1|b=2,2";
    // Held for good: the reload reads nothing and lists only the blank item, and the commit after
    // it is refused as InUse with the file untouched.
    files.inUseUntil[kPath] = fakes::MemoryFiles::kForever;
    EXPECT_EQ(ReloadAndList(store, names), WriteResult::InUse);
    EXPECT_THAT(names.items, ElementsAre(""));
    store.Append(ReadRecord("c=3,3"));
    EXPECT_EQ(CommitAndList(store, names, 1), WriteResult::InUse);
    EXPECT_EQ(File(), "[scripts]=a=1,1|b=2,2");
    EXPECT_THAT(names.items, ElementsAre(""));
    // Let go, the next change is refused too, but the reload after it reads
    // the stored scripts; from then on changes are stored beside them.
    files.inUseUntil.clear();
    store.Append(ReadRecord("c=3,3"));
    EXPECT_EQ(CommitAndList(store, names, 1), WriteResult::InUse);
    EXPECT_EQ(File(), "[scripts]=a=1,1|b=2,2");
    EXPECT_THAT(names.items, ElementsAre("", "a", "b"));
    // The refused commit's reload replaced the table with a and b, dropping c, so c is appended
    // again, now at place 3.
    store.Append(ReadRecord("c=3,3"));
    EXPECT_EQ(CommitAndList(store, names, 3), WriteResult::Written);
    EXPECT_EQ(File(), "[scripts]=a=1,1|b=2,2|c=3,3");
}

// A change the file does not take is refused with its reason, the file
// keeps every byte, and the list shows what the file holds.
struct RefusedCase {
    // name labels the case, fault damages the file or the settings before the reload, and listed
    // is the list expected after the refused commit.
    std::string name;
    std::function<void(fakes::MemoryFiles&, SettingsFile&)> fault;
    WriteResult result;
    std::vector<std::string> listed;
};

class ScriptStoreRefusalTest : public ScriptStoreTest,
                               public testing::WithParamInterface<RefusedCase> {};

TEST_P(ScriptStoreRefusalTest, TheListShowsWhatTheFileHolds) {
    File() = "[scripts]=a=1,1|b=2,2\r\n";
    GetParam().fault(files, settings);
    // Captured after the fault, so it is empty for the Folder case, which erases the file.
    const std::string before = files.files.count(kPath) != 0 ? File() : "";
    ReloadAndList(store, names);
    store.Append(ReadRecord("c=3,3"));
    EXPECT_EQ(CommitAndList(store, names, 3), GetParam().result);
    // The file keeps every byte, and the list matches the expected one even though c was appended
    // in memory.
    EXPECT_EQ(files.files.count(kPath) != 0 ? File() : "", before);
    EXPECT_EQ(names.items, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptStoreRefusalTest,
    testing::Values(RefusedCase{"Folder",
                                [](fakes::MemoryFiles& f, SettingsFile&) {
                                    // The path is a folder: nothing is read, so only the blank
                                    // item is listed, and the write fails.
                                    f.files.erase(kPath);
                                    f.folders.insert(kPath);
                                },
                                WriteResult::Failed,
                                {""}},
                    RefusedCase{
                        "ReadOnly",
                        [](fakes::MemoryFiles& f, SettingsFile&) { f.readOnly.insert(kPath); },
                        WriteResult::ReadOnly,
                        {"", "a", "b"}},
                    RefusedCase{"ZeroByte",
                                [](fakes::MemoryFiles& f, SettingsFile&) {
                                    // A NUL byte appended to the file makes the commit fail with
                                    // UnseenBytes, while the reload still lists a and b.
                                    f.files[kPath] += std::string(1, '\0');
                                },
                                WriteResult::UnseenBytes,
                                {"", "a", "b"}},
                    RefusedCase{"OtherCopy",
                                [](fakes::MemoryFiles&, SettingsFile& s) { s.LeaveToOtherCopy(); },
                                WriteResult::OtherCopy,
                                {"", "a", "b"}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lingxi
