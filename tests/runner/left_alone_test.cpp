// Runs left alone: the wait limit that ends every wait, the record of what
// a run did, the computer kept awake, and steps held while the screen is
// locked.
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "runner_fixture.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

const FilePath kRecord = PathFromGbk(Utf8ToGbk("C:\\run\\运行记录.txt"));
const FilePath kOldRecord = PathFromGbk(Utf8ToGbk("C:\\run\\运行记录.old.txt"));

// Fixture for runs left alone: each test fills scripts through RunFirst or Show, advances the
// virtual loop and reads the record file, the messages and the workstation fake.
class LeftAloneTest : public RunnerFixture {
protected:
    LeftAloneTest() {
        // A 40 by 30 all-white screen, with b.bmp a single pixel of 0x123456, so no picture or
        // colour step finds its target until a test paints that pixel.
        desktop.pixels = {40, 30, std::vector<std::uint32_t>(40 * 30, 0xFFFFFF)};
        files.files[u"C:\\run\\pictures\\b.bmp"] = fakes::BmpFile(1, 1, {0x123456});
    }
    // Stores the scripts, selects the first and runs it from the box.
    void RunFirst(std::vector<std::pair<std::string, std::vector<std::string>>> scripts) {
        Store(std::move(scripts));
        names.UserSelect(1);
        LoadSelectedScript(store, names, steps);
        runner.ToggleRun(RunCause::Box);
    }
    // The record's lines, without the byte order mark, in UTF-8.
    std::vector<std::string> Record() {
        std::string bytes = files.files[kRecord];
        // Every record must open with the UTF-8 byte order mark; the split below starts after its
        // three bytes.
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        std::vector<std::string> lines;
        // Splits on CRLF, so each event the record wrote ends up as one element.
        for (std::size_t at = 3; at < bytes.size();) {
            std::size_t end = bytes.find("\r\n", at);
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

// Every step that waits: for a picture, a colour, a picture on the
// clipboard's screenshot.
class WaitingStepTest : public LeftAloneTest, public testing::WithParamInterface<const char*> {};

TEST_P(WaitingStepTest, PastTheLimitTheRunStopsWithTheLine) {
    RunFirst({{"one", {"-1,100", "等待上限,2000", GetParam()}}});
    // With a 2000 ms limit the run is still going at 1900 ms and has stopped by 2300 ms, with the
    // message naming the waiting line.
    loop.RunFor(1900);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
    loop.RunFor(400);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), ElementsAre(std::string("等待超过2000毫秒:") + GetParam()));
}

TEST_P(WaitingStepTest, PastTheLimitWithAScriptTheRunGoesOnWithIt) {
    RunFirst(
        {{"one", {"-1,100", "等待上限,2000,2", GetParam()}}, {"two", {"-1,100", "鼠标移到,7,7"}}});
    // At 1900 ms the first script still waits; by 2500 ms the limit has passed and script 2 runs
    // instead, with no message.
    loop.RunFor(1900);
    EXPECT_EQ(names.selected, 1);
    loop.RunFor(600);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(names.selected, 2);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Calls("SetCursorPos 7 7"), testing::Not(IsEmpty()));
}

TEST_P(WaitingStepTest, ALimitOfZeroLiftsTheLimit) {
    // The later zero replaces the 500 ms limit, so ten seconds of waiting still raise nothing.
    RunFirst({{"one", {"-1,100", "等待上限,500", "等待上限,0", GetParam()}}});
    loop.RunFor(10000);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Steps, WaitingStepTest,
                         testing::Values("找图单击,0,0,0,0,b.bmp", "找色双击,0,0,0,0,123456",
                                         "颜色相同时,1,1,123456", "图片相同时,0,0,10,10,b.bmp"));

// A limit that is no whole number would leave the waits without one: the
// run stops at its line instead of waiting for ever.
struct BadLimitCase {
    const char* line;
    const char* message;
};

class BadLimitTest : public LeftAloneTest, public testing::WithParamInterface<BadLimitCase> {};

TEST_P(BadLimitTest, StopsTheRunAtItsLineBeforeAnyWait) {
    RunFirst({{"one", {"-1,100", GetParam().line, "找图单击,0,0,0,0,b.bmp"}},
              {"two", {"-1,100", "鼠标移到,7,7"}}});
    loop.RunFor(5000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message));
    // The run stops on the limit line itself, the step after the header, before the picture step
    // ever captures the screen and before the script named in a second field takes over.
    EXPECT_EQ(steps.selected, 1);
    EXPECT_THAT(Calls("CaptureScreenPixels"), IsEmpty());
    EXPECT_EQ(names.selected, 1);
}

