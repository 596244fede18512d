// SimilarityPercent on full-screen inputs, including the case that makes a
// plain forward search quadratic: a uniform screen and a picture that
// almost matches it everywhere; beside a memcpy of a full-HD screen's
// bytes, the yardstick for the ratios.
#include <benchmark/benchmark.h>

#include <cstring>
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

// A plain picture, say of an empty field, while the screen is plain in
// another colour: no fragment has a feature to anchor on.
void BM_PlainPictureOnAnotherPlainScreen(benchmark::State& state) {
    std::string screen(kScreenBytes, '\x40');
    std::string picture(200000, '\x41');
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimilarityPercent(screen, picture));
    }
}
BENCHMARK(BM_PlainPictureOnAnotherPlainScreen)->Unit(benchmark::kMillisecond);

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

// A full-HD screen as 24-bit bytes: a plain background, windows of white
// with lines of dark "text", title bars in a gradient. `shift` moves the
// windows, so that two screens differ as two moments of a desktop do.
std::string DesktopBytes(int shift) {
    std::mt19937 random(9);
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    std::string screen(kScreenBytes, '\0');
    auto put = [&](int x, int y, std::uint32_t colour) {
        std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
        screen[at] = static_cast<char>(colour & 0xFF);
        screen[at + 1] = static_cast<char>((colour >> 8) & 0xFF);
        screen[at + 2] = static_cast<char>((colour >> 16) & 0xFF);
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            put(x, y, 0x3A6EA5);
        }
    }
    const int windows[][4] = {{150, 60, 900, 600}, {700, 300, 1100, 700}};
    for (const auto& w : windows) {
        for (int y = w[1]; y < std::min(kHeight, w[1] + w[3]); ++y) {
            for (int x = w[0] + shift; x < std::min(kWidth, w[0] + shift + w[2]); ++x) {
                bool title = y < w[1] + 30;
                bool text = !title && (y - w[1]) % 18 < 12 && random() % 4 == 0;
                put(x, y,
                    title ? 0x1F3F7F + static_cast<std::uint32_t>(x % 128)
                          : (text ? 0x202020 : 0xFFFFFF));
            }
        }
    }
    return screen;
}

void BM_MemcpyOfAFullHdScreen(benchmark::State& state) {
    std::string screen = DesktopBytes(0);
    std::string copy(screen.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), screen.data(), screen.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfAFullHdScreen)->Unit(benchmark::kMillisecond);

void BM_IdenticalFullHdScreens(benchmark::State& state) {
    std::string screen = DesktopBytes(0);
    std::string same = screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimilarityPercent(screen, same));
    }
}
BENCHMARK(BM_IdenticalFullHdScreens)->Unit(benchmark::kMillisecond);

void BM_TwoDifferentDesktops(benchmark::State& state) {
    std::string before = DesktopBytes(0);
    std::string after = DesktopBytes(37);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimilarityPercent(before, after));
    }
}
BENCHMARK(BM_TwoDifferentDesktops)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lingxi
