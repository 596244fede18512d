// SimilarityPercent on full-HD inputs of every kind it meets: identical and
// different desktops, near-plain and periodic screens, random bytes, and
// the inputs that make a plain forward search quadratic. The counter
// "memcpys" is the case's time over that of a memcpy of a full-HD 24-bit
// screen measured in the same run (the median of 201, just before the case).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "capture/similarity.h"
#include "memcpy_reference.h"

namespace lingxi {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kScreenBytes = kWidth * kHeight * 3;

// A full-HD screen as 24-bit bytes, drawn by `colour(x, y)`.
std::string ScreenBytes(const std::function<std::uint32_t(int, int)>& colour) {
    std::string screen(kScreenBytes, '\0');
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t c = colour(x, y);
            std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
            screen[at] = static_cast<char>(c & 0xFF);
            screen[at + 1] = static_cast<char>((c >> 8) & 0xFF);
            screen[at + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return screen;
}

// A plain background, windows of white with lines of dark "text", title
// bars in a gradient. `shift` moves the windows, so that two screens differ
// as two moments of a desktop do.
std::string DesktopBytes(int shift) {
    std::mt19937 random(9);
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x3A6EA5);
    const int windows[][4] = {{150, 60, 900, 600}, {700, 300, 1100, 700}};
    for (const auto& w : windows) {
        for (int y = w[1]; y < std::min(kHeight, w[1] + w[3]); ++y) {
            for (int x = w[0] + shift; x < std::min(kWidth, w[0] + shift + w[2]); ++x) {
                bool title = y < w[1] + 30;
                bool text = !title && (y - w[1]) % 18 < 12 && random() % 4 == 0;
                pixels[static_cast<std::size_t>(y) * kWidth + x] =
                    title ? 0x1F3F7F + static_cast<std::uint32_t>(x % 128)
                          : (text ? 0x202020 : 0xFFFFFF);
            }
        }
    }
    return ScreenBytes(
        [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kWidth + x]; });
}