// 4294967297 is 2^32 + 1, a count too large for 32 bits; it must be refused, not read as a smaller
// number.
INSTANTIATE_TEST_SUITE_P(Fields, BadLimitTest,
                         testing::Values(BadLimitCase{"等待上限,abc", messages::kDefault},
                                         BadLimitCase{"等待上限,,2", messages::kDefault},
                                         BadLimitCase{"等待上限,30秒", messages::kDefault},
                                         BadLimitCase{"等待上限,1e3", messages::kDefault},
                                         BadLimitCase{"等待上限,-5", messages::kDefault},
                                         BadLimitCase{"等待上限,4294967297,2", messages::kDefault},
                                         // The unfilled template: a line without its field.
                                         BadLimitCase{"等待上限,", messages::kCount}));

TEST_F(LeftAloneTest, ANewRunAndAHandedOverScriptStartWithoutALimit) {
    // This run sets a 500 ms limit and is stopped at once; the next run waits five seconds on the
    // same step with no limit message.
    RunFirst({{"one", {"-1,100", "等待上限,500", "找图单击,0,0,0,0,b.bmp"}}});
    runner.ToggleRun(RunCause::Box);
    Show({"-1,100", "找图单击,0,0,0,0,b.bmp"});
    runner.ToggleRun(RunCause::Box);
    loop.RunFor(5000);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());

    runner.ToggleRun(RunCause::Box);
    // A 500 ms limit set before handing over to script 2 does not follow it there.
    RunFirst({{"one", {"-1,100", "等待上限,500", "继续执行脚本,2"}},
              {"two", {"-1,100", "找图单击,0,0,0,0,b.bmp"}}});
    loop.RunFor(5000);
    EXPECT_EQ(names.selected, 2);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
}

