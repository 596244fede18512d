// The whole application over the fakes, driven as a user would: start,
// build and save a script, run and stop it, a step error, a trigger, a
// recording, the fail-safe and a close during a waiting step.
#include "app/application.h"

#include <algorithm>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/region_screenshot.h"
#include "base/codepage.h"
#include "fakes/bmp_file.h"
#include "fakes/case_printer.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_hooks.h"
#include "fakes/fake_session.h"
#include "fakes/fake_top_windows.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/run_record_text.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/scripted_input_devices.h"
#include "fakes/utf8_texts.h"
#include "fakes/virtual_event_loop.h"
#include "steps/step_messages.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char16_t kRunDirectory[] = u"C:\\run";
constexpr char16_t kSettingsPath[] = u"C:\\run\\灵犀快守.ini";
constexpr std::uint32_t kMiddleDown = 0x0207;
constexpr std::uint32_t kMiddleUp = 0x0208;
constexpr std::uint32_t kLeftDown = 0x0201;
constexpr std::uint32_t kLeftUp = 0x0202;
constexpr std::uint32_t kMouseMove = 0x0200;

class ApplicationTest : public testing::Test {
protected:
    // Starts the program over a settings file holding `settings` (UTF-8),
    // or over none.
    explicit ApplicationTest(const char* settings = nullptr)
        : ApplicationTest(
              settings != nullptr ? std::optional<std::string>(G(settings)) : std::nullopt, nullptr,
              false) {}
    // The same over the file's bytes, with the file system's faults set
    // before the start, and with or without another copy holding the folder.
    ApplicationTest(std::optional<std::string> settingsBytes,
                    const std::function<void(fakes::MemoryFiles&)>& fault, bool otherCopy,
                    CommandLine commandLine = {}) {
        if (settingsBytes) {
            files.files[kSettingsPath] = *settingsBytes;
        }
        if (fault) {
            fault(files);
        }
        names.onSelectionChanged = [this] { app->On列表框脚本名称Selected(); };
        triggerBox.onSelectionChanged = [this] { app->On组合框选择热键Selected(); };
        runBox.onClick = [this] { app->On选择框运行(); };
        recordBox.onClick = [this] { app->On选择框录制(); };
        runTimer.onTick = [this] { app->On时钟运行脚本(); };
        coordinateTimer.onTick = [this] { app->On时钟获取坐标(); };
        pollTimer.onTick = [this] { app->On时钟输入设备1(); };
        app = std::make_unique<Application>(
            MainControls{window, names, steps, triggerBox, templateBox, runBox, coordinateBox,
                         delayBox, recordBox, x1, y1, x2, y2, runTimer, coordinateTimer, pollTimer},
            Platform{files, desktop, loop, dialogs, devices, hooks, clock, workstation, topWindows},
            WindowRequests{[this] { ++hotkeyWindows; }, [this] { ++keyCodeWindows; },
                           [this] { loop.Post([this] { app->OnFailSafe(); }); },
                           [this](int code) { exitCodes.push_back(code); }},
            kRunDirectory, std::move(commandLine), otherCopy);
        app->OnCreated();
        app->OnShown();
    }

    static Text G(const char* utf8) { return Utf8ToGbk(utf8); }
    std::string Title() const { return GbkToUtf8(window.title); }
    std::string Settings() { return GbkToUtf8(files.files[kSettingsPath]); }
    // Adds a line as a user does: typed into the template box, then 增加脚本.
    void AddLine(const char* utf8) {
        templateBox.SetText(G(utf8));
        app->On按钮增加脚本();
    }
    // The user presses and releases a mouse button: the hooks see it at once,
    // the input device at its next poll.
    void UserButton(int button, std::uint32_t down, std::uint32_t up, Point at = {600, 500}) {
        hooks.sink->OnMouse({down, at, 0, 0, false});
        devices.SetButton(button, true);
        loop.RunFor(20);
        hooks.sink->OnMouse({up, at, 0, 0, false});
        devices.SetButton(button, false);
        loop.RunFor(20);
    }

    fakes::VirtualEventLoop loop;
    fakes::FakeWorkstation workstation;
    fakes::FakeTopWindows topWindows;
    fakes::FakeWindow window;
    fakes::FakeListBox names;
    fakes::FakeListBox steps;
    fakes::FakeComboBox triggerBox;
    fakes::FakeComboBox templateBox;
    fakes::FakeCheckBox runBox;
    fakes::FakeCheckBox coordinateBox;
    fakes::FakeCheckBox delayBox;
    fakes::FakeCheckBox recordBox;
    fakes::FakeEditBox x1, y1, x2, y2;
    fakes::FakeTimer runTimer{loop};
    fakes::FakeTimer coordinateTimer{loop};
    fakes::FakeTimer pollTimer{loop};
    fakes::MemoryFiles files;
    fakes::RecordingDesktop desktop;
    fakes::ScriptedDialogs dialogs;
    fakes::ScriptedInputDevices devices;
    fakes::FakeHooks hooks;
    fakes::FakeClock clock;
    int hotkeyWindows = 0;
    int keyCodeWindows = 0;
    std::vector<int> exitCodes;
    std::unique_ptr<Application> app;
};

TEST_F(ApplicationTest, AFirstStartShowsTheTitleAndStoresNoTrigger) {
    EXPECT_EQ(Title(), "灵犀快手 By:松涛社区-tovren");
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(triggerBox.items.size(), 5u);
    EXPECT_EQ(GbkToUtf8(templateBox.items.front()), "-1,1000");
    EXPECT_EQ(Settings(), "[热键代码]=0\r\n");
    EXPECT_NE(hooks.sink, nullptr);
}

