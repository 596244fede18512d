// The picture search of the find steps on a 1920 x 1080 screen, beside a
// memcpy of the screen's bytes (the yardstick for the ratios) and, when
// OpenCV is installed, its matchTemplate (TM_SQDIFF) on the same inputs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "capture/picture_search.h"

#ifdef LINGXI_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace lingxi {
namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr std::int32_t kSide = 100;

void Fill(PixelRect& screen, int left, int top, int width, int height, std::uint32_t colour) {
    for (int y = top; y < top + height && y < screen.height; ++y) {
        for (int x = left; x < left + width && x < screen.width; ++x) {
            screen.pixels[static_cast<std::size_t>(y) * screen.width + x] = colour;
        }
    }
}

// A desktop: a plain background, windows with title bars in a gradient,
// lines of dark "text" on white, and icons of many colours.
PixelRect DesktopLike() {
    std::mt19937 random(42);
    PixelRect screen{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight, 0x3A6EA5)};
    for (int i = 0; i < 12; ++i) {
        Fill(screen, 20, 20 + i * 80, 48, 48, random() & 0xFFFFFF);
    }
    const int windows[][4] = {{150, 60, 900, 600}, {700, 300, 1100, 700}, {300, 500, 600, 450}};
    for (const auto& w : windows) {
        Fill(screen, w[0], w[1], w[2], w[3], 0xFFFFFF);
        for (int x = 0; x < w[2]; ++x) {
            Fill(screen, w[0] + x, w[1], 1, 30, 0x1F3F7F + static_cast<std::uint32_t>(x % 128));
        }
        for (int line = w[1] + 50; line + 12 < w[1] + w[3]; line += 18) {
            for (int x = w[0] + 10; x < w[0] + w[2] - 10; ++x) {
                for (int y = line; y < line + 12; ++y) {
                    if (random() % 4 == 0) {
                        Fill(screen, x, y, 1, 1, 0x202020);
                    }
                }
            }
        }
    }
    return screen;
}

PixelRect Cut(const PixelRect& screen, int left, int top) {
    PixelRect picture{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        auto row = screen.pixels.begin() + (top + y) * screen.width + left;
        picture.pixels.insert(picture.pixels.end(), row, row + kSide);
    }
    return picture;
}

// The same picture with every channel moved by up to 8.
PixelRect Noisy(PixelRect picture) {
    std::mt19937 random(3);
    for (std::uint32_t& pixel : picture.pixels) {
        std::uint32_t moved = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int channel =
                static_cast<int>((pixel >> shift) & 0xFF) + static_cast<int>(random() % 17) - 8;
            moved |= static_cast<std::uint32_t>(std::clamp(channel, 0, 255)) << shift;
        }
        pixel = moved;
    }
    return picture;
}

struct Inputs {
    PixelRect desktop = DesktopLike();
    PixelRect exact = Cut(desktop, 1200, 640);  // title bar, text and desktop
    PixelRect near = Noisy(exact);
    PixelRect uniform{kWidth, kHeight, std::vector<std::uint32_t>(kWidth* kHeight, 0x808080)};
    PixelRect lastDiffers = [] {
        PixelRect picture{kSide, kSide, std::vector<std::uint32_t>(kSide * kSide, 0x808080)};
        picture.pixels.back() = 0x8080FF;
        return picture;
    }();
};

const Inputs& TheInputs() {
    static const Inputs inputs;
    return inputs;
}

void BM_MemcpyOfTheScreen(benchmark::State& state) {
    const PixelRect& screen = TheInputs().desktop;
    std::vector<std::uint32_t> copy(screen.pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), screen.pixels.data(), screen.pixels.size() * 4);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfTheScreen)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& state, const PixelRect& screen, const PixelRect& picture,
            int tolerance) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindPicture(screen, picture, tolerance));
    }
}

void BM_FindExactOnADesktop(benchmark::State& state) {
    Search(state, TheInputs().desktop, TheInputs().exact, 0);
}
BENCHMARK(BM_FindExactOnADesktop)->Unit(benchmark::kMillisecond);

void BM_FindTolerance20OnADesktop(benchmark::State& state) {
    Search(state, TheInputs().desktop, TheInputs().near, 20);
}
BENCHMARK(BM_FindTolerance20OnADesktop)->Unit(benchmark::kMillisecond);

void BM_FindLastPixelDiffersOnAUniformScreen(benchmark::State& state) {
    Search(state, TheInputs().uniform, TheInputs().lastDiffers, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FindLastPixelDiffersOnAUniformScreen)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

#ifdef LINGXI_BENCH_OPENCV
void MatchTemplate(benchmark::State& state, const PixelRect& screen, const PixelRect& picture) {
    cv::Mat image(screen.height, screen.width, CV_8UC4,
                  const_cast<std::uint32_t*>(screen.pixels.data()));
    cv::Mat templ(picture.height, picture.width, CV_8UC4,
                  const_cast<std::uint32_t*>(picture.pixels.data()));
    cv::Mat image3;
    cv::Mat templ3;
    cv::cvtColor(image, image3, cv::COLOR_BGRA2BGR);
    cv::cvtColor(templ, templ3, cv::COLOR_BGRA2BGR);
    cv::Mat result;
    for (auto _ : state) {
        cv::matchTemplate(image3, templ3, result, cv::TM_SQDIFF);
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(result, &best, nullptr, &at, nullptr);
        benchmark::DoNotOptimize(at);
    }
}

void BM_OpenCvMatchTemplateOnADesktop(benchmark::State& state) {
    MatchTemplate(state, TheInputs().desktop, TheInputs().exact);
}
BENCHMARK(BM_OpenCvMatchTemplateOnADesktop)->Unit(benchmark::kMillisecond);

void BM_OpenCvMatchTemplateOnAUniformScreen(benchmark::State& state) {
    MatchTemplate(state, TheInputs().uniform, TheInputs().lastDiffers);
}
BENCHMARK(BM_OpenCvMatchTemplateOnAUniformScreen)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace lingxi
