// How soon a picture search ends once its stop is requested: the search
// runs on a thread that waits for it, as the check worker does, and the
// stop comes 0.5, 2 or 8 ms after it began, in its preparation or in its
// search. The counter "worst_ms" is the longest time from the request to
// the search's return over the iterations; "stopped" is the share of
// iterations that the stop found still searching (the others had ended
// before it came). A stop ends a search within 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "capture/picture_search.h"
#include "capture/sample_screens.h"
#include "capture/scaled_search.h"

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
    // Searched as a picture resized from another scale (scaled_search.h),
    // made once so that no copy falls into the time measured.
    bool resized = false;
    Picture asResized = {};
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
        // At another scale, a picture nearly the screen's size: every fine
        // place is a pass over the screen.
        PixelRect near = screens::FlatNoise(kWidth - 8, kHeight - 8, 5, 5);
        made.push_back({"ResizedNearScreen/0", noise, near, 0, true, Picture{near, {}}});
        return made;
    }();
    return cases;
}

// One search on a thread that is already running, as the check worker is:
// the stop is requested `after` the search has begun.
class Searcher {
public:
    explicit Searcher(const StopCase& c)
        : case_(c), thread_([this](const std::stop_token& quit) { Serve(quit); }) {}
    ~Searcher() {
        thread_.request_stop();
        Post();
    }

    // Whether the stop found the search still running, and how long from
    // the request to its return.
    std::optional<double> StopAfter(std::chrono::microseconds after) {
        {
            std::lock_guard lock(mutex_);
            stop_ = std::stop_source();
            began_ = false;
            done_ = false;
        }
        Post();
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return began_; });
        }
        std::this_thread::sleep_for(after);
        const Clock::time_point requested = Clock::now();
        const bool stillSearching = !doneFlag_.load();
        stop_.request_stop();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
        if (!stillSearching) {
            return std::nullopt;
        }
        return std::chrono::duration<double, std::milli>(returned_ - requested).count();
    }

private:
    void Post() {
        std::lock_guard lock(mutex_);
        posted_ = true;
        changed_.notify_all();
    }
    void Serve(const std::stop_token& quit) {
        for (;;) {
            std::stop_token stop;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return posted_; });
                posted_ = false;
                if (quit.stop_requested()) {
                    return;
                }
                stop = stop_.get_token();
                began_ = true;
                doneFlag_ = false;
                changed_.notify_all();
            }
            if (case_.resized) {
                benchmark::DoNotOptimize(
                    FindResizedPicture(case_.screen, case_.asResized, case_.tolerance, stop));
            } else {
                benchmark::DoNotOptimize(
                    FindPicture(case_.screen, case_.picture, case_.tolerance, stop));
            }
            const Clock::time_point returned = Clock::now();
            doneFlag_ = true;
            std::lock_guard lock(mutex_);
            returned_ = returned;
            done_ = true;
            changed_.notify_all();
        }
    }

    const StopCase& case_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool posted_ = false;
    bool began_ = false;
    bool done_ = false;
    std::atomic<bool> doneFlag_ = false;
    std::stop_source stop_;
    Clock::time_point returned_;
    std::jthread thread_;  // last: it starts once the rest is made
};

void MeasureStop(benchmark::State& state, const StopCase& c, std::chrono::microseconds after) {
    Searcher searcher(c);
    double worstMs = 0;
    int stopped = 0;
    int runs = 0;
    for (auto _ : state) {
        const std::optional<double> took = searcher.StopAfter(after);
        ++runs;
        if (took) {
            ++stopped;
            worstMs = std::max(worstMs, *took);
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
