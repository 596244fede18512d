// The time from a find step's look to its click, on the screen and in a
// window in the background: the capture (a copy of the pixels from the
// desktop's double), the search of a full-HD picture for a 40 x 30 one
// near its far corner, and the click (the pointer's events, or the window's
// messages). The platform's own capture (BitBlt of the screen, PrintWindow
// of a window) is not in it: that is the system's, not the program's.
#include <benchmark/benchmark.h>

#include "fakes/bmp_file.h"
#include "fakes/fake_session.h"
#include "fakes/fake_top_windows.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/virtual_event_loop.h"
#include "memcpy_reference.h"
#include "runner/step_actions.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

// A run that asks nothing of its own: the check runs where it is asked.
class BenchRun : public StepContext {
public:
    explicit BenchRun(Text background) : background_(std::move(background)) {}
    void ReportError(const Text&) override { ++errors; }
    void ShowStatus(const Text&) override {}
    void RepeatAfter(int) override { ++misses; }
    void SetWaitLimit(std::int32_t, std::optional<ScriptReference>) override {}
    void Record(const Text&) override {}
    void SetWindowOrigin(const Text&) override {}
    const Text& WindowOrigin() override { return none_; }
    void SetBackgroundWindow(const Text& title) override { background_ = title; }
    const Text& BackgroundWindow() override { return background_; }
    void RunAlongside(const ScriptReference&) override {}
    void NextStepAfter(int) override {}
    std::optional<Text> ValueOf(const Text&) override { return std::nullopt; }
    void SetValue(const Text&, Text) override {}
    bool HasScript(const ScriptReference&) override { return true; }
    void HandOver(const ScriptReference&) override {}
    bool RunCheck(const std::function<void(const std::stop_token&)>& check) override {
        check(std::stop_token());
        return true;
    }
    std::stop_token StepStop() override { return {}; }
    int errors = 0;
    int misses = 0;

private:
    Text background_;
    Text none_;
};

// The 40 x 30 picture: stripes with a dark square, found nowhere else.
std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> pixels(40 * 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t stripes[] = {0xC81E1E, 0x1EA03C, 0x283CC8, 0xE6C814};
            pixels[static_cast<std::size_t>(y * 40 + x)] =
                (x >= 5 && x < 15 && y >= 20) ? 0 : stripes[y / 8];
        }
    }
    return pixels;
}

// A white full-HD picture with the small one near its bottom-right corner.
PixelRect ScreenWithPicture() {
    PixelRect screen{
        kWidth, kHeight,
        std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, 0xFFFFFF)};
    const std::vector<std::uint32_t> picture = Picture();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            screen.pixels[static_cast<std::size_t>((1000 + y) * kWidth + 1800 + x)] =
                picture[static_cast<std::size_t>(y * 40 + x)];
        }
    }
    return screen;
}

void FindAndClick(benchmark::State& state, bool inBackground) {
    fakes::VirtualEventLoop loop;
    fakes::RecordingDesktop desktop;
    fakes::MemoryFiles files;
    fakes::FakeWorkstation workstation;
    fakes::FakeTopWindows windows;
    RandomGenerator random;
    MouseActions mouse{desktop, loop};
    KeyboardActions keyboard{desktop, loop};
    ScreenGrabber grabber{desktop, loop};
    const WindowHandle window = windows.Add(u"目标", {0, 0, kWidth, kHeight});
    windows.foreground = windows.Add(u"用户", {0, 0, 10, 10});
    if (inBackground) {
        desktop.windowPixels[window] = ScreenWithPicture();
        desktop.pixels = {kWidth, kHeight,
                          std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight)};
    } else {
        desktop.pixels = ScreenWithPicture();
    }
    files.files[u"C:\\run\\pictures\\p.bmp"] = fakes::BmpFile(40, 30, Picture());
    const RunnerTexts texts = RunnerTexts::Load();
    const RunEvents events = RunEvents::Load();
    BenchRun run(inBackground ? Utf8ToGbk("目标") : Text());
    StepActions actions{StepServices{desktop, random, mouse, keyboard, grabber, files, files,
                                     u"C:\\run\\pictures", workstation, windows, loop},
                        texts, events, run};
    const StepLanguage language = StepLanguage::Load();
    const steps::Step step = *language.ParseStep(Utf8ToGbk("找图单击,0,0,0,0,p.bmp")).step;
    TimeAgainstMemcpy(state, static_cast<std::size_t>(kWidth) * kHeight * 4, [&] {
        desktop.calls.clear();
        windows.posted.clear();
        actions.Act(step);
    });
    if (run.errors != 0 || run.misses != 0) {
        state.SkipWithError("the picture was not found");
    }
}

void BM_FindAndClick_Screen(benchmark::State& state) {
    FindAndClick(state, false);
}
BENCHMARK(BM_FindAndClick_Screen)->Unit(benchmark::kMillisecond);

void BM_FindAndClick_Background(benchmark::State& state) {
    FindAndClick(state, true);
}
BENCHMARK(BM_FindAndClick_Background)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lingxi