TEST_F(ApplicationTest, AScriptIsBuiltSavedRunAndStopped) {
    AddLine("-1,100");
    AddLine("鼠标移到,5,6");
    dialogs.textAnswers = {G("甲")};
    app->On按钮保存();
    EXPECT_THAT(Settings(), HasSubstr("[脚本内容]=甲=-1,100=鼠标移到,5,6"));
    EXPECT_THAT(names.items, ElementsAre("", G("甲")));

    runBox.UserClick();
    EXPECT_EQ(Title(), "无限循环中...");
    loop.RunFor(250);
    EXPECT_EQ(desktop.cursor, (Point{5, 6}));
    EXPECT_FALSE(steps.enabled);
    runBox.UserClick();
    EXPECT_EQ(Title(), "灵犀快手 By:松涛社区-quelmor");
    EXPECT_FALSE(runTimer.IsActive());
    EXPECT_TRUE(steps.enabled);
}

TEST_F(ApplicationTest, AStepErrorStopsTheRunWithItsMessage) {
    AddLine("1,100");
    AddLine("键盘特殊按键,7");
    runBox.UserClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(GbkToUtf8(dialogs.shown[0].text), "<脚本命令>或<参数>错误,请检查...");
    EXPECT_EQ(Title(), "脚本命令或脚本参数错误,请检查...");
    EXPECT_FALSE(runBox.checked);
    EXPECT_FALSE(runTimer.IsActive());
}

// A line that no run could take, or that the settings file could not hold,
// is refused as it is added: the step list stays as it was.
TEST_F(ApplicationTest, LinesThatNoRunWouldTakeAreRefusedAsTheyAreAdded) {
    AddLine("1,100");
    AddLine("找图单击,0,0,0,0,..\\灵犀快守.ini");
    templateBox.UserType(u"激活窗口,\u2615");
    app->On按钮增加脚本();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(GbkToUtf8(dialogs.shown[0].text), messages::kPictureName);
    EXPECT_EQ(GbkToUtf8(dialogs.shown[1].text),
              "输入的文字中有设置文件存不下的字符(GBK编码里没有的字符,如表情符号),"
              "存下来会变成?,所以没有采用。请删去或换掉这些字符。");
    EXPECT_THAT(steps.items, ElementsAre("1,100"));
}

// A line that a settings file already holds is refused when it runs, with
// the same message: nothing is captured or clicked, the file it names is
// left alone.
class StoredPictureNameTest : public ApplicationTest {
protected:
    StoredPictureNameTest()
        : ApplicationTest("[脚本内容]=甲=1,100=找图单击,0,0,0,0,..\\灵犀快守.ini\r\n[热键代码]=0") {
    }
};

TEST_F(StoredPictureNameTest, IsRefusedWhenItRunsAndNothingIsLookedAtOrClicked) {
    const std::string before = files.files[kSettingsPath];
    names.UserSelect(1);
    runBox.UserClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(GbkToUtf8(dialogs.shown[0].text), messages::kPictureName);
    EXPECT_EQ(Title(), "脚本命令或脚本参数错误,请检查...");
    EXPECT_FALSE(runTimer.IsActive());
    EXPECT_EQ(files.files[kSettingsPath], before);
    EXPECT_EQ(std::count_if(desktop.calls.begin(), desktop.calls.end(),
                            [](const std::string& call) {
                                return call.starts_with("CaptureScreenPixels") ||
                                       call.starts_with("MouseEvent");
                            }),
              0);
}

TEST_F(ApplicationTest, TheMiddleButtonStartsAndStopsARunButNotTheProgramsOwnClicks) {
    AddLine("-1,100");
    AddLine("鼠标左键单击");
    triggerBox.UserSelect(1);  // 鼠标中键
    EXPECT_THAT(Settings(), HasSubstr("[热键代码]=1"));
    UserButton(2, kMiddleDown, kMiddleUp);
    EXPECT_TRUE(runTimer.IsActive());
    loop.RunFor(300);  // the script's own left clicks toggle nothing
    EXPECT_TRUE(runTimer.IsActive());
    UserButton(2, kMiddleDown, kMiddleUp);
    EXPECT_FALSE(runTimer.IsActive());
    EXPECT_EQ(Title(), "灵犀快手 By:松涛社区-quelmor");
}

TEST_F(ApplicationTest, TheFailSafeCornerStopsARun) {
    AddLine("-1,100");
    AddLine("鼠标移到,0,0");  // the script's own move there stops nothing
    runBox.UserClick();
    hooks.sink->OnMouse({kMouseMove, {0, 0}, 0, 0, false});  // the echo of its own move
    loop.RunFor(150);
    EXPECT_TRUE(runTimer.IsActive());
    hooks.sink->OnMouse({kMouseMove, {40, 40}, 0, 0, false});
    hooks.sink->OnMouse({kMouseMove, {0, 0}, 0, 0, false});  // the user's
    loop.RunFor(10);
    EXPECT_FALSE(runTimer.IsActive());
}

// A run unticks 获取坐标: F8 goes back to the other programs at once, not
// at its next press.
TEST_F(ApplicationTest, ARunGivesTheColourKeyBack) {
    coordinateBox.onClick = [this] { app->On选择框获取坐标(); };
    coordinateBox.UserClick();
    ASSERT_FALSE(window.hotKeys.empty());
    AddLine("-1,100");
    AddLine("鼠标移到,1,1");
    runBox.UserClick();
    EXPECT_TRUE(window.hotKeys.empty());
    EXPECT_FALSE(coordinateBox.checked);
}

