#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/faulty_files.h"
#include "fakes/memory_files.h"
#include "settings/settings_lines.h"
#include "settings/settings_texts.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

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
        WriteSequence{"TwoLinesOfOneKeyActOnTheFirst",
                      "[a]=1\r\n[a]=2",
                      {{"a", "3", "[a]=3\r\n[a]=2"}, {"a", "", "[a]=2"}}},
        WriteSequence{"KeyMentionedInsideAValueIsNotItsLine",
                      "[s]=type [k] now",
                      {{"k", "1", "[k]=1\r\n[s]=type [k] now"}}},
        WriteSequence{"KeysCompareAsciiLettersCaseBlind", "[Key]=1", {{"KEY", "2", "[KEY]=2"}}}),
    [](const testing::TestParamInfo<WriteSequence>& info) { return info.param.name; });

// A value the file already holds is not written: the file keeps every
// byte, its last CR LF too, and the write says Unchanged.
TEST_F(SettingsFileTest, AValueAlreadyStoredIsNotWrittenAgain) {
    const std::string before = "[a]=1\r\n[b]=x=[y]\r\n";
    File() = before;
    EXPECT_EQ(settings.WriteValue("a", "1"), WriteResult::Unchanged);
    EXPECT_EQ(settings.WriteValue("b", "x=[y]"), WriteResult::Unchanged);
    EXPECT_EQ(settings.WriteValue("c", ""), WriteResult::Unchanged);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(files.tempFilesWritten, 0);
    EXPECT_EQ(settings.WriteValue("a", "2"), WriteResult::Written);
    EXPECT_EQ(File(), "[a]=2\r\n[b]=x=[y]");
}

// Files with bytes that a read cannot see: every change is refused and the
// file keeps every byte; what can be read is still read, and a value the
// file already holds is no refusal.
struct UnseenCase {
    std::string name;
    std::string file;
};

class SettingsUnseenBytesTest : public SettingsFileTest,
                                public testing::WithParamInterface<UnseenCase> {};

