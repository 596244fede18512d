// How soon a picture search ends once its stop is requested: the search
// runs on a thread of its own, as on the check worker, and the stop comes
// 0.5, 2 or 8 ms after it began, in its preparation or in its search. The
// counter "worst_ms" is the longest time from the request to the search's
// return over the iterations; "stopped" is the share of iterations that the
// stop found still searching (the others had ended before it came). A stop
// ends a search within 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "capture/picture_search.h"
#include "capture/sample_screens.h"

namespace lingxi {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

struct StopCase {
    const char* name;
    PixelRect screen;
    PixelRect picture;
    int tolerance;
};

// A picture the size of the screen, one pixel off, whose pixels carry a
// fourth byte: the longest preparation. A large picture of noise on a
// screen of noise, within a tolerance. And the search's worst case: noise
// of nearly the tolerance's size, where every place is compared over many
// pixels before its first miss.
std::vector<StopCase>& Cases() {
    static std::vector<StopCase> cases = [] {
        PixelRect noise = screens::FlatNoise(kWidth, kHeight, 5, 1);
        PixelRect whole = screens::WithPixelMoved(noise, kWidth - 1, kHeight - 1, 9);
        for (std::uint32_t& pixel : whole.pixels) {
            pixel |= 0xFF000000;
        }
        PixelRect own = screens::FlatNoise(640, 640, 5, 2);
        std::vector<StopCase> made;
        made.push_back({"WholeScreenPicture/0", noise, whole, 0});
        made.push_back({"WholeScreenPicture/40", noise, whole, 40});
        made.push_back({"Noise640/4", noise, own, 4});
        PixelRect wide = screens::FlatNoise(kWidth, kHeight, 20, 3);
        made.push_back({"NoiseNearTolerance640/39", wide, screens::FlatNoise(640, 640, 20, 4), 39});
        return made;
    }();
    return cases;
}

void MeasureStop(benchmark::State& state, const StopCase& c, std::chrono::microseconds after) {
    double worstMs = 0;
    int stopped = 0;
    int runs = 0;
    for (auto _ : state) {
        std::stop_source stop;
        std::atomic<bool> done = false;
        Clock::time_point returned;
        std::jthread search([&] {
            benchmark::DoNotOptimize(
                FindPicture(c.screen, c.picture, c.tolerance, stop.get_token()));
            returned = Clock::now();
            done = true;
        });
        std::this_thread::sleep_for(after);
        Clock::time_point requested = Clock::now();
        bool stillSearching = !done;
        stop.request_stop();
        search.join();
        ++runs;
        if (stillSearching) {
            ++stopped;
            worstMs = std::max(
                worstMs, std::chrono::duration<double, std::milli>(returned - requested).count());
        }
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["stopped"] = runs == 0 ? 0.0 : static_cast<double>(stopped) / runs;
}

// StopLatency/<case>/<microseconds after the start>
const bool kRegistered = [] {
    for (const StopCase& c : Cases()) {
        for (int micros : {500, 2000, 8000}) {
            benchmark::RegisterBenchmark(
                (std::string("StopLatency/") + c.name + "/" + std::to_string(micros)).c_str(),
                [&c, micros](benchmark::State& state) {
                    MeasureStop(state, c, std::chrono::microseconds(micros));
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20)
                ->UseRealTime();
        }
    }
    return true;
}();

}  // namespace
}  // namespace lingxi
