#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "fakes/memory_files.h"
#include "settings/settings_lines.h"
#include "settings/settings_texts.h"

namespace lingxi {
namespace {

constexpr char16_t kPath[] = u"C:\\run\\settings.ini";

class SettingsFileTest : public testing::Test {
protected:
    std::string& File() { return files.files[kPath]; }
    bool FileExists() { return files.files.count(kPath) != 0; }

    fakes::MemoryFiles files;
    SettingsFile settings{files, kPath};
};

TEST_F(SettingsFileTest, ReadWithoutFileCreatesAnEmptyOne) {
    EXPECT_EQ(settings.ReadValue("k"), "");
    ASSERT_TRUE(FileExists());
    EXPECT_EQ(File(), "");
}

TEST_F(SettingsFileTest, FirstStartLeavesTheTriggerLineWithCrLf) {
    const SettingsTexts texts = SettingsTexts::Load();
    settings.ReadValue(texts.triggerKey);
    settings.WriteValue(texts.triggerKey, "0");
    EXPECT_EQ(File(), "[\xC8\xC8\xBC\xFC\xB4\xFA\xC2\xEB]=0\r\n");
    EXPECT_EQ(File().size(), 14u);
    EXPECT_EQ(settings.ReadValue(texts.triggerKey), "0");
}

struct WriteStep {
    std::string key;
    std::string value;
    std::string fileAfter;
};

struct WriteSequence {
    std::string name;
    std::string initial;
    std::vector<WriteStep> steps;
};

class SettingsWriteSequenceTest : public SettingsFileTest,
                                  public testing::WithParamInterface<WriteSequence> {};

TEST_P(SettingsWriteSequenceTest, LeavesTheBytes) {
    File() = GetParam().initial;
    for (const WriteStep& step : GetParam().steps) {
        settings.WriteValue(step.key, step.value);
        EXPECT_EQ(File(), step.fileAfter) << "after writing " << step.key << "=" << step.value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWriteSequenceTest,
    testing::Values(
        WriteSequence{"NewKeysGoOnTopAndTheTrailingCrLfGoes",
                      "",
                      {{"a", "1", "[a]=1\r\n"},
                       {"b", "2", "[b]=2\r\n[a]=1"},
                       {"c", "3", "[c]=3\r\n[b]=2\r\n[a]=1"}}},
        WriteSequence{
            "ChangedKeyKeepsItsPlace",
            "[a]=1\r\n[b]=2",
            {{"b", "x=[y]|z", "[a]=1\r\n[b]=x=[y]|z"}, {"a", "9", "[a]=9\r\n[b]=x=[y]|z"}}},
        WriteSequence{
            "EmptyValueRemovesTheLine", "[a]=1\r\n[b]=2", {{"a", "", "[b]=2"}, {"b", "", ""}}},
        WriteSequence{"InnerBlankLinesAndForeignTextSurvive",
                      "[a]=1\r\n\r\nnote\r\n[b]=2\r\n",
                      {{"b", "3", "[a]=1\r\n\r\nnote\r\n[b]=3"}}},
        WriteSequence{"LfOnlyFileIsOneLine", "[a]=1\n[b]=2", {{"b", "3", "[b]=3\r\n[a]=1\n[b]=2"}}},
        WriteSequence{"ZeroByteHidesTheRest",
                      std::string("[a]=1\r\n\0[b]=2", 13),
                      {{"c", "3", "[c]=3\r\n[a]=1"}}},
        WriteSequence{"ByteOneAHidesTheRest", "[a]=1\x1A\r\n[b]=2", {{"b", "3", "[b]=3\r\n[a]=1"}}},
        WriteSequence{"TwoLinesOfOneKeyActOnTheFirst",
                      "[a]=1\r\n[a]=2",
                      {{"a", "3", "[a]=3\r\n[a]=2"}, {"a", "", "[a]=2"}}},
        WriteSequence{"KeyMentionedInsideAValueIsNotItsLine",
                      "[s]=type [k] now",
                      {{"k", "1", "[k]=1\r\n[s]=type [k] now"}}},
        WriteSequence{"KeysCompareAsciiLettersCaseBlind", "[Key]=1", {{"KEY", "2", "[KEY]=2"}}}),
    [](const testing::TestParamInfo<WriteSequence>& info) { return info.param.name; });

TEST_F(SettingsFileTest, EmptyValueForAMissingKeyDoesNotRewrite) {
    File() = "[a]=1\r\n";
    settings.WriteValue("b", "");
    EXPECT_EQ(File(), "[a]=1\r\n");
    EXPECT_EQ(files.tempFilesWritten, 0);
}

struct ReadCase {
    std::string file;
    std::string key;
    std::string value;
};

class SettingsReadTest : public SettingsFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, ReadsTheValue) {
    File() = GetParam().file;
    EXPECT_EQ(settings.ReadValue(GetParam().key), GetParam().value) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    testing::Values(ReadCase{"[a]=1\r\n[b]=x=[y]|z", "b", "x=[y]|z"}, ReadCase{"[a]=1", "", ""},
                    ReadCase{"", "a", ""}, ReadCase{"[a]=1", "b", ""},
                    // shorter than the key and its "[]=" gives nothing
                    ReadCase{"[a]", "a", ""}, ReadCase{"[a]=", "a", ""},
                    ReadCase{"[ab]x", "ab", ""},
                    // without "=" the rule still cuts K + 3 bytes
                    ReadCase{"[a]xyz", "a", "yz"}, ReadCase{"[a]=1\r\n[a]=2", "a", "1"},
                    ReadCase{"[a]=1\x1A[b]=2", "b", ""}, ReadCase{"[s]=[a]=1", "a", ""},
                    // GBK values come back byte for byte
                    ReadCase{"[a]=\xC4\xE3|\x81|", "a", "\xC4\xE3|\x81|"}));

TEST_F(SettingsFileTest, UnopenableFileReadsEmptyAndIsNotWritten) {
    File() = "[a]=1";
    files.unopenable.insert(kPath);
    EXPECT_EQ(settings.ReadValue("a"), "");
    settings.WriteValue("a", "2");
    EXPECT_EQ(File(), "[a]=1");
    EXPECT_EQ(files.tempFilesWritten, 0);
}

TEST_F(SettingsFileTest, WhereNoNewFileCanBeMadeTheFileIsRewrittenInPlace) {
    File() = "[a]=1\r\n[b]=2";
    files.failTempWrite = true;  // a folder that takes no new file
    EXPECT_TRUE(settings.WriteValue("a", "changed"));
    EXPECT_TRUE(settings.WriteValue("c", "new"));
    EXPECT_EQ(File(), "[c]=new\r\n[a]=changed\r\n[b]=2");
    EXPECT_EQ(files.files.size(), 1u);
}

TEST_F(SettingsFileTest, AReadOnlyFileIsLeftAsItWasAndTheWriteSaysSo) {
    File() = "[a]=1\r\n[b]=2";
    files.readOnly.insert(kPath);
    EXPECT_FALSE(settings.WriteValue("a", "changed"));
    files.failTempWrite = true;
    EXPECT_FALSE(settings.WriteValue("a", "changed"));
    EXPECT_EQ(File(), "[a]=1\r\n[b]=2");
    EXPECT_EQ(files.files.size(), 1u);
    EXPECT_TRUE(settings.WriteValue("x", ""));  // nothing to change
}

TEST_F(SettingsFileTest, FailedRenameLeavesTheOldFileAndNoTemporary) {
    File() = "[a]=1\r\n[b]=2";
    files.failRename = true;
    EXPECT_FALSE(settings.WriteValue("b", ""));
    EXPECT_EQ(File(), "[a]=1\r\n[b]=2");
    EXPECT_EQ(files.files.size(), 1u);
}

TEST_F(SettingsFileTest, ExistsForAFileOrAFolder) {
    EXPECT_FALSE(settings.SettingsFileExists());
    files.folders.insert(kPath);
    EXPECT_TRUE(settings.SettingsFileExists());
    EXPECT_EQ(settings.ReadValue("a"), "");  // a folder cannot be opened
}

TEST(SettingsLinesTest, LineHelpers) {
    const Text text = "one\r\ntwo\r\nthree\r\n";
    EXPECT_EQ(LineAt(text, 2), "two");
    EXPECT_EQ(LineAt(text, 0), "");
    EXPECT_EQ(LineAt(text, 4), "");
    EXPECT_EQ(ReplaceLine(text, 1, "1"), "1\r\ntwo\r\nthree");
    EXPECT_EQ(InsertLine(text, 4, "four"), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(InsertLine("", 1, "x"), "x");
    EXPECT_EQ(DeleteLine(text, 2), "one\r\nthree");
    EXPECT_EQ(DeleteLine(text, 5), "one\r\ntwo\r\nthree");
    EXPECT_EQ(FindKeyLine("x\r\n[k]=1", "k"), 2);
    EXPECT_EQ(FindKeyLine("", "k"), 0);
    EXPECT_EQ(FindKeyLine(" [k]=1", "k"), 0);
}

TEST(SettingsLinesTest, StopByteIsNeverTheSecondByteOfACharacter) {
    // 0x1A is no valid GBK trail byte, but a lead byte still takes it along.
    const std::string withTrailStop(
        "a\x81\x1A"
        "b\x1A"
        "c",
        6);
    EXPECT_EQ(ReadableLength(withTrailStop), 4u);
    EXPECT_EQ(ReadableLength(std::string("ab\0cd", 5)), 2u);
    EXPECT_EQ(ReadableLength("abc"), 3u);
    EXPECT_EQ(ReadableLength("ab\x81"), 3u);
}

}  // namespace
}  // namespace lingxi
