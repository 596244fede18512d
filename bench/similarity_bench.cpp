// SimilarityPercent on full-screen inputs, including the case that makes a
// plain forward search quadratic: a uniform screen and a picture that
// almost matches it everywhere.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "capture/similarity.h"

namespace lingxi {
namespace {

constexpr std::size_t kScreenBytes = 1920 * 1080 * 3;

void BM_UniformScreenNearMiss(benchmark::State& state) {
    std::string screen(kScreenBytes, '\x40');
    std::string picture(static_cast<std::size_t>(state.range(0)), '\x40');
    for (std::size_t i = 0; i < picture.size(); i += picture.size() / 1000 + 1) {
        picture[i] = '\x41';
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimilarityPercent(screen, picture));
    }
}
BENCHMARK(BM_UniformScreenNearMiss)->Arg(30000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RandomScreenContainingThePicture(benchmark::State& state) {
    std::mt19937 random(1);
    std::string screen(kScreenBytes, '\0');
    for (char& c : screen) {
        c = static_cast<char>(random());
    }
    std::string picture = screen.substr(kScreenBytes / 2, 200000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimilarityPercent(screen, picture));
    }
}
BENCHMARK(BM_RandomScreenContainingThePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lingxi
