// Step lines and header lines from outside: a header and a step, run on the
// recording desktop and the virtual clock for a few seconds of virtual
// time. Nothing crashes or hangs, and every message shown is one of the
// program's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "app/app_state.h"
#include "capture/screen_grabber.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/virtual_event_loop.h"
#include "runner/runner.h"
#include "scripts/script_list.h"

namespace {

struct Program {
    Program() {
        runTimer.onTick = [this] { runner.RunTick(); };
        names.Add("");
        names.Add("a");
        state.ScriptTable = {"a=1,100=\xCA\xF3"};
        desktop.existingPaths = {"C:\\run\\pictures\\p.bmp", "C:\\app.exe"};
        files.files["C:\\run\\pictures\\p.bmp"] = std::string(120, 'x');
        desktop.pixels = {32, 24, std::vector<std::uint32_t>(32 * 24, 0x123456)};
    }

    lingxi::AppState state;
    lingxi::AppTexts appTexts = lingxi::AppTexts::Load();
    lingxi::fakes::VirtualEventLoop loop;
    lingxi::fakes::FakeTimer runTimer{loop};
    lingxi::fakes::FakeTimer coordinateTimer{loop};
    lingxi::fakes::FakeWindow window;
    lingxi::fakes::FakeListBox names;
    lingxi::fakes::FakeListBox steps;
    lingxi::fakes::FakeCheckBox runBox;
    lingxi::fakes::FakeCheckBox delayBox;
    lingxi::fakes::FakeCheckBox coordinateBox;
    lingxi::fakes::ScriptedDialogs dialogs;
    lingxi::fakes::RecordingDesktop desktop;
    lingxi::RandomGenerator random;
    lingxi::fakes::MemoryFiles files;
    lingxi::ScreenGrabber grabber{desktop, loop};
    lingxi::MouseActions mouse{desktop, loop};
    lingxi::KeyboardActions keyboard{desktop, loop};
    lingxi::Runner runner{
        state,
        lingxi::RunControls{window, names, steps, runTimer, runBox, delayBox, coordinateTimer,
                            coordinateBox},
        lingxi::RunServices{desktop, dialogs, random, mouse, keyboard,
                            [this] { lingxi::LoadSelectedScript(state.ScriptTable, names, steps); },
                            grabber, files, "C:\\run\\pictures"},
        appTexts};
};

std::set<std::string> ProgramMessages() {
    lingxi::RunnerTexts t = lingxi::RunnerTexts::Load();
    return {t.tooFewLines,    t.randomNeedsFour, t.randomOrder,  t.zeroPasses,  t.defaultError,
            t.unknownKeyword, t.wrongCount,      t.regionError,  t.fileMissing, t.scriptPosition,
            t.pictureMissing, t.pictureEmpty,    t.pictureFormat};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> messages = ProgramMessages();
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    if (newline == std::string::npos) {
        return 0;
    }
    Program program;
    program.steps.Add(input.substr(0, newline));
    program.steps.Add(input.substr(newline + 1));
    program.runner.ToggleRun();
    program.loop.RunFor(5000);
    for (const std::string& shown : program.dialogs.Texts()) {
        if (messages.count(shown) == 0) {
            std::abort();  // a refusal that is none of the program's messages
        }
    }
    return 0;
}
