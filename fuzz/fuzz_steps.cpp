// Step lines and header lines from outside, two ways (a line that begins
// with byte 1 takes the keyword that its second byte picks, so that every
// step's fields are reached, a new step's among them):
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
        CommitAndList(store, names, -1);
        files.files[u"C:\\app.exe"] = "";
        files.files[u"C:\\run\\pictures\\p.bmp"] = std::string(120, 'x');
        desktop.pixels = {32, 24, std::vector<std::uint32_t>(32 * 24, 0x123456)};
    }
};

// The refusals of lines and headers, as the runner's texts list them, and
// the messages of a step that reads but cannot act.
std::set<std::string> ProgramMessages() {
    lingxi::RunnerTexts t = lingxi::RunnerTexts::Load();
    std::set<std::string> messages = {t.tooFewLines,    t.fileMissing,  t.scriptPosition,
                                      t.pictureMissing, t.pictureEmpty, t.pictureFormat,
                                      t.offDesktop};
    for (const std::string& refusal : t.Refusals()) {
        messages.insert(refusal);
    }
    return messages;
}

void CheckRoundTrip(const lingxi::StepLanguage& language, const std::string& line) {
    lingxi::ParsedStep parsed = language.ParseStep(line);
    if (!parsed.fault) {
        lingxi::ParsedStep again = language.ParseStep(language.FormatStep(*parsed.step));
        if (again.fault || again.step != parsed.step) {
            std::abort();  // a formatted step that does not read back as itself
        }
    }
    lingxi::ParsedHeader header = lingxi::StepLanguage::ParseHeader(line);
    if (header.header) {
        lingxi::ParsedHeader again =
            lingxi::StepLanguage::ParseHeader(lingxi::StepLanguage::FormatHeader(*header.header));
        if (again.header != header.header) {
            std::abort();
        }
    }
}

// A line beginning with byte 1 and a byte that picks a keyword: the keyword,
// a comma and the rest.
std::string WithKeyword(const lingxi::StepLanguage& language, const std::string& line) {
    if (line.size() < 2 || line[0] != '\x01') {
        return line;
    }
    const auto& keywords = language.Keywords();
    std::size_t pick = static_cast<unsigned char>(line[1]) % keywords.size();
    return keywords[pick] + "," + line.substr(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const lingxi::StepLanguage language = lingxi::StepLanguage::Load();
    static const std::set<std::string> messages = ProgramMessages();
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    if (newline == std::string::npos) {
        CheckRoundTrip(language, WithKeyword(language, input));
        return 0;
    }
    std::string header = input.substr(0, newline);
    std::string step = WithKeyword(language, input.substr(newline + 1));
    CheckRoundTrip(language, header);
    CheckRoundTrip(language, step);
    Program program;
    program.steps.Add(header);
    program.steps.Add(step);
    program.runner.ToggleRun();
    program.loop.RunFor(5000);
    static const lingxi::RunnerTexts texts = lingxi::RunnerTexts::Load();
    for (const std::string& shown : program.dialogs.Texts()) {
        bool namesAScript =
            shown.starts_with(texts.noScriptNamed) && shown.ends_with(texts.noScriptNamedEnd);
        if (messages.count(shown) == 0 && !namesAScript) {
            std::abort();  // a refusal that is none of the program's messages
        }
    }
    return 0;
}