TEST_P(SettingsUnseenBytesTest, NoChangeIsWritten) {
    const std::string before = GetParam().file;
    File() = before;
    for (const auto& [key, value] : {std::pair{"a", "2"}, {"new", "3"}, {"a", ""}}) {
        EXPECT_EQ(settings.WriteValue(key, value), WriteResult::UnseenBytes) << key << "=" << value;
    }
    EXPECT_EQ(settings.WriteValue("a", "1"), WriteResult::Unchanged);
    EXPECT_EQ(settings.ReadValue("a"), "1");
    EXPECT_EQ(File(), before);
    EXPECT_EQ(files.files.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsUnseenBytesTest,
    testing::Values(UnseenCase{"ZeroByte", std::string("[a]=1\r\n\0[b]=2\r\n", 15)},
                    UnseenCase{"ByteOneA", "[a]=1\r\n\x1A[b]=2"},
                    UnseenCase{"ZeroByteAtTheEnd", std::string("[a]=1\0", 6)},
                    UnseenCase{"Utf8MarkBeforeGbk", "\xEF\xBB\xBF[x]=0\r\n[a]=1\r\n[b]=\xC4\xE3"},
                    UnseenCase{"LeadByteWithoutSecond", "[a]=1\r\n[b]=\xC4"},
                    UnseenCase{"LeadByteBeforeAControlByte", "[a]=1\r\n[b]=\xC4\x09"},
                    UnseenCase{"ByteFF", "[a]=1\r\n[b]=\xFF"},
                    UnseenCase{"EuroByteBeforeByteOneA", "[a]=1\r\n[b]=\x80\x1A[c]=3"}),
    [](const testing::TestParamInfo<UnseenCase>& info) { return info.param.name; });

// A file saved as UTF-8 (Notepad's default), with or without a byte order
// mark: its values are read, converted to GBK, and every change is refused,
// so that GBK never mixes into it; a value it already holds is no refusal.
struct Utf8Case {
    std::string name;
    std::string file;   // UTF-8 bytes
    std::string key;    // UTF-8
    std::string value;  // UTF-8, as read
};

class SettingsUtf8Test : public SettingsFileTest, public testing::WithParamInterface<Utf8Case> {};

TEST_P(SettingsUtf8Test, IsReadButNeverWritten) {
    const std::string before = GetParam().file;
    File() = before;
    const Text key = Utf8ToGbk(GetParam().key);
    const Text value = Utf8ToGbk(GetParam().value);
    ValueRead read = settings.TryReadValue(key);
    EXPECT_EQ(read.value, value);
    EXPECT_TRUE(read.utf8Text);
    for (const auto& [changed, to] :
         {std::pair{key, Text("changed")}, {Text("new"), Text("3")}, {key, Text()}}) {
        EXPECT_EQ(settings.WriteValue(changed, to), WriteResult::Utf8Text) << changed << "=" << to;
    }
    EXPECT_EQ(settings.WriteValue(key, value), WriteResult::Unchanged);
    EXPECT_EQ(settings.WriteValue("absent", ""), WriteResult::Unchanged);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(files.tempFilesWritten, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsUtf8Test,
    testing::Values(Utf8Case{"WithoutMark", "[脚本内容]=甲=1,1|乙=2,2\r\n[热键代码]=2\r\n",
                             "脚本内容", "甲=1,1|乙=2,2"},
                    Utf8Case{"WithMark", "\xEF\xBB\xBF[热键代码]=2\r\n[脚本内容]=甲=1,1",
                             "热键代码", "2"},
                    Utf8Case{"MarkAndAsciiOnly", "\xEF\xBB\xBF[a]=1", "a", "1"},
                    // characters outside GBK read as "?"
                    Utf8Case{"OutsideGbk", "[a]=1\r\n[脚本内容]=한글=1,1", "脚本内容", "?\?=1,1"},
                    // a stop byte ends what is read, as in a GBK file
                    Utf8Case{"StopByte", std::string("[a]=甲\r\n\x1A[b]=乙"), "a", "甲"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST_F(SettingsFileTest, AFileSavedAsUtf16IsLeftAsItWas) {
    std::u16string text = u"\uFEFF[a]=1\r\n";
    const std::string before(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    File() = before;
    EXPECT_EQ(settings.WriteValue("a", "1"), WriteResult::UnseenBytes);
    EXPECT_EQ(File(), before);
}

// Another program holds the file without sharing.
TEST_F(SettingsFileTest, AFileHeldForAMomentIsReadOnceItIsLetGo) {
    File() = "[a]=1";
    files.inUseUntil[kPath] = 4000;
    EXPECT_EQ(settings.ReadValue("a"), "1");
    EXPECT_GE(files.slept, 4000);
    EXPECT_LT(files.slept, SettingsFile::kInUseWaitMs);
}

TEST_F(SettingsFileTest, AFileHeldLongerIsNeitherReadNorWritten) {
    File() = "[a]=1";
    files.inUseUntil[kPath] = fakes::MemoryFiles::kForever;
    ValueRead read = settings.TryReadValue("a");
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.error, FileError::InUse);
    EXPECT_EQ(files.slept, SettingsFile::kInUseWaitMs);
    // The waiting time is used up: later calls give up at once...
    EXPECT_EQ(settings.WriteValue("a", "2"), WriteResult::InUse);
    EXPECT_EQ(files.slept, SettingsFile::kInUseWaitMs);
    // ...until a read succeeds, which gives it back.
    files.inUseUntil.clear();
    EXPECT_EQ(settings.WriteValue("a", "2"), WriteResult::Written);
    files.inUseUntil[kPath] = files.slept + 300;
    EXPECT_EQ(settings.ReadValue("a"), "2");
    EXPECT_EQ(File(), "[a]=2");
}

// The pause for a held file may dispatch messages: a read or write that a
// handler makes meanwhile is refused at once as in use, and the call that
// waits then goes on alone.
TEST_F(SettingsFileTest, ACallMadeWhileAnotherWaitsForTheHeldFileIsRefusedAtOnce) {
    struct DispatchingFiles : fakes::MemoryFiles {
        std::function<void()> duringPause;
        void Sleep(int milliseconds) override {
            MemoryFiles::Sleep(milliseconds);
            if (auto handler = std::exchange(duringPause, nullptr)) {
                handler();
            }
        }
    } dispatching;
    SettingsFile waiting{dispatching, kPath};
    dispatching.files[kPath] = "[a]=1";
    dispatching.inUseUntil[kPath] = 300;
    WriteResult nested = WriteResult::Written;
    ValueRead nestedRead;
    int sleptBeforeNested = 0;
    dispatching.duringPause = [&] {
        sleptBeforeNested = dispatching.slept;
        nested = waiting.WriteValue("b", "second");
        nestedRead = waiting.TryReadValue("a");
        EXPECT_EQ(dispatching.slept, sleptBeforeNested) << "the nested calls waited";
    };
    EXPECT_EQ(waiting.WriteValue("a", "first"), WriteResult::Written);
    EXPECT_EQ(nested, WriteResult::InUse);
    EXPECT_FALSE(nestedRead.value);
    EXPECT_EQ(nestedRead.error, FileError::InUse);
    EXPECT_EQ(dispatching.files[kPath], "[a]=first");
    // Once the wait is over, calls read and write as before.
    EXPECT_EQ(waiting.WriteValue("b", "second"), WriteResult::Written);
    EXPECT_EQ(dispatching.files[kPath], "[b]=second\r\n[a]=first");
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
    EXPECT_EQ(settings.TryReadValue("a").error, FileError::Other);
    EXPECT_EQ(settings.WriteValue("a", "2"), WriteResult::Failed);
    EXPECT_EQ(File(), "[a]=1");
    EXPECT_EQ(files.tempFilesWritten, 0);
    EXPECT_EQ(files.slept, 0);  // only a file in use is waited for
}

// A full disk, or a folder where no new file can be made: without a
// complete new file beside it the file is never touched, so the write fails
// and the file keeps every byte.
TEST_F(SettingsFileTest, WithoutRoomForANewFileTheWriteFailsAndTheFileKeepsEveryByte) {
    const std::string before = "[a]=1\r\n[b]=2\r\n";
    for (bool fullDisk : {false, true}) {
        File() = before;
        fakes::FaultyFiles faulty{files};
        faulty.noNewFiles = !fullDisk;
        faulty.fullDisk = fullDisk;
        SettingsFile onFaulty{faulty, kPath};
        EXPECT_EQ(onFaulty.WriteValue("a", "changed"), WriteResult::Failed) << fullDisk;
        EXPECT_EQ(onFaulty.WriteValue("c", "new"), WriteResult::Failed) << fullDisk;
        EXPECT_EQ(onFaulty.WriteValue("b", ""), WriteResult::Failed) << fullDisk;
        EXPECT_EQ(File(), before) << fullDisk;
        EXPECT_EQ(files.files.size(), 1u) << fullDisk;
        EXPECT_EQ(onFaulty.ReadValue("b"), "2") << fullDisk;
    }
}

TEST_F(SettingsFileTest, AReadOnlyFileIsLeftAsItWasAndTheWriteSaysSo) {
    File() = "[a]=1\r\n[b]=2";
    files.readOnly.insert(kPath);
    EXPECT_EQ(settings.WriteValue("a", "changed"), WriteResult::ReadOnly);
    files.failTempWrite = true;
    EXPECT_EQ(settings.WriteValue("a", "changed"), WriteResult::ReadOnly);
    EXPECT_EQ(File(), "[a]=1\r\n[b]=2");
    EXPECT_EQ(files.files.size(), 1u);
    EXPECT_EQ(files.tempFilesWritten, 0);
    EXPECT_EQ(settings.ReadValue("b"), "2");
    EXPECT_EQ(settings.WriteValue("x", ""), WriteResult::Unchanged);
    EXPECT_EQ(settings.WriteValue("a", "1"), WriteResult::Unchanged);
}

TEST_F(SettingsFileTest, LeftToAnotherCopyEveryChangeIsRefused) {
    File() = "[a]=1";
    settings.LeaveToOtherCopy();
    EXPECT_EQ(settings.WriteValue("a", "2"), WriteResult::OtherCopy);
    EXPECT_EQ(settings.WriteValue("b", "2"), WriteResult::OtherCopy);
    EXPECT_EQ(settings.WriteValue("a", "1"), WriteResult::Unchanged);
    EXPECT_EQ(settings.ReadValue("a"), "1");
    EXPECT_EQ(File(), "[a]=1");
}

TEST_F(SettingsFileTest, FailedRenameLeavesTheOldFileAndNoTemporary) {
    File() = "[a]=1\r\n[b]=2";
    files.failRename = true;
    EXPECT_EQ(settings.WriteValue("b", ""), WriteResult::Failed);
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

TEST(SettingsLinesTest, GbkTextHoldsNothingUnseen) {
    // GBK characters, "|" as a second byte, the euro sign 0x80 of code page
    // 936, tabs and lone CRs.
    for (std::string_view text :
         {"", "[a]=1\r\n", "\xC4\xE3\x81|", "\x80,\x80", "a\tb\rc", "\x81\x40\xFE\xFE"}) {
        EXPECT_FALSE(HoldsUnseenBytes(text)) << text;
    }
    // byte order marks, and "=" or DEL where a second byte belongs
    for (std::string_view text : {"\xFE\xFF", "\xFF\xFE", "\x81\x7F", "\x81=", "\x80\x1A"}) {
        EXPECT_TRUE(HoldsUnseenBytes(text)) << text;
    }
}

TEST(SettingsLinesTest, Utf8TextIsToldFromGbk) {
    for (std::string_view text :
         {"[\xE8\x84\x9A]=1", "\xEF\xBB\xBF", "\xEF\xBB\xBF[a]=1", "a\xC2\x80", "\xF0\x9F\x99\x82",
          "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF"}) {
        EXPECT_TRUE(IsUtf8Text(text)) << text;
    }
    // ASCII; the program's own keys in GBK; bytes no well-formed UTF-8 has:
    // overlong forms, surrogates, beyond U+10FFFF, cut sequences
    for (std::string_view text :
         {"", "[a]=1\r\n", "[\xBD\xC5\xB1\xBE\xC4\xDA\xC8\xDD]=", "\xC8\xC8\xBC\xFC",
          "\xD7\xD4\xB6\xA8", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80",
          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xE8\x84", "\x80", "\xEF\xBB\xBF\xC4\xE3"}) {
        EXPECT_FALSE(IsUtf8Text(text)) << text;
    }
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
