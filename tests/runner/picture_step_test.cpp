// The picture step (图片相同时) on a recording desktop whose screenshot is a
// known bitmap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "base/codepage.h"
#include "capture/bmp_reader.h"
#include "capture/similarity.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "grabber_fixture.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

class PictureStepTest : public RunnerFixture {
protected:
    PictureStepTest() { desktop.screen = Screen(64, 48); }
    void SavePicture(const std::string& name, const std::string& bytes) {
        FilePath path = PathFromGbk("C:\\run\\pictures\\" + name);
        files.files[path] = bytes;
    }
};

TEST_F(PictureStepTest, AMatchLetsTheNextStepRunAfterTheCheckPeriod) {
    SavePicture("a.png", CropImage(FullScreenImage(desktop.screen), 0, 0, 40, 30));
    Show({"-1,100", "图片相同时,0,0,40,30,a.png", "鼠标移到,1,1"});
    runner.ToggleRun();
    EXPECT_EQ(Title(), "图片:100%相似 ,执行下一条脚本");
    EXPECT_EQ(runTimer.Period(), 1500);
    EXPECT_EQ(loop.Now(), 200);
    loop.RunUntil(1700);
    EXPECT_THAT(Timed("SetCursorPos"), ElementsAre("SetCursorPos 1 1 @1700"));
    EXPECT_EQ(runTimer.Period(), 100);  // the header's pacing again
}

// While the screen is taken the run stays in progress: the fail-safe corner,
// which stops only a run in progress, stops it then too.
TEST_F(PictureStepTest, TheCornerStopsTheRunWhileTheScreenIsTaken) {
    SavePicture("a.png", CropImage(FullScreenImage(desktop.screen), 0, 0, 40, 30));
    Show({"-1,100", "图片相同时,0,0,40,30,a.png", "鼠标移到,1,1"});
    bool runningMeanwhile = false;
    loop.PostAt(100, [&] {
        runningMeanwhile = runner.IsRunning();
        runner.StopIfRunning(RunCause::Corner);
    });
    runner.ToggleRun();
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_FALSE(Running());
    loop.RunUntil(3000);
    EXPECT_TRUE(Timed("SetCursorPos").empty());
}

// The picture counts as there from 60 % alike on. The saved picture is the
// captured one with fragments spoiled, from the last, until the share the
// case wants is left: each fragment ends at n x i / 100 bytes
// (similarity.h), and random pixels hold no copy of one elsewhere.
struct ThresholdCase {
    int percent;
    std::string title;
};

class SimilarityThresholdTest : public PictureStepTest,
                                public testing::WithParamInterface<ThresholdCase> {};

TEST_P(SimilarityThresholdTest, ThePictureIsThereFromSixtyPercentOn) {
    std::mt19937 random(5);
    for (char& byte : desktop.screen.rows) {
        byte = static_cast<char>(random());
    }
    const std::string captured = CropImage(FullScreenImage(desktop.screen), 0, 0, 40, 30);
    std::string saved = captured;
    const std::size_t n = saved.size();
    const auto length = static_cast<std::size_t>(static_cast<double>(n) * 0.009);
    for (std::size_t i = 99; i > 0 && SimilarityPercent(captured, saved) > GetParam().percent;
         --i) {
        for (std::size_t at = n * i / 100 - length; at < n * i / 100; ++at) {
            saved[at] = static_cast<char>(saved[at] ^ 0x5A);
        }
    }
    ASSERT_EQ(SimilarityPercent(captured, saved), GetParam().percent);
    SavePicture("a.png", saved);
    Show({"-1,100", "图片相同时,0,0,40,30,a.png", "鼠标移到,1,1"});
    runner.ToggleRun();
    EXPECT_EQ(Title(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Shares, SimilarityThresholdTest,
                         testing::Values(ThresholdCase{59, "图片:59%相似,,继续检测..."},
                                         ThresholdCase{60, "图片:60%相似 ,执行下一条脚本"},
                                         ThresholdCase{61, "图片:61%相似 ,执行下一条脚本"}),
                         [](const testing::TestParamInfo<ThresholdCase>& info) {
                             return "Percent" + std::to_string(info.param.percent);
                         });

TEST_F(PictureStepTest, NoMatchChecksAgainEveryPeriod) {
    Show({"-1,100", "图片相同时,5,5,5,9,a.png", "鼠标移到,1,1"});
    SavePicture("a.png", std::string(500, 'x'));
    runner.ToggleRun();
    EXPECT_EQ(Title(), "图片:-1%相似,,继续检测...");
    EXPECT_EQ(steps.selected, 0);
    loop.RunUntil(200 + 1500 + 200);
    EXPECT_EQ(steps.selected, 0);
    EXPECT_EQ(std::count(desktop.calls.begin(), desktop.calls.end(), "CopyScreenToClipboard"), 2);
    EXPECT_TRUE(Timed("SetCursorPos").empty());
}

TEST_F(PictureStepTest, MissingOrEmptyPicturesAreReported) {
    Show({"-1,100", "图片相同时,0,0,0,0,none.png"});
    runner.ToggleRun();
    SavePicture("empty.png", "");
    steps.SetItemText(1, G("图片相同时,0,0,0,0,empty.png"));
    runner.ToggleRun();
    Show({"-1,100", "图片相同时,0,0,0,0"});
    runner.ToggleRun();
    EXPECT_THAT(Messages(),
                ElementsAre("对比图片不存在", "保存的图片为空,请重新截取图片", "脚本命令参数不对"));
    // The missing file is reported before any capture, the empty one after.
    EXPECT_EQ(std::count(desktop.calls.begin(), desktop.calls.end(), "CopyScreenToClipboard"), 1);
}

}  // namespace
}  // namespace lingxi
