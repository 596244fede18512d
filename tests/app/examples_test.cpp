// The example scripts that ship beside the program: the file loads through
// the script store, every header and step line of every script is accepted
// by the step interpreter, nothing refused, every script can be started
// with 运行 without its first click landing on the program's own window,
// and both guides show every script as the file holds it.
#include <fstream>
#include <map>
#include <sstream>

#include "fakes/bmp_file.h"
#include "runner_fixture.h"
#include "scripts/script_record.h"
#include "scripts/script_store.h"
#include "settings/settings_texts.h"

namespace lingxi {
namespace {

using testing::IsEmpty;

// What a step does to the pointer and to the keyboard focus.
enum class Reach {
    Moves,            // puts the pointer at its point
    ClicksAtPointer,  // clicks wherever the pointer is
    ClicksItsArea,    // clicks inside its own rectangle
    FindsAndClicks,   // clicks a picture wherever it is found
    KeysToFocus,      // types into the window that has the keyboard focus
    Neither,
};

const std::map<std::string, Reach>& Reaches() {
    static const std::map<std::string, Reach> reaches = {
        {"鼠标移到", Reach::Moves},
        {"鼠标左键单击", Reach::ClicksAtPointer},
        {"鼠标右键单击", Reach::ClicksAtPointer},
        {"鼠标左键双击", Reach::ClicksAtPointer},
        {"鼠标左键区域单击", Reach::ClicksItsArea},
        {"鼠标右键区域单击", Reach::ClicksItsArea},
        {"找图单击", Reach::FindsAndClicks},
        {"找图右键单击", Reach::FindsAndClicks},
        {"找图双击", Reach::FindsAndClicks},
        {"键盘按键", Reach::KeysToFocus},
        {"键盘特殊按键", Reach::KeysToFocus},
        {"组合键", Reach::KeysToFocus},
        {"全选", Reach::KeysToFocus},
        {"删除", Reach::KeysToFocus},
        {"粘贴", Reach::KeysToFocus},
        {"延迟", Reach::Neither},
        {"图片相同时", Reach::Neither},
        {"继续执行脚本", Reach::Neither},
    };
    return reaches;
}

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
        store.ReloadScripts();
        for (const char* picture : {"按钮.bmp", "画面.bmp"}) {
            FilePath path = PathFromGbk(std::string("C:\\run\\pictures\\") + G(picture));
            desktop.existingPaths.insert(path);
            // A picture that the screen never shows: the steps wait for it.
            files.files[path] = fakes::BmpFile(2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
        }
        desktop.pixels = {64, 48, std::vector<std::uint32_t>(64 * 48, 0)};
    }
    // Runs the line as the first step of a run with the script's header.
    void RunLine(const Text& header, const Text& line) {
        steps.Clear();
        steps.Add(header);
        steps.Add(line);
        runner.ToggleRun();
        if (Running()) {
            runner.ToggleRun();
        }
    }

    SettingsTexts keys = SettingsTexts::Load();
    SettingsFile settingsFile{files, kSettingsPath};
    ScriptStore store{settingsFile, keys.scriptsKey, state.ScriptTable, names};
};

TEST_F(ExamplesTest, EveryLineOfEveryScriptIsAccepted) {
    ASSERT_GE(state.ScriptTable.size(), 4u);
    EXPECT_EQ(names.Count(), static_cast<int>(state.ScriptTable.size()) + 1);
    for (const Text& record : state.ScriptTable) {
        TextList lines = ScriptLines(record);
        ASSERT_GE(lines.size(), 2u) << GbkToUtf8(ScriptName(record));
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
TEST_F(ExamplesTest, EveryScriptIsSafeToStartWithTheRunBox) {
    ASSERT_GE(state.ScriptTable.size(), 4u);
    for (const Text& record : state.ScriptTable) {
        std::string script = GbkToUtf8(ScriptName(record));
        TextList lines = ScriptLines(record);
        bool pointerPlaced = false;
        bool focusPlaced = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::string line = GbkToUtf8(lines[i]);
            TextList fields = Split(lines[i], ",");
            auto reach = Reaches().find(GbkToUtf8(fields[0]));
            ASSERT_NE(reach, Reaches().end()) << script << ": say what " << line << " reaches";
            auto at = [&fields](std::size_t field) { return ToInteger(fields.at(field)); };
            switch (reach->second) {
                case Reach::Moves:
                    EXPECT_TRUE(Harmless(at(1), at(2))) << script << ": " << line;
                    pointerPlaced = true;
                    break;
                case Reach::ClicksAtPointer:
                    EXPECT_TRUE(pointerPlaced) << script << ": " << line << " before a move";
                    focusPlaced = pointerPlaced;
                    break;
                case Reach::ClicksItsArea:
                    EXPECT_TRUE(Harmless(at(1), at(2)) && Harmless(at(3), at(4)))
                        << script << ": " << line;
                    pointerPlaced = focusPlaced = true;
                    break;
                case Reach::FindsAndClicks:
                    pointerPlaced = focusPlaced = true;
                    break;
                case Reach::KeysToFocus:
                    EXPECT_TRUE(focusPlaced) << script << ": " << line << " before a click";
                    break;
                case Reach::Neither:
                    break;
            }
        }
    }
}

TEST_F(ExamplesTest, BothGuidesShowEveryScriptAsTheFileHoldsIt) {
    ASSERT_GE(state.ScriptTable.size(), 4u);
    for (const char* path : kGuides) {
        std::string guide = ReadFile(path);
        ASSERT_FALSE(guide.empty()) << path;
        for (const Text& record : state.ScriptTable) {
            std::vector<std::string> lines;
            for (const Text& line : ScriptLines(record)) {
                lines.push_back(GbkToUtf8(line));
            }
            std::string name = GbkToUtf8(ScriptName(record));
            EXPECT_EQ(GuideLines(guide, name), lines) << path << ": " << name;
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

}  // namespace
}  // namespace lingxi