// A step that found what it waited for ends its wait: the next wait counts
// from its own first look.
TEST_F(LeftAloneTest, EachWaitCountsFromItsOwnFirstLook) {
    RunFirst({{"one", {"-1,100", "等待上限,2000", "找图单击,0,0,0,0,b.bmp", "延迟,1"}}});
    loop.RunFor(1500);
    desktop.pixels.pixels[0] = 0x123456;
    // The pixel matches from 1.5 s, the wait ends, and the next look's wait counts from zero, so 4
    // s in total pass without reaching the 2000 ms limit.
    loop.RunFor(1000);  // found at 1.5 s; then the delay and the next look
    desktop.pixels.pixels[0] = 0xFFFFFF;
    loop.RunFor(1500);
    EXPECT_TRUE(Running());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(LeftAloneTest, TheRecordTellsARunFromStartToEnd) {
    // Pixel index 3 * 40 + 2 is x 2, y 3 on the 40-wide screen, the place the record reports as
    // found.
    desktop.pixels.pixels[3 * 40 + 2] = 0x123456;
    RunFirst({{"one", {"2,100", "找图单击,0,0,0,0,b.bmp"}}});
    loop.RunFor(1000);
    EXPECT_FALSE(Running());
    EXPECT_THAT(Record(), ElementsAre("2026-12-13 08:00:00.000 开始运行脚本1<one>,由运行框启动",
                                      "2026-12-13 08:00:00.000 找到图片<b.bmp>:2,3",
                                      "2026-12-13 08:00:00.100 脚本1<one>第1遍完成",
                                      "2026-12-13 08:00:00.100 找到图片<b.bmp>:2,3",
                                      "2026-12-13 08:00:00.200 脚本1<one>第2遍完成",
                                      "2026-12-13 08:00:00.200 运行结束:完成"));
}

TEST_F(LeftAloneTest, TheRecordTellsHandOversErrorsAndWaitsPastTheLimit) {
    RunFirst({{"one", {"-1,100", "等待上限,300,2", "颜色相同时,1,1,123456"}},
              {"two", {"-1,100", "继续执行脚本,2,x"}}});
    loop.RunFor(2000);
    std::vector<std::string> record = Record();
    ASSERT_EQ(record.size(), 5u);
    // substr(24) drops the timestamp and its space: 10 characters of date, a space, 12 of time, a
    // space.
    EXPECT_EQ(record[1].substr(24), "等待超过300毫秒:颜色相同时,1,1,123456");
    EXPECT_EQ(record[2].substr(24), "继续执行脚本2<two>");
    EXPECT_EQ(record[3].substr(24), "第2行出错:继续执行脚本,2,x:脚本命令参数不对");
    EXPECT_EQ(record[4].substr(24), "运行结束:出错");
}

struct StopCase {
    RunCause cause;
    std::string line;
};

class RecordedStopTest : public LeftAloneTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RecordedStopTest, TheRecordSaysWhatStoppedTheRun) {
    RunFirst({{"one", {"-1,100", "鼠标移到,1,1"}}});
    loop.RunFor(50);
    // Closing the window goes through EndForClose; each other cause stops the run through
    // StopIfRunning with that cause.
    if (GetParam().cause == RunCause::Close) {
        runner.EndForClose();
    } else {
        runner.StopIfRunning(GetParam().cause);
    }
    EXPECT_EQ(Record().back().substr(24), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Causes, RecordedStopTest,
                         testing::Values(StopCase{RunCause::Box, "运行结束:取消勾选运行"},
                                         StopCase{RunCause::Trigger, "运行结束:热键停止"},
                                         StopCase{RunCause::Corner, "运行结束:鼠标移到左上角停止"},
                                         StopCase{RunCause::Close, "运行结束:窗口关闭"}));

TEST_F(LeftAloneTest, ARecordThatCannotBeWrittenLeavesTheRunGoing) {
    // The record stays in use for ever, yet all three passes still run and no message is shown.
    files.inUseUntil[kRecord] = fakes::MemoryFiles::kForever;
    RunFirst({{"one", {"3,100", "鼠标移到,1,1"}}});
    loop.RunFor(1000);
    EXPECT_EQ(Title(), "脚本运行完毕");
    EXPECT_EQ(Calls("SetCursorPos").size(), 3u);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(LeftAloneTest, TheRecordBeginsAnewPastItsSize) {
    files.files[kRecord] = std::string(RunRecord::kMaxBytes - 10, 'x');
    files.files[kOldRecord] = "older";
    record.Add("a");
    // The line "a" is appended first, 23 timestamp characters, a space, "a" and CRLF making 27
    // bytes, and the whole file then replaces the old record and its former contents.
    EXPECT_EQ(files.files[kOldRecord].size(), RunRecord::kMaxBytes - 10 + 27);
    EXPECT_EQ(files.files.count(kRecord), 0u);
    record.Add("b");
    // The next event starts a new record file with its own byte order mark.
    EXPECT_EQ(Record(), std::vector<std::string>{"2026-12-13 08:00:00.000 b"});
}

TEST_F(LeftAloneTest, LineBreaksInAnEventStayOnItsLine) {
    record.Add("a\r\nb\nc");
    // Each of CR and LF becomes a space, so CRLF gives two spaces.
    EXPECT_EQ(Record(), std::vector<std::string>{"2026-12-13 08:00:00.000 a  b c"});
}

TEST_F(LeftAloneTest, TheComputerStaysAwakeWhileARunIsInProgress) {
    RunFirst({{"one", {"2,100", "鼠标移到,1,1"}}});
    EXPECT_TRUE(workstation.awake);
    loop.RunFor(1000);
    EXPECT_FALSE(workstation.awake);  // finished
    // Starts a second run and stops it at once; both calls appear in the awake requests.
    runner.ToggleRun(RunCause::Box);
    runner.ToggleRun(RunCause::Box);
    EXPECT_FALSE(workstation.awake);  // stopped
    Show({"-1,100", "延迟,x"});
    // A run that fails on its bad delay still asks to stay awake and releases it right away,
    // giving the third true and false pair.
    runner.ToggleRun(RunCause::Box);
    EXPECT_FALSE(workstation.awake);  // failed
    EXPECT_THAT(workstation.awakeRequests, ElementsAre(true, false, true, false, true, false));
}

TEST_F(LeftAloneTest, InputWaitsWhileTheScreenIsLocked) {
    workstation.locked = true;
    RunFirst({{"one", {"-1,100", "鼠标左键单击", "延迟,1"}}});
    // For three locked seconds no mouse event is sent and the title says the run awaits unlocking;
    // within 600 ms of unlocking the click goes out.
    loop.RunFor(3000);
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
    EXPECT_EQ(Title(), "屏幕已锁定,等待解锁...");
    EXPECT_TRUE(Running());
    workstation.locked = false;
    loop.RunFor(600);
    EXPECT_THAT(Calls("MouseEvent"), testing::Not(IsEmpty()));
}

TEST_F(LeftAloneTest, TheLockedScreenCountsAgainstTheWaitLimit) {
    workstation.locked = true;
    RunFirst({{"one", {"-1,100", "等待上限,1000", "鼠标左键单击"}}});
    // Time spent locked counts as waiting: after 1200 ms the 1000 ms limit stops the run before
    // any click is sent.
    loop.RunFor(1200);
    EXPECT_THAT(Messages(), ElementsAre("等待超过1000毫秒:鼠标左键单击"));
    EXPECT_THAT(Calls("MouseEvent"), IsEmpty());
}

}  // namespace
}  // namespace lingxi
