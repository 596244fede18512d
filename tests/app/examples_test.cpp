// The example scripts that ship beside the program: the file loads through
// the script store, and every header and step line of every script is
// accepted by the step interpreter, nothing refused.
#include <fstream>
#include <sstream>

#include "fakes/bmp_file.h"
#include "runner_fixture.h"
#include "scripts/script_record.h"

namespace lingxi {
namespace {

using testing::IsEmpty;

constexpr char kExamples[] =
    LINGXI_SOURCE_DIR "/examples/\xE7\x81\xB5\xE7\x8A\x80\xE5\xBF\xAB\xE5\xAE\x88.ini";
constexpr char16_t kSettingsPath[] = u"C:\\run\\settings.ini";

class ExamplesTest : public RunnerFixture {
protected:
    ExamplesTest() {
        std::ifstream file(kExamples, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        files.files[kSettingsPath] = bytes.str();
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
