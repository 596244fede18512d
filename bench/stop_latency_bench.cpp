// How soon a look at a picture ends once its stop is requested, in every
// phase: reading the largest picture allowed from a file, decoding it,
// resizing it, and searching (the picture search and the search at another scale, in their
// preparation and in their search). The work runs on a thread that waits
// for it, as the check worker does, and the stop comes 0.5, 2 or 8 ms after
// it began. The counter "worst_ms" is the longest time from the request to
// the search's return over the iterations; "stopped" is the share of
// iterations that the stop found still searching (the others had ended
// before it came). A stop ends a search within 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "capture/bmp_reader.h"
#include "capture/picture_search.h"
#include "capture/resize_picture.h"
#include "capture/sample_screens.h"
#include "capture/scaled_search.h"
#include "fakes/bmp_file.h"
#include "fakes/disk_files.h"

namespace lingxi {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

struct StopCase {
    const char* name;
    std::function<void(const std::stop_token&)> work;
    // Makes what the work needs, before the first measure of the case and
    // outside it: the largest picture's bytes and file are made only when
    // a case of them runs.
    std::function<void()> prepare = [] {};
};

StopCase Search(const char* name, PixelRect screen, PixelRect picture, int tolerance) {
    auto shared =
        std::make_shared<std::pair<PixelRect, PixelRect>>(std::move(screen), std::move(picture));
    return {
        name, [shared, tolerance](const std::stop_token& stop) {
            benchmark::DoNotOptimize(FindPicture(shared->first, shared->second, tolerance, stop));
        }};
}

// Searched as a picture resized from another scale (scaled_search.h), made
// once so that no copy falls into the time measured.
StopCase SearchResized(const char* name, PixelRect screen, Picture resized) {
    auto shared =
        std::make_shared<std::pair<PixelRect, Picture>>(std::move(screen), std::move(resized));
    return {
        name, [shared](const std::stop_token& stop) {
            benchmark::DoNotOptimize(FindResizedPicture(shared->first, shared->second, 0, stop));
        }};
}

// The largest picture a file may hold, 8192 x 8192 at 32 bits: its bytes.
const std::string& LargestBmp() {
    static const std::string bytes = [] {
        std::vector<std::uint32_t> pixels(std::size_t{8192} * 8192);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        }
        return fakes::BmpFile(8192, 8192, pixels, 32);
    }();
    return bytes;
}

// Its file read from the disk (the system's cache, after the first).
StopCase ReadLargest() {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "lingxi_stop_latency_largest.bmp";
    auto files = std::make_shared<fakes::DiskFiles>();
    return {
        "ReadLargestFile",
        [files, file](const std::stop_token& stop) {
            benchmark::DoNotOptimize(files->ReadStart(file.u16string(), LargestBmp().size(), stop));
        },
        [file] {
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(LargestBmp().data(), static_cast<std::streamsize>(LargestBmp().size()));
        }};
}

// Its pixels resized for a screen of another DPI.
StopCase ResizeLargest() {
    auto taken = std::make_shared<Picture>();
    return {"ResizeLargestPicture",
            [taken](const std::stop_token& stop) {
                benchmark::DoNotOptimize(ResizePicture(*taken, 0.5, stop));
            },
            [taken] {
                if (taken->pixels.pixels.empty()) {
                    *taken = *ReadPicture(LargestBmp());
                    taken->dpi = 192;
                }
            }};
}

StopCase DecodeLargest() {
    return {"DecodeLargestPicture",
            [](const std::stop_token& stop) {
                benchmark::DoNotOptimize(ReadPicture(LargestBmp(), stop));
            },
            [] { LargestBmp(); }};
}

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
        made.push_back(ReadLargest());
        made.push_back(DecodeLargest());
        made.push_back(ResizeLargest());
        made.push_back(Search("WholeScreenPicture/0", noise, whole, 0));
        made.push_back(Search("WholeScreenPicture/40", noise, whole, 40));
        made.push_back(Search("Noise640/4", noise, own, 4));
        PixelRect wide = screens::FlatNoise(kWidth, kHeight, 20, 3);
        made.push_back(
            Search("NoiseNearTolerance640/39", wide, screens::FlatNoise(640, 640, 20, 4), 39));
        // Past the budget within a tolerance at once: the off-palette table
        // of the whole screen, then every place down to its row of dots.
        made.push_back(Search("DottedRows128/10", screens::DottedRows(kWidth, kHeight, 128, 6),
                              screens::Plain(128, 128, 0xF0F0F0), 10));
        // At another scale, a picture nearly the screen's size: every fine
        // place is a pass over the screen.
        PixelRect near = screens::FlatNoise(kWidth - 8, kHeight - 8, 5, 5);
        made.push_back(SearchResized("ResizedNearScreen/0", noise, Picture{near, {}}));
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
            case_.work(stop);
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
    c.prepare();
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
