// Step lines and header lines from outside: a header and a step, run on the
// recording desktop and the virtual clock for a few seconds of virtual
// time. Nothing crashes or hangs, and every message shown is one of the
// program's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "runner_rig.h"

namespace {

// The rig with a script to continue with and a picture to look for.
struct Program : lingxi::RunnerRig {
    Program() {
        names.Add("");
        names.Add("a");
        state.ScriptTable = {"a=1,100=\xCA\xF3"};
        desktop.existingPaths = {u"C:\\run\\pictures\\p.bmp", u"C:\\app.exe"};
        files.files[u"C:\\run\\pictures\\p.bmp"] = std::string(120, 'x');
        desktop.pixels = {32, 24, std::vector<std::uint32_t>(32 * 24, 0x123456)};
    }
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