TEST_F(ApplicationTest, ARecordingTurnsTheUsersClicksIntoLinesAndHoldsRuns) {
    recordBox.UserClick();
    EXPECT_EQ(Title(), "录制中...取消勾选录制即完成");
    hooks.sink->OnMouse({kLeftDown, {700, 80}, 0, 1000, false});
    hooks.sink->OnMouse({kLeftUp, {700, 80}, 0, 1020, false});
    runBox.UserClick();  // no run while recording
    EXPECT_FALSE(runBox.checked);
    EXPECT_EQ(Title(), "正在录制,请先取消勾选录制");
    recordBox.UserClick();
    EXPECT_THAT(Utf8Texts(steps.items), ElementsAre("1,100", "鼠标移到,700,80", "鼠标左键单击"));
    runBox.UserClick();
    EXPECT_TRUE(runTimer.IsActive());
}

// A close arrives while a step waits (the double click's pause dispatches
// messages): the window's timers and the hooks go with it. The waiting step
// finishes its click into an application that is freed only once it has
// returned, and no other step runs.
TEST_F(ApplicationTest, ACloseDuringAWaitingStepEndsTheRun) {
    desktop.doubleClickTime = 500;
    AddLine("-1,100");
    AddLine("鼠标左键双击");
    loop.PostAt(200, [this] {
        runTimer.SetPeriod(0);
        pollTimer.SetPeriod(0);
        hooks.Uninstall();
    });
    runBox.UserClick();
    EXPECT_EQ(loop.Now(), 500);
    EXPECT_EQ(hooks.sink, nullptr);
    auto mouseEvents = [this] {
        return std::count_if(desktop.calls.begin(), desktop.calls.end(),
                             [](const std::string& c) { return c.rfind("MouseEvent", 0) == 0; });
    };
    EXPECT_EQ(mouseEvents(), 5);  // one event with both, then down, up, down, up
    app.reset();
    loop.RunFor(1000);
    EXPECT_EQ(mouseEvents(), 5);
}

// A search that would take minutes (noise everywhere at tolerance 255:
// every place matches) ends as soon as the user stops the run, enters the
// fail-safe corner or closes the window: no click follows, and the window
// answered meanwhile, since the stop was dispatched while the search worked.
enum class SearchEnd { Stop, FailSafeCorner, Close };

struct SearchEndCase {
    std::string name;
    SearchEnd end;
    std::string title;
    bool running;
};

class SearchEndTest : public ApplicationTest, public testing::WithParamInterface<SearchEndCase> {
protected:
    void End(SearchEnd end) {
        switch (end) {
            case SearchEnd::Stop:
                return runBox.UserClick();
            case SearchEnd::FailSafeCorner:
                hooks.sink->OnMouse({kMouseMove, {40, 40}, 0, 0, false});
                return hooks.sink->OnMouse({kMouseMove, {0, 0}, 0, 0, false});
            case SearchEnd::Close:
                dialogs.yesNoCancelAnswers = {MessageAnswer::No};  // drop the unsaved lines
                EXPECT_TRUE(app->OnCloseRequested());
                return;
        }
    }
    static std::vector<std::uint32_t> Noise(std::mt19937& random, std::size_t count) {
        std::vector<std::uint32_t> pixels(count);
        for (std::uint32_t& pixel : pixels) {
            pixel = random() & 0xFFFFFF;
        }
        return pixels;
    }
};

