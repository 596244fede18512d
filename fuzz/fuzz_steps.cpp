// Step lines and header lines from outside, two ways:
//  - parsed by the step language: a line that parses formats back into a
//    line that parses to the same step, and the same for a header line;
//  - a header and a step run on the recording desktop and the virtual clock
//    for a few seconds of virtual time: nothing crashes or hangs, and every
//    message shown is one of the program's own.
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
        store.Append({"a", {"1,100", "\xCA\xF3"}});
        store.Commit(-1);
        files.files[u"C:\\app.exe"] = "";
        files.files[u"C:\\run\\pictures\\p.bmp"] = std::string(120, 'x');
        desktop.pixels = {32, 24, std::vector<std::uint32_t>(32 * 24, 0x123456)};
    }
};

std::set<std::string> ProgramMessages(const lingxi::StepLanguage& language) {
    lingxi::RunnerTexts t = lingxi::RunnerTexts::Load();
    const lingxi::StepMessages& m = language.Messages();
    return {t.tooFewLines,   m.zeroPasses,       m.randomNeedsFour, m.randomOrder,
            m.defaultError,  m.unknownKeyword,   m.wrongCount,      m.regionError,
            t.fileMissing,   t.scriptPosition,   t.pictureMissing,  t.pictureEmpty,
            t.pictureFormat, m.intervalTooShort, m.colourFormat,    m.toleranceRange,
            m.areaOrder,     t.offDesktop};
}

void CheckRoundTrip(const lingxi::StepLanguage& language, const std::string& line) {
    lingxi::ParsedStep parsed = language.ParseStep(line);
    if (parsed.error.empty()) {
        lingxi::ParsedStep again = language.ParseStep(language.FormatStep(*parsed.step));
        if (!again.error.empty() || again.step != parsed.step) {
            std::abort();  // a formatted step that does not read back as itself
        }
    }
    lingxi::ParsedHeader header = language.ParseHeader(line);
    if (header.header) {
        lingxi::ParsedHeader again =
            language.ParseHeader(lingxi::StepLanguage::FormatHeader(*header.header));
        if (again.header != header.header) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const lingxi::StepLanguage language = lingxi::StepLanguage::Load();
    static const std::set<std::string> messages = ProgramMessages(language);
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    if (newline == std::string::npos) {
        CheckRoundTrip(language, input);
        return 0;
    }
    CheckRoundTrip(language, input.substr(0, newline));
    CheckRoundTrip(language, input.substr(newline + 1));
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
