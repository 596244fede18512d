// The reference that the picture benchmarks measure themselves against: a
// memcpy of a screen's bytes, timed in the same run just before each case,
// so that a machine whose speed drifts during the run (a shared one) moves
// both alike. Each case reports its time over the memcpy's as the counter
// "memcpys".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace lingxi {

// The median of 201 memcpys of `bytes` bytes, in seconds.
inline double MemcpySeconds(std::size_t bytes) {
    std::vector<char> from(bytes, '\x40');
    std::vector<char> to(bytes);
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

// Runs `body` in the benchmark's loop and reports, as "memcpys", its time
// over that of a memcpy of `bytes` bytes.
template <class Body>
void TimeAgainstMemcpy(benchmark::State& state, std::size_t bytes, Body body) {
    const double reference = MemcpySeconds(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["memcpys"] = seconds / static_cast<double>(state.iterations()) / reference;
}

}  // namespace lingxi