TEST_P(SearchEndTest, EndsTheSearchWithoutAClick) {
    std::mt19937 random(640);
    desktop.pixels = {1280, 1024, Noise(random, 1280 * 1024)};
    FilePath folder = PictureFolder(kRunDirectory, CaptureTexts::Load());
    files.files[JoinPath(folder, "noise.bmp")] = fakes::BmpFile(640, 640, Noise(random, 640 * 640));
    AddLine("-1,100");
    AddLine("找图单击,0,0,0,0,noise.bmp,255");
    std::string startTitle;
    loop.Post([&] {
        startTitle = Title();
        End(GetParam().end);
    });
    runBox.UserClick();
    EXPECT_EQ(startTitle, "无限循环中...");
    EXPECT_EQ(Title(), GetParam().title);
    EXPECT_EQ(runTimer.IsActive(), GetParam().running);
    EXPECT_TRUE(std::none_of(desktop.calls.begin(), desktop.calls.end(), [](const std::string& c) {
        return c.rfind("MouseEvent", 0) == 0 || c.rfind("SetCursorPos", 0) == 0;
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SearchEndTest,
    testing::Values(SearchEndCase{"Stop", SearchEnd::Stop, "灵犀快手 By:松涛社区-quelmor", false},
                    SearchEndCase{"FailSafeCorner", SearchEnd::FailSafeCorner,
                                  "灵犀快手 By:松涛社区-quelmor", false},
                    // The lines are not saved: the run stops before the
                    // question, and the window goes.
                    SearchEndCase{"Close", SearchEnd::Close, "灵犀快手 By:松涛社区-quelmor",
                                  false}),
    [](const testing::TestParamInfo<SearchEndCase>& info) { return info.param.name; });

// A start over a settings file that cannot be read or written, or whose
// folder another copy holds: the file keeps every byte, its scripts are
// listed when it can be read, and one message says what cannot be stored.
struct StartCase {
    std::string name;
    std::string settings;  // the file's bytes
    std::function<void(fakes::MemoryFiles&)> fault;
    bool otherCopy;
    std::vector<std::string> messages;  // UTF-8, said at start
    std::vector<std::string> listed;    // UTF-8
    std::string refusal;                // UTF-8, said for a change; empty: it is stored
};

Text Gbk(const char* utf8) {
    return Utf8ToGbk(utf8);
}
const std::string kStored = Gbk("[脚本内容]=甲=1,1|乙=2,2\r\n[热键代码]=2\r\n");
const std::string kZero(1, '\0');
const char kInUse[] =
    "设置文件<灵犀快守.ini>正被其他程序占用,读不出来。在能读出它之前,修改都不会保存。";
const char kUnseen[] =
    "设置文件<灵犀快守.ini>含有程序读不出的内容(零字节、字节1A或不是GBK文字),"
    "改写会丢掉这些内容,所以程序不改写它,修改都不会保存。请修复或移走这个文件,再启动程序。";
const char kUtf8[] =
    "设置文件<灵犀快守.ini>是UTF-8编码的(记事本默认的保存方式),程序只用GBK编码读写设置文件。"
    "脚本照样列出和运行,但改写会让一个文件里混有两种编码,所以程序不改写它,修改都不会保存。"
    "请用记事本把它另存为ANSI编码(简体中文系统上即GBK),再启动程序。";
const char kSaveFailed[] = "保存失败,请检查文件是否只读或文件夹是否可写";
const char kOtherCopy[] =
    "本文件夹中已有另一个本程序在运行,脚本和设置由它保存,这里的修改不会保存。";

void Held(fakes::MemoryFiles& files) {
    files.inUseUntil[kSettingsPath] = fakes::MemoryFiles::kForever;
}
void ReadOnly(fakes::MemoryFiles& files) {
    files.readOnly.insert(kSettingsPath);
}

class StartTest : public ApplicationTest, public testing::WithParamInterface<StartCase> {
protected:
    StartTest() : ApplicationTest(GetParam().settings, GetParam().fault, GetParam().otherCopy) {}

    std::vector<std::string> Messages() const { return Utf8Texts(dialogs.MessageTexts()); }
    std::vector<std::string> Listed() const { return Utf8Texts(names.items); }
};

TEST_P(StartTest, ChangesNoByteAndSaysWhatCannotBeStored) {
    EXPECT_EQ(files.files[kSettingsPath], GetParam().settings);
    EXPECT_EQ(Messages(), GetParam().messages);
    EXPECT_EQ(Listed(), GetParam().listed);
    EXPECT_EQ(files.tempFilesWritten, 0);
}

// A new script saved after the start.
TEST_P(StartTest, AChangeIsStoredOrRefusedWithItsMessage) {
    dialogs.shown.clear();
    steps.items = {"1,1", Gbk("全选")};
    dialogs.textAnswers = {Gbk("丙")};
    app->On按钮保存();
    if (GetParam().refusal.empty()) {
        EXPECT_THAT(Settings(), HasSubstr("|丙=1,1=全选"));
        EXPECT_TRUE(Messages().empty());
        return;
    }
    EXPECT_EQ(files.files[kSettingsPath], GetParam().settings);
    EXPECT_THAT(Messages(), ElementsAre(GetParam().refusal));
    EXPECT_EQ(Listed(), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartTest,
    testing::Values(
        StartCase{"NormalFile", kStored, nullptr, false, {}, {"", "甲", "乙"}, ""},
        StartCase{
            "ZeroByte", kStored + kZero + "tail", nullptr, false, {}, {"", "甲", "乙"}, kUnseen},
        StartCase{"ZeroByteWithoutTrigger",
                  Gbk("[脚本内容]=甲=1,1\r\n") + kZero + "[x]=1",
                  nullptr,
                  false,
                  {kUnseen},
                  {"", "甲"},
                  kUnseen},
        // saved by Notepad as UTF-8: listed, said once, never written
        StartCase{"Utf8",
                  "[脚本内容]=甲=1,1|乙=2,2\r\n[热键代码]=2\r\n",
                  nullptr,
                  false,
                  {kUtf8},
                  {"", "甲", "乙"},
                  kUtf8},
        StartCase{"Utf8WithMarkWithoutTrigger",
                  "\xEF\xBB\xBF[脚本内容]=甲=1,1",
                  nullptr,
                  false,
                  {kUtf8},
                  {"", "甲"},
                  kUtf8},
        StartCase{"ReadOnly", kStored, ReadOnly, false, {}, {"", "甲", "乙"}, kSaveFailed},
        StartCase{"ReadOnlyWithoutTrigger",
                  Gbk("[脚本内容]=甲=1,1"),
                  ReadOnly,
                  false,
                  {kSaveFailed},
                  {"", "甲"},
                  kSaveFailed},
        StartCase{"HeldByAnotherProgram", kStored, Held, false, {kInUse}, {""}, kInUse},
        // a full disk, a folder that takes no new file: never rewritten in place
        StartCase{"NoRoomForANewFile",
                  kStored,
                  [](fakes::MemoryFiles& files) { files.failTempWrite = true; },
                  false,
                  {},
                  {"", "甲", "乙"},
                  kSaveFailed},
        StartCase{"OtherCopy", kStored, nullptr, true, {}, {"", "甲", "乙"}, kOtherCopy},
        StartCase{"OtherCopyWithoutTrigger",
                  Gbk("[脚本内容]=甲=1,1"),
                  nullptr,
                  true,
                  {kOtherCopy},
                  {"", "甲"},
                  kOtherCopy}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// Temporary files that a kill during a save left behind are removed when
// the copy that holds the folder starts; a copy that leaves the folder to
// another removes none, since that one may be saving through one of them.
class LeftoverStartTest : public ApplicationTest, public testing::WithParamInterface<bool> {
protected:
    LeftoverStartTest() : ApplicationTest(kStored, PlantLeftovers, GetParam()) {}
    static void PlantLeftovers(fakes::MemoryFiles& files) {
        files.files[u"C:\\run\\lx1A.tmp"] = "cut";
        files.files[u"C:\\run\\截图\\lx2.tmp"] = "cut";
        files.files[u"C:\\run\\截图\\p.bmp"] = "BM";
        files.files[u"C:\\run\\备份\\lx3.tmp"] = "cut";
        files.files[u"C:\\run\\notes.tmp"] = "mine";
    }
};

TEST_P(LeftoverStartTest, OnlyTheCopyThatHoldsTheFolderRemovesThem) {
    const bool otherCopy = GetParam();
    EXPECT_EQ(files.files.count(u"C:\\run\\lx1A.tmp"), otherCopy ? 1u : 0u);
    EXPECT_EQ(files.files.count(u"C:\\run\\截图\\lx2.tmp"), otherCopy ? 1u : 0u);
    EXPECT_EQ(files.files.count(u"C:\\run\\备份\\lx3.tmp"), otherCopy ? 1u : 0u);
    EXPECT_EQ(files.files[u"C:\\run\\截图\\p.bmp"], "BM");
    EXPECT_EQ(files.files[u"C:\\run\\notes.tmp"], "mine");
    EXPECT_EQ(files.files[kSettingsPath], kStored);
}

INSTANTIATE_TEST_SUITE_P(Copies, LeftoverStartTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OtherCopyHoldsTheFolder" : "HoldsTheFolder";
                         });

// Another program holds the settings file while a script is saved: the
// window keeps answering while the save waits for it, a second save
// meanwhile is refused at once with the in-use message, and the first is
// stored once the file is let go.
class HeldWhileSavingTest : public ApplicationTest {
protected:
    HeldWhileSavingTest() : ApplicationTest(kStored, nullptr, false) {}
};

TEST_F(HeldWhileSavingTest, TheWindowKeepsAnsweringAndASecondSaveIsRefused) {
    const auto begun = loop.Now();
    files.inUseUntil[kSettingsPath] = fakes::MemoryFiles::kForever;
    std::vector<fakes::VirtualEventLoop::Millis> answered;
    loop.PostAt(begun + 500, [&] {
        answered.push_back(loop.Now());
        steps.items = {"2,2", Gbk("复制")};
        dialogs.textAnswers = {Gbk("丁")};
        app->On按钮保存();
    });
    loop.PostAt(begun + 2000, [&] { files.inUseUntil.clear(); });
    steps.items = {"1,1", Gbk("全选")};
    dialogs.textAnswers = {Gbk("丙")};
    app->On按钮保存();

    EXPECT_EQ(answered, std::vector<fakes::VirtualEventLoop::Millis>{begun + 500});
    EXPECT_GE(loop.Now(), begun + 2000);
    EXPECT_THAT(Settings(), HasSubstr("|丙=1,1=全选"));
    EXPECT_THAT(Settings(), testing::Not(HasSubstr("丁")));
    EXPECT_THAT(Utf8Texts(dialogs.MessageTexts()), ElementsAre(kInUse));
}

class UnsavedEditsTest : public ApplicationTest {
protected:
    UnsavedEditsTest()
        : ApplicationTest(
              "[脚本内容]=甲=1,100=鼠标移到,5,6|乙=1,100=鼠标左键单击\r\n[热键代码]=0") {
        names.UserSelect(1);
        AddLine("全选");  // an edit of 甲 that is not saved
    }
    int Questions() const {
        return static_cast<int>(
            std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& shown) {
                return GbkToUtf8(shown.text) == "当前脚本已修改,是否保存?" &&
                       shown.buttons == MessageButtons::YesNoCancel;
            }));
    }
    std::vector<std::string> Lines() const { return Utf8Texts(steps.items); }
};

TEST_F(UnsavedEditsTest, CancelStaysWithTheEdit) {
    dialogs.yesNoCancelAnswers = {MessageAnswer::Cancel};
    names.UserSelect(2);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(names.selected, 1);
    EXPECT_THAT(Lines(), ElementsAre("1,100", "鼠标移到,5,6", "全选"));
    dialogs.yesNoCancelAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(app->OnCloseRequested());
}

TEST_F(UnsavedEditsTest, NoDropsTheEdit) {
    dialogs.yesNoCancelAnswers = {MessageAnswer::No};
    names.UserSelect(2);
    EXPECT_THAT(Lines(), ElementsAre("1,100", "鼠标左键单击"));
    EXPECT_THAT(Settings(), HasSubstr("甲=1,100=鼠标移到,5,6|"));
    EXPECT_TRUE(app->OnCloseRequested());  // nothing unsaved now
    EXPECT_EQ(Questions(), 1);
}

TEST_F(UnsavedEditsTest, YesSavesAsSaveDoesThenGoesOn) {
    dialogs.yesNoCancelAnswers = {MessageAnswer::Yes};
    dialogs.yesNoAnswers = {true};  // 是否更新脚本:甲
    names.UserSelect(2);
    EXPECT_THAT(Settings(), HasSubstr("甲=1,100=鼠标移到,5,6=全选|乙"));
    EXPECT_EQ(names.selected, 2);
    EXPECT_THAT(Lines(), ElementsAre("1,100", "鼠标左键单击"));
}

TEST_F(UnsavedEditsTest, ASaveThatDoesNotHappenStays) {
    dialogs.yesNoCancelAnswers = {MessageAnswer::No};
    names.UserSelect(0);  // the blank item: no script, no lines
    AddLine("1,100");
    dialogs.yesNoCancelAnswers = {MessageAnswer::Yes};
    dialogs.textAnswers = {std::nullopt};  // the new script's name, cancelled
    names.UserSelect(2);
    EXPECT_EQ(names.selected, 0);
    EXPECT_THAT(Lines(), ElementsAre("1,100"));
}

// A close during a run would drop the lines with the run: the run stops,
// then the question is asked as at any other time.
TEST_F(UnsavedEditsTest, ACloseDuringARunStopsItAndAsks) {
    runBox.UserClick();
    ASSERT_TRUE(runTimer.IsActive());
    dialogs.yesNoCancelAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(app->OnCloseRequested());
    EXPECT_EQ(Questions(), 1);
    EXPECT_FALSE(runTimer.IsActive());
    EXPECT_THAT(Lines(), ElementsAre("1,100", "鼠标移到,5,6", "全选"));
}

// A second close while the first one's question shows (the session ends,
// a second click on the close box) asks nothing more: the answer holds.
TEST_F(UnsavedEditsTest, ACloseWhileTheQuestionShowsWaitsForItsAnswer) {
    std::optional<bool> second;
    dialogs.whileOpen = [&] {
        if (!second) {
            second = app->OnCloseRequested();
        }
    };
    dialogs.yesNoCancelAnswers = {MessageAnswer::No};
    EXPECT_TRUE(app->OnCloseRequested());
    EXPECT_EQ(second, false);
    EXPECT_EQ(Questions(), 1);
}

TEST_F(UnsavedEditsTest, NothingIsAskedDuringARunOrARecording) {
    runBox.UserClick();
    names.UserSelect(2);
    EXPECT_EQ(Questions(), 0);
    runBox.UserClick();
    AddLine("全选");
    recordBox.UserClick();
    EXPECT_TRUE(app->OnCloseRequested());
    EXPECT_EQ(Questions(), 0);
}

// Every save keeps the settings file as it stood in the folder 备份 beside
// the program; a backup that cannot be written leaves the save done and is
// said once, in the title.
class SaveBackupTest : public ApplicationTest {
protected:
    SaveBackupTest() : ApplicationTest("[脚本内容]=甲=1,100=鼠标移到,5,6\r\n[热键代码]=0") {}
    void SaveAnEdit(const char* line) {
        names.UserSelect(1);
        AddLine(line);
        dialogs.yesNoAnswers = {true};
        app->On按钮保存();
    }
    std::vector<std::u16string> Backups() {
        std::vector<std::u16string> names = files.FileNamesIn(u"C:\\run\\备份");
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveBackupTest, ThreeSavesLeaveThreeBackups) {
    const std::string before = files.files[kSettingsPath];
    SaveAnEdit("全选");
    clock.now.minute = 46;
    SaveAnEdit("删除");
    SaveAnEdit("显示桌面");
    EXPECT_THAT(Backups(), ElementsAre(u"2024-05-01_13-45-12.ini", u"2024-05-01_13-46-12.ini",
                                       u"2024-05-01_13-46-12_2.ini"));
    EXPECT_EQ(files.files[u"C:\\run\\备份\\2024-05-01_13-45-12.ini"], before);
    EXPECT_THAT(Settings(), HasSubstr("=全选=删除=显示桌面"));
}

TEST_F(SaveBackupTest, ABackupThatCannotBeWrittenLeavesTheSaveDoneAndTheTitleSaysSoOnce) {
    files.files[u"C:\\run\\备份"] = "a file where the folder belongs";
    SaveAnEdit("全选");
    EXPECT_EQ(Title(), "已保存,但没能在文件夹<备份>中留下保存前的备份");
    window.SetTitle("");
    SaveAnEdit("删除");
    EXPECT_EQ(Title(), "");
    EXPECT_THAT(Settings(), HasSubstr("=全选=删除"));
    EXPECT_THAT(dialogs.Texts(), testing::Each(G("是否更新脚本:甲")));
}

// A save that fails keeps no backup either (a full disk takes neither): the
// failure is said, and the title never calls it saved.
TEST_F(SaveBackupTest, ASaveThatFailsIsNeverCalledSaved) {
    const std::string before = files.files[kSettingsPath];
    files.failTempWrite = true;
    SaveAnEdit("全选");
    EXPECT_EQ(files.files[kSettingsPath], before);
    EXPECT_EQ(GbkToUtf8(dialogs.shown.back().text), "保存失败,请检查文件是否只读或文件夹是否可写");
    EXPECT_EQ(Title(), "灵犀快手 By:松涛社区-tovren");
    EXPECT_THAT(Backups(), testing::IsEmpty());
}

// "恢复备份...": the backups newest first with their time and how many
// scripts each holds; the one chosen becomes the settings file, the file as
// it stood kept as a backup first, and its scripts are listed.
class RestoreTest : public SaveBackupTest {
protected:
    static constexpr char16_t kFolder[] = u"C:\\run\\备份";
    void PutBackup(const char16_t* name, const char* settings) {
        files.folders.insert(kFolder);
        files.files[std::u16string(kFolder) + u"\\" + name] = G(settings);
    }
    std::vector<std::string> ListShown() const {
        std::vector<std::string> items;
        for (const auto& box : dialogs.shown) {
            std::vector<std::string> utf8 = Utf8Texts(box.items);
            items.insert(items.end(), utf8.begin(), utf8.end());
        }
        return items;
    }
    std::vector<std::string> Names() const { return Utf8Texts(names.items); }
};

TEST_F(RestoreTest, ARestoreBringsBackADeletedScript) {
    const std::string before = files.files[kSettingsPath];
    names.UserSelect(1);
    app->On按钮选择脚本删除();
    ASSERT_THAT(Names(), ElementsAre(""));
    clock.now.minute = 50;
    dialogs.choiceAnswers = {0};
    app->On恢复备份();
    EXPECT_THAT(ListShown(), ElementsAre("2024-05-01 13:45:12    1个脚本    比现在多:甲"));
    EXPECT_THAT(Names(), ElementsAre("", "甲"));
    EXPECT_EQ(files.files[kSettingsPath], before);
    EXPECT_EQ(Title(), "已恢复备份:2024-05-01 13:45:12");
    // The file as it stood before the restore is a backup in its turn.
    EXPECT_EQ(files.files[std::u16string(kFolder) + u"\\2024-05-01_13-50-12.ini"],
              G("[热键代码]=0"));
}

TEST_F(RestoreTest, TheListIsNewestFirstWithEachBackupsScriptsAgainstToday) {
    PutBackup(u"2024-04-30_09-00-00.ini", "[脚本内容]=甲=1,1|乙=1,1|丙=1,1\r\n[热键代码]=0");
    PutBackup(u"2024-04-30_09-00-00_2.ini", "[热键代码]=0");
    PutBackup(u"2024-04-29_23-59-59.ini", "[脚本内容]=甲=1,1|乙=1,1");
    PutBackup(u"notes.ini", "[脚本内容]=x");
    dialogs.choiceAnswers = {2};
    app->On恢复备份();
    EXPECT_THAT(ListShown(),
                ElementsAre("2024-04-30 09:00:00    0个脚本    少:甲",
                            "2024-04-30 09:00:00    3个脚本    比现在多:乙、丙  改动:甲",
                            "2024-04-29 23:59:59    2个脚本    比现在多:乙  改动:甲"));
    EXPECT_THAT(Names(), ElementsAre("", "甲", "乙"));
}

TEST_F(RestoreTest, CancelOrNoBackupChangesNothing) {
    const std::string before = files.files[kSettingsPath];
    app->On恢复备份();  // no backup yet
    PutBackup(u"2024-04-30_09-00-00.ini", "[脚本内容]=乙=1,1");
    dialogs.choiceAnswers = {std::nullopt};
    app->On恢复备份();
    EXPECT_EQ(GbkToUtf8(dialogs.shown.front().text),
              "还没有备份。每次保存前,设置文件都会留一份备份在程序旁的文件夹<备份>中。");
    EXPECT_EQ(files.files[kSettingsPath], before);
    EXPECT_THAT(Names(), ElementsAre("", "甲"));
    EXPECT_EQ(files.FileNamesIn(kFolder).size(), 1u);
}

// The file as it stood cannot be kept: it is not replaced.
TEST_F(RestoreTest, AFileThatCannotBeKeptIsNotReplaced) {
    const std::string before = files.files[kSettingsPath];
    PutBackup(u"2024-04-30_09-00-00.ini", "[脚本内容]=乙=1,1");
    files.failTempWrite = true;
    dialogs.choiceAnswers = {0};
    app->On恢复备份();
    EXPECT_EQ(files.files[kSettingsPath], before);
    EXPECT_THAT(Names(), ElementsAre("", "甲"));
    EXPECT_THAT(GbkToUtf8(dialogs.shown.back().text), HasSubstr("没有替换它"));
}

// A run in progress stops, and the step list's unsaved lines are asked
// about as a change of script asks.
TEST_F(RestoreTest, ARunStopsAndUnsavedLinesAreAskedAbout) {
    PutBackup(u"2024-04-30_09-00-00.ini", "[脚本内容]=乙=1,1");
    names.UserSelect(1);
    AddLine("全选");
    runBox.UserClick();
    dialogs.choiceAnswers = {0, 0};
    dialogs.yesNoCancelAnswers = {MessageAnswer::Cancel, MessageAnswer::No};
    app->On恢复备份();
    EXPECT_FALSE(runTimer.IsActive());
    EXPECT_THAT(Names(), ElementsAre("", "甲"));
    EXPECT_EQ(steps.items.size(), 3u);
    app->On恢复备份();
    EXPECT_THAT(Names(), ElementsAre("", "乙"));
    EXPECT_TRUE(steps.items.empty());
}

// The oldest of a full folder of backups is chosen while the step list
// holds unsaved lines: their save keeps a backup of its own, and so does the
// restore, yet the chosen one is restored, and goes only with a later save.
TEST_F(RestoreTest, TheOldestOfAFullFolderIsRestoredAfterUnsavedLinesAreSaved) {
    const std::u16string oldest = u"2024-04-30_08-00-00.ini";
    PutBackup(oldest.c_str(), "[脚本内容]=旧=1,1=删除\r\n[热键代码]=0");
    for (int minute = 1; minute < kKeptBackups; ++minute) {
        PutBackup(BackupFileName({2024, 4, 30, 8, minute, 0}, 1).c_str(), "[热键代码]=0");
    }
    names.UserSelect(1);
    AddLine("全选");
    dialogs.choiceAnswers = {kKeptBackups - 1};
    dialogs.yesNoCancelAnswers = {MessageAnswer::Yes};
    dialogs.yesNoAnswers = {true};
    app->On恢复备份();
    EXPECT_THAT(ListShown().back(), testing::StartsWith("2024-04-30 08:00:00"));
    EXPECT_THAT(Names(), ElementsAre("", "旧"));
    EXPECT_EQ(Settings(), "[脚本内容]=旧=1,1=删除\r\n[热键代码]=0");
    EXPECT_EQ(Title(), "已恢复备份:2024-04-30 08:00:00");
    // The save before the restore went through and was kept in its turn.
    EXPECT_THAT(GbkToUtf8(files.files[std::u16string(kFolder) + u"\\2024-05-01_13-45-12_2.ini"]),
                HasSubstr("=全选"));
    EXPECT_EQ(files.FileNamesIn(kFolder).size(), static_cast<std::size_t>(kKeptBackups) + 1);
    SaveAnEdit("删除");
    EXPECT_EQ(files.FileNamesIn(kFolder).size(), static_cast<std::size_t>(kKeptBackups));
    EXPECT_FALSE(files.Exists(std::u16string(kFolder) + u"\\" + oldest));
}

class RestoreInSecondCopyTest : public ApplicationTest {
protected:
    RestoreInSecondCopyTest()
        : ApplicationTest(Gbk("[脚本内容]=甲=1,1\r\n[热键代码]=0"), PlantBackup, true) {}
    static void PlantBackup(fakes::MemoryFiles& files) {
        files.files[u"C:\\run\\备份\\2024-04-30_09-00-00.ini"] = Gbk("[脚本内容]=乙=1,1");
    }
};

TEST_F(RestoreInSecondCopyTest, SaysTheFolderIsAnotherCopysAndChangesNothing) {
    dialogs.shown.clear();
    app->On恢复备份();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(GbkToUtf8(dialogs.shown[0].text),
              "本文件夹中已有另一个本程序在运行,脚本和设置由它保存,这里的修改不会保存。");
    EXPECT_EQ(GbkToUtf8(files.files[kSettingsPath]), "[脚本内容]=甲=1,1\r\n[热键代码]=0");
}

// Started with /exit, nobody is there to click OK: every kind of failure
// ends the program with its code, no box shown, the message in the run
// record and on the standard error stream.
struct UnattendedCase {
    const char* name;
    const char* settings;
    std::vector<const char*> arguments;
    int exitCode;
    const char* message;  // in the record, after the words that it was not shown
};

class UnattendedRunTest : public testing::WithParamInterface<UnattendedCase>,
                          public ApplicationTest {
protected:
    UnattendedRunTest()
        : ApplicationTest(G(GetParam().settings), nullptr, false, Parsed(GetParam().arguments)) {}
    static CommandLine Parsed(const std::vector<const char*>& arguments) {
        std::vector<Text> gbk;
        for (const char* argument : arguments) {
            gbk.push_back(G(argument));
        }
        return ParseCommandLine(gbk);
    }
    std::string Record() { return fakes::RunRecordText(files); }
};

TEST_P(UnattendedRunTest, EndsWithItsCodeAndNoBox) {
    loop.RunFor(3000);
    EXPECT_THAT(dialogs.shown, testing::IsEmpty());
    EXPECT_THAT(exitCodes, ElementsAre(GetParam().exitCode));
    EXPECT_THAT(Record(),
                HasSubstr(std::string("无人值守(/exit),消息未显示:") + GetParam().message));
    ASSERT_EQ(dialogs.standardError.size(), 1u);
    EXPECT_THAT(GbkToUtf8(dialogs.standardError[0]), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnattendedRunTest,
    testing::Values(UnattendedCase{"step_error",
                                   "[脚本内容]=甲=-1,100=继续执行脚本,没有\r\n[热键代码]=0",
                                   {"/run", "甲", "/exit"},
                                   1,
                                   "脚本参数错误,选择脚本栏中没有名为“没有”"},
                    UnattendedCase{
                        "missing_picture",
                        "[脚本内容]=甲=-1,100=图片相同时,0,0,0,0,没有.bmp\r\n[热键代码]=0",
                        {"/run", "甲", "/exit"},
                        1,
                        "对比图片不存在"},
                    UnattendedCase{"too_few_lines",
                                   "[脚本内容]=甲=-1,100\r\n[热键代码]=0",
                                   {"/run", "甲", "/exit"},
                                   1,
                                   "脚本内容不得少于2条"},
                    UnattendedCase{"bad_header",
                                   "[脚本内容]=甲=0,100=鼠标左键单击\r\n[热键代码]=0",
                                   {"/run", "甲", "/exit"},
                                   1,
                                   "第一条命令或参数不对,因为运行次数为0"},
                    UnattendedCase{"unknown_script",
                                   "[脚本内容]=甲=-1,100=鼠标左键单击\r\n[热键代码]=0",
                                   {"/run", "乙", "/exit"},
                                   2,
                                   "找不到脚本: 乙"},
                    UnattendedCase{"misspelt_switch",
                                   "[脚本内容]=甲=-1,100=鼠标左键单击\r\n[热键代码]=0",
                                   {"/run", "甲", "/exit", "/fast"},
                                   2,
                                   "命令行参数不对: /fast"}),
    [](const auto& info) { return std::string(info.param.name); });

// A step that waits dispatches messages (the double click waits the
// system's double-click time, 500 ms here): a box the user asks for
// meanwhile (here 恢复备份, with no backup to list) opens once the step has
// returned,
// and the run goes on behind it, instead of the box holding the step's wait,
// and the run, until it closes.
class BoxDuringAStepTest : public ApplicationTest {
protected:
    BoxDuringAStepTest()
        : ApplicationTest("[脚本内容]=甲=-1,100=鼠标左键双击=鼠标移到,1,1\r\n[热键代码]=0") {}
    std::size_t Moves() const {
        return static_cast<std::size_t>(std::count_if(
            desktop.calls.begin(), desktop.calls.end(),
            [](const std::string& call) { return call.starts_with("SetCursorPos"); }));
    }
};

TEST_F(BoxDuringAStepTest, OpensOnceTheStepHasReturnedAndTheRunGoesOnBehindIt) {
    std::optional<std::int64_t> openedAt;
    std::size_t movesWhileOpen = 0;
    dialogs.whileOpen = [&] {
        openedAt = static_cast<std::int64_t>(loop.Now());
        const std::size_t before = Moves();
        loop.RunFor(1000);
        movesWhileOpen = Moves() - before;
    };
    loop.PostAt(loop.Now() + 100, [this] { app->On恢复备份(); });
    names.UserSelect(1);
    runBox.UserClick();
    loop.RunFor(600);
    ASSERT_TRUE(openedAt.has_value());
    EXPECT_GE(*openedAt, 500);
    EXPECT_GT(movesWhileOpen, 0u);
}

}  // namespace
}  // namespace lingxi
