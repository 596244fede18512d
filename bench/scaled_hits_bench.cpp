// How often the search at another scale finds a control, and how often it
// would click another: a full-HD panel of about a hundred controls alike
// (ui_screens.h) at 120, 144 and 192 DPI, either the 96-DPI panel
// resampled or drawn anew at that scale, and each control's picture taken
// at 96 DPI looked for in turn, as a find step does (resized, then
// searched). Counters: "found_pct", the share found on their own place
// (within 2 pixels); "wrong_pct", the share found elsewhere, which would be
// a wrong click; "memcpys" a search, against a memcpy of the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "capture/resize_picture.h"
#include "capture/sample_screens.h"
#include "capture/scaled_search.h"
#include "capture/ui_screens.h"
#include "memcpy_reference.h"

namespace lingxi {
namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr std::size_t kScreenBytes = std::size_t{kWidth} * kHeight * 4;
constexpr int kControls = 110;

void HitRates(benchmark::State& state, bool drawnAnew, int dpi, int tolerance) {
    const double scale = dpi / 96.0;
    const std::vector<ui::Control> controls =
        ui::Panel(kControls, kWidth, kHeight, scale, static_cast<unsigned>(dpi));
    const PixelRect at96 =
        ui::DrawnAt(controls, 1.0, static_cast<std::int32_t>(std::ceil(kWidth / scale)) + 2,
                    static_cast<std::int32_t>(std::ceil(kHeight / scale)) + 2);
    const PixelRect screen = drawnAnew ? ui::DrawnAt(controls, scale, kWidth, kHeight)
                                       : ui::Resampled(at96, scale, kWidth, kHeight);
    const double reference = MemcpySeconds(kScreenBytes);
    int found = 0;
    int wrong = 0;
    double seconds = 0;
    for (auto _ : state) {
        found = 0;
        wrong = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const ui::Control& control : controls) {
            const PictureSize size = ui::SizeAt96(control);
            const Picture taken{
                screens::Cut(at96, control.at.x, control.at.y, size.width, size.height), {}, 96};
            const std::optional<PictureMatch> match =
                FindResizedPicture(screen, ResizePicture(taken, scale), tolerance);
            if (!match) {
                continue;
            }
            const bool onItsPlace = std::abs(match->topLeft.x - ui::At(scale, control.at.x)) <= 2 &&
                                    std::abs(match->topLeft.y - ui::At(scale, control.at.y)) <= 2;
            ++(onItsPlace ? found : wrong);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto searches = static_cast<double>(controls.size());
    state.counters["found_pct"] = 100.0 * found / searches;
    state.counters["wrong_pct"] = 100.0 * wrong / searches;
    state.counters["memcpys"] =
        seconds / static_cast<double>(state.iterations()) / searches / reference;
}

// ScaledHits/<Resampled|DrawnAnew>/<DPI>/<tolerance>
const bool kRegistered = [] {
    for (bool drawnAnew : {false, true}) {
        for (int dpi : {120, 144, 192}) {
            for (int tolerance : {0, 30}) {
                const std::string name = std::string("ScaledHits/") +
                                         (drawnAnew ? "DrawnAnew/" : "Resampled/") +
                                         std::to_string(dpi) + "/" + std::to_string(tolerance);
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [=](benchmark::State& state) { HitRates(state, drawnAnew, dpi, tolerance); })
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace lingxi