// A tiled wallpaper: 7 x 5 pixels of many colours, repeated; `phase` moves
// it sideways. A white window covers part of it when `window` is set.
std::string TiledBytes(int phase, bool window) {
    std::mt19937 random(4);
    std::vector<std::uint32_t> tile(35);
    for (std::uint32_t& colour : tile) {
        colour = random() & 0xFFFFFF;
    }
    return ScreenBytes([&](int x, int y) {
        if (window && x >= 600 && x < 1400 && y >= 200 && y < 700) {
            return 0xFFFFFFu;
        }
        return tile[static_cast<std::size_t>((x + phase) % 7 + y % 5 * 7)];
    });
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

std::string Plain(std::size_t size) {
    return ScreenBytes([](int, int) { return 0x3A6EA5u; }).substr(0, size);
}

// The plain screen's bytes, with the last byte of every sampled fragment
// changed: each fragment misses the screen by one byte.
std::string PlainWithFragmentsEndingAmiss() {
    std::string picture = Plain(kScreenBytes);
    for (std::size_t i = 1; i <= 100; ++i) {
        picture[std::min(picture.size() - 1, picture.size() * i / 100)] = '\x77';
    }
    return picture;
}

// A plain screen and a plain picture with one byte changed every
// `size / 1000 + 1` bytes: every offset of the screen almost matches every
// fragment.
std::string NearMissPicture(std::size_t size) {
    std::string picture(size, '\x40');
    for (std::size_t i = 0; i < picture.size(); i += picture.size() / 1000 + 1) {
        picture[i] = '\x41';
    }
    return picture;
}

// The 24-bit bytes of a `side` x `side` picture cut out of a screen's bytes
// at (left, top), as the comparison reads a small saved picture: under
// 12 KB for a side of 60.
std::string PictureBytes(const std::string& screen, int left, int top, int side) {
    std::string picture;
    for (int y = top; y < top + side; ++y) {
        picture += screen.substr((static_cast<std::size_t>(y) * kWidth + left) * 3,
                                 static_cast<std::size_t>(side) * 3);
    }
    return picture;
}

// A grey screen with a dark bar across it.
std::string GreyWithADarkBar() {
    return ScreenBytes([](int, int y) { return y >= 500 && y < 540 ? 0x202020u : 0x808080u; });
}

// A grey 60 x 60 picture with one pixel marked.
std::string GreyPictureWithAMark() {
    std::string picture(60 * 60 * 3, '\x80');
    picture[(30 * 60 + 30) * 3] = '\x10';
    return picture;
}

struct Case {
    const char* name;
    std::function<std::pair<std::string, std::string>()> inputs;  // captured, saved
};

const Case kCases[] = {
    {"Identical",
     [] {
         return std::pair{DesktopBytes(0), DesktopBytes(0)};
     }},
    {"TwoDifferentDesktops",
     [] {
         return std::pair{DesktopBytes(0), DesktopBytes(37)};
     }},
    {"NearPlain/NearMiss30000",
     [] {
         return std::pair{std::string(kScreenBytes, '\x40'), NearMissPicture(30000)};
     }},
    {"NearPlain/NearMiss1000000",
     [] {
         return std::pair{std::string(kScreenBytes, '\x40'), NearMissPicture(1000000)};
     }},
    {"NearPlain/PlainPictureOnAnotherPlainScreen",
     [] {
         return std::pair{std::string(kScreenBytes, '\x40'), std::string(200000, '\x41')};
     }},
    {"NearPlain/EveryFragmentEndsAmiss",
     [] {
         return std::pair{PlainWithFragmentsEndingAmiss(), Plain(kScreenBytes)};
     }},
    {"Periodic/SameTiles",
     [] {
         return std::pair{TiledBytes(0, false), TiledBytes(0, false)};
     }},
    {"Periodic/TilesMovedAndAWindow",
     [] {
         return std::pair{TiledBytes(0, false), TiledBytes(3, true)};
     }},
    {"Random/ScreenContainingThePicture",
     [] {
         std::string screen = RandomBytes(kScreenBytes, 1);
         return std::pair{screen, screen.substr(kScreenBytes / 2, 200000)};
     }},
    {"SmallPicture/GreyScreenWithADarkBar",
     [] {
         return std::pair{GreyWithADarkBar(), GreyPictureWithAMark()};
     }},
    {"SmallPicture/DesktopPresent",
     [] {
         std::string desktop = DesktopBytes(0);
         return std::pair{desktop, PictureBytes(desktop, 400, 200, 60)};
     }},
    {"SmallPicture/DesktopAbsent",
     [] {
         return std::pair{DesktopBytes(0), PictureBytes(DesktopBytes(37), 160, 62, 60)};
     }},
    {"SmallPicture/PlainRegion",
     [] {
         return std::pair{Plain(kScreenBytes), PictureBytes(DesktopBytes(0), 400, 200, 60)};
     }},
    {"Random/Unrelated",
     [] {
         return std::pair{RandomBytes(kScreenBytes, 1), RandomBytes(kScreenBytes, 2)};
     }},
};

void BM_MemcpyOfAFullHdScreen(benchmark::State& state) {
    std::string screen = DesktopBytes(0);
    std::string copy(screen.size(), '\0');
    TimeAgainstMemcpy(state, kScreenBytes, [&] {
        std::memcpy(copy.data(), screen.data(), screen.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_MemcpyOfAFullHdScreen)->Unit(benchmark::kMillisecond);

// Similarity/<case>.
const bool kRegistered = [] {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark(
            (std::string("Similarity/") + c.name).c_str(),
            [make = c.inputs](benchmark::State& state) {
                const auto [captured, saved] = make();
                TimeAgainstMemcpy(state, kScreenBytes, [&] {
                    benchmark::DoNotOptimize(SimilarityPercent(captured, saved));
                });
            })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace lingxi
