// The colour search of the colour steps on a 1920 x 1080 screen that does
// not hold the colour (the whole screen is read), beside a memcpy of the
// same screen in the same run: the search should cost at most three of it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "capture/colour_search.h"

namespace lingxi {
namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

// Colours in runs, as a desktop has them, each with red below 0x80: pure
// red is then out of reach of any tolerance below 128.
const PixelRect& Screen() {
    static const PixelRect screen = [] {
        std::mt19937 random(22);
        PixelRect rect{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight)};
        std::uint32_t colour = 0;
        for (std::uint32_t& pixel : rect.pixels) {
            if (random() % 16 == 0) {
                colour = random() & 0x007FFFFF;
            }
            pixel = colour;
        }
        return rect;
    }();
    return screen;
}

void BM_MemcpyOfTheScreenForTheColourSearch(benchmark::State& state) {
    const PixelRect& screen = Screen();
    std::vector<std::uint32_t> copy(screen.pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), screen.pixels.data(), screen.pixels.size() * 4);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfTheScreenForTheColourSearch)->Unit(benchmark::kMicrosecond);

void BM_FindAColourThatIsNotThere(benchmark::State& state) {
    const PixelRect& screen = Screen();
    int tolerance = static_cast<int>(state.range(0));
    if (FindColour(screen, 0xFF0000, tolerance)) {
        state.SkipWithError("the colour is on the screen");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindColour(screen, 0xFF0000, tolerance));
    }
}
BENCHMARK(BM_FindAColourThatIsNotThere)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lingxi
