// The boxes of a program that nobody watches: a message that only informs
// is written to the run record and the standard error stream; a question is
// still asked.
#include "app/unattended_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_files.h"
#include "fakes/run_record_text.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/utf8_texts.h"

namespace lingxi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class UnattendedDialogsTest : public testing::Test {
protected:
    // Returns the text the run record has written into the in-memory files.
    std::string Record() { return fakes::RunRecordText(files); }

    fakes::ScriptedDialogs shown;
    fakes::MemoryFiles files;
    fakes::FakeClock clock;
    // The record is kept under C:\run and timed by the fake clock.
    RunRecord record{files, clock, u"C:\\run"};
};

TEST_F(UnattendedDialogsTest, AMessageGoesToTheRecordAndTheErrorStreamWhenNobodyWatches) {
    // Passing true means nobody watches. An Ok message is then not shown: it answers Ok, goes to
    // the error stream and is recorded with the /exit note.
    UnattendedDialogs dialogs(shown, record, true);
    EXPECT_EQ(dialogs.ShowMessage(Utf8ToGbk("等待超时"), MessageButtons::Ok, MessageOwner::None),
              MessageAnswer::Ok);
    EXPECT_THAT(shown.shown, IsEmpty());
    EXPECT_THAT(Utf8Texts(shown.standardError), ElementsAre("等待超时"));
    EXPECT_THAT(Record(), HasSubstr("无人值守(/exit),消息未显示:等待超时\r\n"));
}

TEST_F(UnattendedDialogsTest, QuestionsAreAskedWhetherOrNotSomebodyWatches) {
    for (bool unattended : {false, true}) {
        shown.shown.clear();
        // One answer is queued for each kind of question, and each of the three calls below takes
        // its own answer, whatever the flag.
        shown.yesNoAnswers = {false};
        shown.textAnswers = {std::nullopt};
        shown.choiceAnswers = {1};
        UnattendedDialogs dialogs(shown, record, unattended);
        EXPECT_EQ(dialogs.ShowMessage("q", MessageButtons::YesNo, MessageOwner::MainWindow),
                  MessageAnswer::No);
        EXPECT_EQ(dialogs.AskText("name?", "a"), std::nullopt);
        EXPECT_EQ(dialogs.ChooseItem("which?", {"x", "y"}, MessageOwner::None), 1);
        EXPECT_EQ(shown.shown.size(), 3u) << unattended;
    }
    // Neither pass wrote any question to the run record.
    EXPECT_EQ(Record(), "");
}

TEST_F(UnattendedDialogsTest, WithSomebodyThereAMessageIsShownAndNotRecorded) {
    UnattendedDialogs dialogs(shown, record, false);
    dialogs.ShowMessage("saved", MessageButtons::Ok, MessageOwner::MainWindow);
    ASSERT_EQ(shown.shown.size(), 1u);
    // The owner given to ShowMessage reaches the shown box unchanged.
    EXPECT_EQ(shown.shown[0].owner, MessageOwner::MainWindow);
    EXPECT_THAT(shown.standardError, IsEmpty());
    EXPECT_EQ(Record(), "");
}

}  // namespace
}  // namespace lingxi
