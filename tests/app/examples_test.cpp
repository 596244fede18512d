// The example scripts that ship beside the program: the file loads through
// the script store, every header and step line of every script is accepted
// by the step interpreter, nothing refused, every script can be started
// with 运行 without its first click landing on the program's own window,
// and both guides show every script as the file holds it.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <variant>

#include "fakes/bmp_file.h"
#include "fakes/utf8_texts.h"
#include "runner_fixture.h"
#include "scripts/script_record.h"
#include "steps/step.h"

namespace lingxi {
namespace {

using testing::IsEmpty;

// Where a click cannot meet the program's window: the window opens at the
// left edge of the screen, 322 pixels wide at 96 DPI, so even at twice that
// scale, frame included, it ends left of x 700; and inside 1280 x 720, the
// smallest screen the examples are written for.
bool Harmless(int x, int y) {
    return x >= 700 && x < 1280 && y >= 0 && y < 720;
}

constexpr char kExamples[] =
    LINGXI_SOURCE_DIR "/examples/\xE7\x81\xB5\xE7\x8A\x80\xE5\xBF\xAB\xE5\xAE\x88.ini";
constexpr char16_t kSettingsPath[] = u"C:\\run\\settings.ini";
constexpr const char* kGuides[] = {LINGXI_SOURCE_DIR "/docs/使用说明.md",
                                   LINGXI_SOURCE_DIR "/docs/guide.en.md"};

std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The lines of the code block that follows the script's name, in bold at
// the start of a line, in a guide (UTF-8); empty when there is none.
std::vector<std::string> GuideLines(const std::string& guide, const std::string& name) {
    std::size_t at = guide.find("\n**" + name + "**");
    std::size_t open = at == std::string::npos ? at : guide.find("```\n", at);
    std::size_t close = open == std::string::npos ? open : guide.find("\n```", open + 4);
    if (close == std::string::npos) {
        return {};
    }
    std::vector<std::string> lines;
    std::stringstream block(guide.substr(open + 4, close - open - 4));
    for (std::string line; std::getline(block, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ExamplesTest : public RunnerFixture {
protected:
    ExamplesTest() {
        files.files[kSettingsPath] = ReadFile(kExamples);
        ReloadAndList(store, names);
        for (const char* picture :
             {"按钮.bmp", "画面.bmp", "保存成功.bmp", "确定按钮.bmp", "重试按钮.bmp"}) {
            FilePath path = PathFromGbk(std::string("C:\\run\\pictures\\") + G(picture));
            // A picture that the screen never shows: the steps wait for it.
            files.files[path] = fakes::BmpFile(2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
        }
        // The smallest screen the examples are written for, all black.
        desktop.pixels = {1280, 720, std::vector<std::uint32_t>(1280 * 720, 0)};
    }
    // Runs the line as the first step of a run with the script's header,
    // the values that the examples set before they use them given as a
    // command line would give them.
    void RunLine(const Text& header, const Text& line) {
        steps.Clear();
        steps.Add(header);
        steps.Add(line);
        runner.SetCommandLineValues({{G("次数"), "0"}});
        runner.ToggleRun(RunCause::CommandLine);
        if (Running()) {
            runner.ToggleRun();
        }
    }
};

TEST_F(ExamplesTest, EveryLineOfEveryScriptIsAccepted) {
    ASSERT_GE(store.Scripts().size(), 4u);
    EXPECT_EQ(names.Count(), static_cast<int>(store.Scripts().size()) + 1);
    for (const Script& script : store.Scripts()) {
        const TextList& lines = script.lines;
        ASSERT_GE(lines.size(), 2u) << GbkToUtf8(script.name);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            RunLine(lines[0], lines[i]);
            EXPECT_THAT(Messages(), IsEmpty()) << GbkToUtf8(lines[i]);
            dialogs.shown.clear();
        }
    }
}

// Started with 运行, the pointer rests on the 运行 box and the box has the
// keyboard focus: a click there stops the run at once, and typing goes into
// the program itself. So each script moves the pointer somewhere harmless
// before it clicks where the pointer is, and clicks into another window
// before it types.
// Follows a script's steps: where the pointer is, and whether a click has
// put the keyboard focus into another window.
struct Placement {
    std::string where;  // the script and line, for the failure message
    bool pointerPlaced = false;
    bool focusPlaced = false;
    // Points count from another program's window (窗口坐标), which the
    // program's own window never is.
    bool inWindow = false;

    void operator()(const steps::MoveMouse& step) {
        EXPECT_TRUE(inWindow || Harmless(step.to.x, step.to.y)) << where;
        pointerPlaced = true;
    }
    void operator()(const steps::ActivateWindow&) { focusPlaced = true; }
    void operator()(const steps::WindowCoordinates& step) { inWindow = !step.title.empty(); }
    void operator()(const steps::WaitLimit&) {}
    void ClickAtPointer() {
        EXPECT_TRUE(pointerPlaced) << where << " before a move";
        focusPlaced = pointerPlaced;
    }
    void operator()(const steps::LeftClick&) { ClickAtPointer(); }
    void operator()(const steps::RightClick&) { ClickAtPointer(); }
    void operator()(const steps::DoubleClick&) { ClickAtPointer(); }
    void ClickArea(const Corners& area) {
        EXPECT_TRUE(Harmless(area.x1, area.y1) && Harmless(area.x2, area.y2)) << where;
        pointerPlaced = focusPlaced = true;
    }
    void operator()(const steps::LeftRegionClick& step) { ClickArea(step.area); }
    void operator()(const steps::RightRegionClick& step) { ClickArea(step.area); }
    // A found picture is clicked wherever it is.
    void FindAndClick() { pointerPlaced = focusPlaced = true; }
    void operator()(const steps::FindAndClick&) { FindAndClick(); }
    void operator()(const steps::FindAndRightClick&) { FindAndClick(); }
    void operator()(const steps::FindAndDoubleClick&) { FindAndClick(); }
    void operator()(const steps::FindColourAndClick&) { FindAndClick(); }
    void operator()(const steps::FindColourAndRightClick&) { FindAndClick(); }
    void operator()(const steps::FindColourAndDoubleClick&) { FindAndClick(); }
    void KeysToFocus() { EXPECT_TRUE(focusPlaced) << where << " before a click"; }
    void operator()(const steps::TypeKeys&) { KeysToFocus(); }
    void operator()(const steps::SpecialKey&) { KeysToFocus(); }
    void operator()(const steps::KeyChord&) { KeysToFocus(); }
    void operator()(const steps::SelectAll&) { KeysToFocus(); }
    void operator()(const steps::Delete&) { KeysToFocus(); }
    void operator()(const steps::Paste&) { KeysToFocus(); }
    void operator()(const steps::Delay&) {}
    void operator()(const steps::PictureCondition&) {}
    void operator()(const steps::ContinueWithScript&) {}
    void operator()(const steps::ColourCondition&) {}
    void operator()(const steps::ContinueIfPicture&) {}
    void operator()(const steps::ContinueIfColour&) {}
    void operator()(const steps::SetValue&) {}
    void operator()(const steps::AddToValue&) {}
    void operator()(const steps::IfCompare&) {}
    void operator()(const steps::ContinueIfWindow&) {}
    void operator()(const steps::ContinueIfNoWindow&) {}
    void operator()(const steps::WaitWindowClosed&) {}
    void operator()(const steps::MoveWindow&) {}
    void operator()(const steps::CloseWindow&) {}
    void operator()(const steps::ClickControl&) {}
    void operator()(const steps::SetControlText&) {}
    void operator()(const steps::ReadControlText&) {}
    void operator()(const steps::ReadClipboard&) {}
    // A step this check does not know yet: say what it reaches.
    template <class Step>
    void operator()(const Step&) {
        ADD_FAILURE() << where << ": say what this step reaches";
    }
};

// Started with 运行, the pointer rests on the 运行 box and the box has the
// keyboard focus: a click there stops the run at once, and typing goes into
// the program itself. So each script moves the pointer somewhere harmless
// before it clicks where the pointer is, and clicks into another window
// before it types.
TEST_F(ExamplesTest, EveryScriptIsSafeToStartWithTheRunBox) {
    ASSERT_GE(store.Scripts().size(), 4u);
    for (const Script& script : store.Scripts()) {
        Placement placement;
        for (std::size_t i = 1; i < script.lines.size(); ++i) {
            placement.where = GbkToUtf8(script.name) + ": " + GbkToUtf8(script.lines[i]);
            ParsedStep parsed = language.ParseStep(script.lines[i]);
            ASSERT_FALSE(parsed.fault) << placement.where;
            std::visit(placement, *parsed.step);
        }
    }
}

TEST_F(ExamplesTest, BothGuidesShowEveryScriptAsTheFileHoldsIt) {
    ASSERT_GE(store.Scripts().size(), 4u);
    for (const char* path : kGuides) {
        std::string guide = ReadFile(path);
        ASSERT_FALSE(guide.empty()) << path;
        for (const Script& script : store.Scripts()) {
            std::string name = GbkToUtf8(script.name);
            EXPECT_EQ(GuideLines(guide, name), Utf8Texts(script.lines)) << path << ": " << name;
        }
    }
}

TEST_F(ExamplesTest, TheFileIsTheProgramsOwnFormat) {
    const std::string& bytes = files.files[kSettingsPath];
    EXPECT_EQ(bytes.rfind(G("[脚本内容]="), 0), 0u);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 1)) {
        EXPECT_EQ(bytes[at - 1], '\r');
    }
    EXPECT_EQ(Utf8ToGbk(GbkToUtf8(bytes)), bytes);  // every byte is GBK
}

// Every keyword, in UTF-8.
std::vector<std::string> AllKeywords() {
    return Utf8Texts(StepLanguage::Load().Keywords());
}

// The keywords of the steps that go on while the screen is locked.
template <std::size_t... I>
std::vector<std::string> KeywordsNeedingNoScreen(std::index_sequence<I...>) {
    std::vector<std::string> keywords;
    ((steps::NeedsScreen<std::variant_alternative_t<I, steps::Step>>()
          ? void()
          : keywords.push_back(std::variant_alternative_t<I, steps::Step>::kKeyword)),
     ...);
    return keywords;
}

// Each guide's table of steps has a row for every keyword, first in its
// row: a new step is not done until both guides say what it does.
TEST(GuideTablesTest, EveryStepHasItsRowInBothGuides) {
    for (const char* path : kGuides) {
        const std::string guide = ReadFile(path);
        ASSERT_FALSE(guide.empty()) << path;
        for (const std::string& keyword : AllKeywords()) {
            EXPECT_TRUE(guide.find("\n| " + keyword + " |") != std::string::npos ||
                        guide.find("\n| " + keyword + " (") != std::string::npos)
                << keyword << " has no row in " << path;
        }
    }
}

// The paragraph about a locked screen names exactly the steps that go on
// while it is locked.
TEST(GuideTablesTest, TheLockedScreenParagraphNamesTheStepsThatGoOn) {
    const auto every = std::make_index_sequence<std::variant_size_v<steps::Step>>();
    const std::vector<std::string> goOn = KeywordsNeedingNoScreen(every);
    for (const char* path : kGuides) {
        const std::string guide = ReadFile(path);
        const std::size_t title = guide.find("屏幕已锁定,等待解锁...");
        ASSERT_NE(title, std::string::npos) << path;
        const std::size_t start = guide.rfind("\n\n", title);
        const std::string paragraph = guide.substr(start, guide.find("\n\n", title) - start);
        for (const std::string& keyword : AllKeywords()) {
            const bool named = paragraph.find("`" + keyword + "`") != std::string::npos;
            const bool goesOn = std::find(goOn.begin(), goOn.end(), keyword) != goOn.end();
            EXPECT_EQ(named, goesOn) << keyword << " in " << path;
        }
    }
}

}  // namespace
}  // namespace lingxi
