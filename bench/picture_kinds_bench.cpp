// The find steps' pictures of other kinds on a full-HD desktop: a picture
// taken at another scale and resized (1.5 and 1.25, present and absent, at
// tolerance 0 and 20, beside OpenCV's matchTemplate of the resized
// picture), ten pictures by a wildcard with the last one present (beside
// that one picture alone), and a picture with a transparent border. The
// counter "memcpys" is the case's time over that of a memcpy of the 32-bit
// screen measured in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "capture/bmp_reader.h"
#include "capture/picture_search.h"
#include "capture/resize_picture.h"
#include "capture/sample_screens.h"
#include "capture/scaled_search.h"
#include "fakes/bmp_file.h"
#include "memcpy_reference.h"
#include "opencv_reference.h"

namespace lingxi {
namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr std::size_t kScreenBytes = std::size_t{kWidth} * kHeight * 4;

const PixelRect& Desktop() {
    static const PixelRect desktop = screens::Desktop(kWidth, kHeight);
    return desktop;
}

// A window's corner at 100 %: its title bar, the white below with text.
const Picture& Taken() {
    static const Picture taken{screens::Cut(Desktop(), 290, 495, 120, 60), {}, 96};
    return taken;
}

constexpr Point kShownAt{1500, 820};

// The desktop with the picture drawn at `ratio` at kShownAt, as a screen at
// that scale would show it most nearly.
PixelRect WithResized(double ratio) {
    PixelRect screen = Desktop();
    const PixelRect drawn = ResizePicture(Taken(), ratio).pixels;
    for (std::int32_t y = 0; y < drawn.height; ++y) {
        for (std::int32_t x = 0; x < drawn.width; ++x) {
            screen.pixels[static_cast<std::size_t>((kShownAt.y + y) * kWidth + kShownAt.x + x)] =
                drawn.pixels[static_cast<std::size_t>(y * drawn.width + x)];
        }
    }
    return screen;
}

// ScaledPicture/<ratio>/<Present|Absent>/<tolerance>: the picture resized
// and searched for, as a find step does once it is not at its own size.
void ScaledPicture(benchmark::State& state, double ratio, bool present, int tolerance) {
    const PixelRect screen = present ? WithResized(ratio) : Desktop();
    const std::optional<PictureMatch> found =
        FindResizedPicture(screen, ResizePicture(Taken(), ratio), tolerance);
    if (found.has_value() != present || (present && found->topLeft != kShownAt)) {
        state.SkipWithError("the search does not find what the case shows");
        return;
    }
    TimeAgainstMemcpy(state, kScreenBytes, [&] {
        benchmark::DoNotOptimize(
            FindResizedPicture(screen, ResizePicture(Taken(), ratio), tolerance));
    });
}

// Ten pictures, none of them on the desktop but the last: squares of their
// own noise, then a piece of the desktop.
std::vector<std::string> TenPictureFiles() {
    std::vector<std::string> files;
    for (unsigned i = 0; i < 9; ++i) {
        const PixelRect noise =
            screens::Noisy(screens::Plain(64, 64, 0x204060 + 0x101010 * i), 30, i);
        files.push_back(fakes::BmpFile(64, 64, noise.pixels));
    }
    const PixelRect last = screens::Cut(Desktop(), 1200, 640, 64, 64);
    files.push_back(fakes::BmpFile(64, 64, last.pixels));
    return files;
}

// Each file read and looked for, in order, until one is found: what a find
// step with a wildcard does on one capture.
bool FindFirstOf(const std::vector<std::string>& files, std::size_t from) {
    for (std::size_t i = from; i < files.size(); ++i) {
        const std::optional<Picture> picture = ReadPicture(files[i]);
        if (picture && FindPicture(Desktop(), picture->pixels, picture->opaque, 0)) {
            return true;
        }
    }
    return false;
}

// A piece of the desktop whose outer 4 pixels are transparent and hold
// another colour; absent, its inside is cast by 40 in each channel.
Picture TransparentBorder(bool present) {
    PixelRect piece = screens::Cut(Desktop(), 1200, 640, 64, 64);
    if (!present) {
        piece = screens::Moved(piece, 40, 40, 40);
    }
    Picture picture{piece, std::vector<std::uint8_t>(piece.pixels.size(), 1), 96};
    for (std::int32_t y = 0; y < 64; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            if (x < 4 || y < 4 || x >= 60 || y >= 60) {
                const auto at = static_cast<std::size_t>(y * 64 + x);
                picture.opaque[at] = 0;
                picture.pixels.pixels[at] = 0xFF00FF;
            }
        }
    }
    return picture;
}

const bool kRegistered = [] {
    for (double ratio : {1.5, 1.25}) {
        for (bool present : {true, false}) {
            for (int tolerance : {0, 20}) {
                const std::string name = std::string(ratio == 1.5 ? "1.5" : "1.25") + "/" +
                                         (present ? "Present" : "Absent") + "/" +
                                         std::to_string(tolerance);
                benchmark::RegisterBenchmark(("ScaledPicture/" + name).c_str(),
                                             [=](benchmark::State& state) {
                                                 ScaledPicture(state, ratio, present, tolerance);
                                             })
                    ->Unit(benchmark::kMillisecond);
#ifdef LINGXI_BENCH_OPENCV
                if (tolerance == 0) {
                    benchmark::RegisterBenchmark(
                        ("OpenCV/ScaledPicture/" + name).c_str(),
                        [=](benchmark::State& state) {
                            const PixelRect screen = present ? WithResized(ratio) : Desktop();
                            MatchTemplate(state, kScreenBytes, screen,
                                          ResizePicture(Taken(), ratio).pixels);
                        })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(2);
                }
#endif
            }
        }
    }
    for (std::size_t from : {std::size_t{0}, std::size_t{9}}) {
        benchmark::RegisterBenchmark(
            from == 0 ? "Wildcard/TenPictures/LastPresent" : "Wildcard/OnePicture/Present",
            [from](benchmark::State& state) {
                const std::vector<std::string> files = TenPictureFiles();
                TimeAgainstMemcpy(state, kScreenBytes,
                                  [&] { benchmark::DoNotOptimize(FindFirstOf(files, from)); });
            })
            ->Unit(benchmark::kMillisecond);
    }
    for (bool present : {true, false}) {
        for (int tolerance : {0, 20}) {
            benchmark::RegisterBenchmark(
                (std::string("TransparentBorder/") + (present ? "Present/" : "Absent/") +
                 std::to_string(tolerance))
                    .c_str(),
                [=](benchmark::State& state) {
                    const Picture picture = TransparentBorder(present);
                    TimeAgainstMemcpy(state, kScreenBytes, [&] {
                        benchmark::DoNotOptimize(
                            FindPicture(Desktop(), picture.pixels, picture.opaque, tolerance));
                    });
                })
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
}  // namespace lingxi
