// The picture search of the find steps on full-HD screens of every kind it
// meets, and of the kinds where every colour is common (a panel's edge,
// fine checks and stripes, flat noise, alternating rows), each case beside OpenCV's matchTemplate
// (TM_SQDIFF, when OpenCV is installed) on the same inputs. The counter "memcpys" is the case's
// time over that of a memcpy of the 32-bit screen measured in the same run (the median of 201, just
// before the case).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "capture/picture_search.h"
#include "capture/sample_screens.h"
#include "memcpy_reference.h"
#include "opencv_reference.h"

namespace lingxi {
namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
// At 1920 × 1080 pixels of 4 bytes this is 8,294,400 bytes. It is the size that TimeAgainstMemcpy
// copies as its reference for every case of this file, whatever the size of the screen or picture
// searched.
constexpr std::size_t kScreenBytes = std::size_t{kWidth} * kHeight * 4;  // 32-bit pixels

// Every full-HD screen the cases search, built together. The member initialisers run before the
// constructor body, so the text page already exists when the word is drawn into it and then cut
// out.
struct Screens {
    PixelRect desktop = screens::Desktop(kWidth, kHeight);
    PixelRect gradient = screens::Gradient(kWidth, kHeight);
    screens::TextPage text = screens::Text(kWidth, kHeight);
    PixelRect nearPlain = screens::NearPlain(kWidth, kHeight);
    PixelRect panel = screens::PanelEdge(kWidth, kHeight);
    PixelRect checks = screens::Checks(kWidth, kHeight);
    PixelRect stripes = screens::Stripes(kWidth, kHeight, 2, false);
    PixelRect flatNoise = screens::FlatNoise(kWidth, kHeight, 5, 1);
    PixelRect rows = screens::AlternatingRows(kWidth, kHeight);
    PixelRect word;  // six glyphs of a line of the page
    Screens() {
        // The word's top-left corner lies 100 glyph widths and 30 line heights past 8 pixels in
        // each direction. The cut below uses the same corner, so the picture is exactly what was
        // drawn there.
        const int left = 8 + 100 * screens::TextPage::kGlyphWidth;
        const int top = 8 + 30 * screens::TextPage::kLineHeight;
        // Indices of the six glyphs drawn, in order from left to right.
        const int letters[] = {4, 17, 2, 9, 22, 13};
        for (int i = 0; i < 6; ++i) {
            text.Draw(letters[i], left + i * screens::TextPage::kGlyphWidth, top);
        }
        // The cut is taken after all six glyphs are drawn. It is 6 glyph widths wide and one glyph
        // height tall, so the word occurs on the page at least at this place.
        word = screens::Cut(text.page, left, top, 6 * screens::TextPage::kGlyphWidth,
                            screens::TextPage::kGlyphHeight);
    }
};

// Being a function-local static, the screens are built on the first call. kRegistered's
// initialiser calls it through Cases(), so this works whatever order the namespace-scope statics
// are initialised in.
const Screens& TheScreens() {
    static const Screens screens;
    return screens;
}

// A plain square of `colour` with a `markSide` square of `mark` whose top-left corner is at the
// centre. For side 100 and markSide 3, pixels 50 to 52 in each direction take the mark.
PixelRect WithAMark(std::uint32_t colour, std::uint32_t mark, int side, int markSide) {
    PixelRect picture = screens::Plain(side, side, colour);
    screens::Fill(picture, side / 2, side / 2, markSide, markSide, mark);
    return picture;
}

// One registered search. `screen` is a getter rather than a reference, so a dotted screen is only
// made when something first asks for it.
struct Case {
    std::string name;
    std::function<const PixelRect&()> screen;
    PixelRect picture;
    int tolerance;
    std::vector<std::uint8_t> opaque = {};  // empty: every pixel counts
};

// The screens of dotted rows, one for each period, made on first use.
const PixelRect& Dotted(int period) {
    // Maps each period to its screen. try_emplace adds a default rect only when the period is new,
    // and the screen is then filled in. Because std::map never moves its nodes, references
    // returned earlier stay valid when later periods are added.
    static std::map<int, PixelRect> made;
    auto [at, added] = made.try_emplace(period);
    if (added) {
        at->second = screens::DottedRows(kWidth, kHeight, period, static_cast<unsigned>(period));
    }
    return at->second;
}

// A plain square of the dotted screens' panel with its four corners of a
// quarter side transparent.
std::vector<std::uint8_t> CornersCut(int side) {
    // Every pixel starts opaque; then the four corner squares are cleared. For side 128 a quarter
    // is 32: x and y both below 32 or both at least 96 gives four 32 × 32 corners, 4096 of the
    // 16384 pixels.
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(side) * side, 1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool nearX = x < side / 4 || x >= side - side / 4;
            const bool nearY = y < side / 4 || y >= side - side / 4;
            if (nearX && nearY) {
                opaque[static_cast<std::size_t>(y) * side + x] = 0;
            }
        }
    }
    return opaque;
}

// Builds every case once. Each picture is either cut from its own screen, so a match surely
// exists, or derived from such a cut. The getters capture nothing and return references into the
// static screens.
std::vector<Case> Cases() {
    const Screens& s = TheScreens();
    auto desktop = []() -> const PixelRect& { return TheScreens().desktop; };
    auto gradient = []() -> const PixelRect& { return TheScreens().gradient; };
    auto text = []() -> const PixelRect& { return TheScreens().text.page; };
    auto nearPlain = []() -> const PixelRect& { return TheScreens().nearPlain; };
    auto panel = []() -> const PixelRect& { return TheScreens().panel; };
    auto checks = []() -> const PixelRect& { return TheScreens().checks; };
    auto stripes = []() -> const PixelRect& { return TheScreens().stripes; };
    auto flatNoise = []() -> const PixelRect& { return TheScreens().flatNoise; };
    auto rows = []() -> const PixelRect& { return TheScreens().rows; };
    // The panel's border row is 40 rows down the picture, grey rows below.
    const PixelRect edge = screens::Cut(s.panel, 900, kHeight / 8 + kHeight / 2 - 40, 64, 64);
    const PixelRect checksPiece = screens::Cut(s.checks, 301, 203, 64, 64);
    // Variants of the checks piece that differ from it only at pixel (63, 63), or along row 63,
    // the last of its 64 rows.
    const PixelRect checksLastPixelOff = screens::WithPixelMoved(checksPiece, 63, 63, 60);
    PixelRect checksLastRowOff = checksPiece;
    for (std::int32_t x = 0; x < 64; ++x) {
        // Each pass changes one more pixel of row 63 and moves the result back into the same
        // variable, 64 times in all.
        checksLastRowOff = screens::WithPixelMoved(std::move(checksLastRowOff), x, 63, -30);
    }
    const PixelRect stripesLastPixelOff =
        screens::WithPixelMoved(screens::Cut(s.stripes, 301, 203, 64, 64), 63, 63, 60);
    const PixelRect ownNoise = screens::FlatNoise(64, 64, 5, 2);
    // A 640 × 640 picture of noise made with its own last argument rather than the screen's.
    const PixelRect largeOwnNoise = screens::FlatNoise(640, 640, 5, 3);
    // A 64 × 400 piece of the alternating rows with only pixel (10, 0) of its top row changed by
    // 1.
    const PixelRect tallTopRowOff =
        screens::WithPixelMoved(screens::Cut(s.rows, 500, 100, 64, 400), 10, 0, 1);
    const PixelRect desktopPiece = screens::Cut(s.desktop, 1200, 640, 100, 100);
    const PixelRect gradientPiece = screens::Cut(s.gradient, 1100, 600, 64, 24);
    // Three variants of the gradient piece: one changed in a single channel by 48, one cast by 6
    // in all three, and one with noise of 6.
    const PixelRect redMoved = screens::Moved(gradientPiece, 48, 0, 0);
    const PixelRect cast = screens::Moved(gradientPiece, 6, 6, 6);
    const PixelRect grainy = screens::Noisy(gradientPiece, 6, 3);
    const PixelRect absentWord = s.text.Word({0, 0, 3, 7, 11, 19});
    // A grey 100 × 100 square whose final pixel alone differs: its low byte is 0xFF instead of
    // 0x80, 127 apart.
    const PixelRect lastDiffers = [] {
        PixelRect picture = screens::Plain(100, 100, 0x808080);
        picture.pixels.back() = 0x8080FF;
        return picture;
    }();
    // Names follow <screen>/<picture>/<tolerance>. A case without an opaque mask keeps the empty
    // default.
    return {
        {"Desktop/Exact/0", desktop, desktopPiece, 0},
        {"Desktop/Grainy8/20", desktop, screens::Noisy(desktopPiece, 8, 3), 20},
        {"Desktop/Absent/40", desktop, screens::Moved(desktopPiece, 60, -60, 60), 40},
        {"Gradient/Exact/0", gradient, gradientPiece, 0},
        {"Gradient/Exact/10", gradient, gradientPiece, 10},
        {"Gradient/Exact/30", gradient, gradientPiece, 30},
        {"Gradient/RedMoved48Absent/10", gradient, redMoved, 10},
        {"Gradient/RedMoved48Absent/30", gradient, redMoved, 30},
        {"Gradient/Cast6/10", gradient, cast, 10},
        {"Gradient/Cast6/30", gradient, cast, 30},
        {"Gradient/Grainy6/30", gradient, grainy, 30},
        {"Text/Word/0", text, s.word, 0},
        {"Text/Word/40", text, s.word, 40},
        {"Text/AbsentWord/0", text, absentWord, 0},
        {"Text/AbsentWord/40", text, absentWord, 40},
        {"NearPlain/LastPixelDiffers/0", nearPlain, lastDiffers, 0},
        {"NearPlain/LastPixelDiffers/40", nearPlain, lastDiffers, 40},
        {"NearPlain/FaintMark/40", nearPlain, WithAMark(0x808080, 0x8C8C8C, 100, 3), 40},
        {"PanelEdge/Present/0", panel, edge, 0},
        {"PanelEdge/Present/40", panel, edge, 40},
        {"Checks/LastPixelOff/0", checks, checksLastPixelOff, 0},
        {"Checks/LastPixelOff/10", checks, checksLastPixelOff, 10},
        {"Checks/LastRowOff/0", checks, checksLastRowOff, 0},
        {"Checks/LastRowOff/10", checks, checksLastRowOff, 10},
        {"Stripes/LastPixelOff/0", stripes, stripesLastPixelOff, 0},
        {"Stripes/LastPixelOff/10", stripes, stripesLastPixelOff, 10},
        {"FlatNoise/OwnNoise64/0", flatNoise, ownNoise, 0},
        {"FlatNoise/OwnNoise64/10", flatNoise, ownNoise, 10},
        {"FlatNoise/OwnNoise64/20", flatNoise, ownNoise, 20},
        {"FlatNoise/OwnNoise64/40", flatNoise, ownNoise, 40},
        {"FlatNoise/OwnNoise640/40", flatNoise, largeOwnNoise, 40},
        {"AlternatingRows/TallTopRowOff1/0", rows, tallTopRowOff, 0},
        {"AlternatingRows/TallTopRowOff1/10", rows, tallTopRowOff, 10},
        {"AlternatingRows/TallTopRowOff1/40", rows, tallTopRowOff, 40},
        // The large pictures of the screens where every colour is common.
        {"Checks/LastPixelOff640/0", checks,
         screens::WithPixelMoved(screens::Cut(s.checks, 301, 203, 640, 640), 639, 639, 60), 0},
        {"Stripes/LastPixelOff640/0", stripes,
         screens::WithPixelMoved(screens::Cut(s.stripes, 301, 203, 640, 640), 639, 639, 60), 0},
        // A plain picture of a panel whose every place shows it down to a
        // row of dots: the worst the fast paths of a tolerance meet.
        {"DottedRows/Plain64/10", []() -> const PixelRect& { return Dotted(64); },
         screens::Plain(64, 64, 0xF0F0F0), 10},
        {"DottedRows/Plain128/10", []() -> const PixelRect& { return Dotted(128); },
         screens::Plain(128, 128, 0xF0F0F0), 10},
        {"DottedRows/Plain50x200/10", []() -> const PixelRect& { return Dotted(200); },
         screens::Plain(50, 200, 0xF0F0F0), 10},
        {"DottedRows/Plain200x50/10", []() -> const PixelRect& { return Dotted(50); },
         screens::Plain(200, 50, 0xF0F0F0), 10},
        {"DottedRows/PlainWithADot128/10", []() -> const PixelRect& { return Dotted(128); },
         screens::WithPixelMoved(screens::Plain(128, 128, 0xF0F0F0), 64, 64, -176), 10},
        {"DottedRows/CornersCut128/0", []() -> const PixelRect& { return Dotted(128); },
         screens::Plain(128, 128, 0xF0F0F0), 0, CornersCut(128)},
        {"DottedRows/Plain640/10", []() -> const PixelRect& { return Dotted(640); },
         screens::Plain(640, 640, 0xF0F0F0), 10},
    };
}

// Times a memcpy against the memcpy reference itself, so its "memcpys" counter shows how close to
// 1 the method reads for the very work it uses as its yardstick.
void BM_MemcpyOfTheScreen(benchmark::State& state) {
    const PixelRect& screen = TheScreens().desktop;
    std::vector<std::uint32_t> copy(screen.pixels.size());
    TimeAgainstMemcpy(state, kScreenBytes, [&] {
        std::memcpy(copy.data(), screen.pixels.data(), screen.pixels.size() * 4);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_MemcpyOfTheScreen)->Unit(benchmark::kMillisecond);

// FindPicture/<screen>/<picture>/<tolerance>, and OpenCV/<the same> beside it.
const bool kRegistered = [] {
    // The vector that Cases() returns lives until the loop ends. Each picture and mask is moved
    // into a shared_ptr so the registered lambdas, which capture by value, keep it alive after the
    // vector is gone.
    for (Case& c : Cases()) {
        auto picture = std::make_shared<PixelRect>(std::move(c.picture));
        auto opaque = std::make_shared<std::vector<std::uint8_t>>(std::move(c.opaque));
        auto screen = c.screen;
        int tolerance = c.tolerance;
        benchmark::RegisterBenchmark(("FindPicture/" + c.name).c_str(), [=](benchmark::State&
                                                                                state) {
            TimeAgainstMemcpy(state, kScreenBytes, [&] {
                // The getter is called on every iteration, so a dotted screen is made inside the
                // timing the first time its case runs.
                benchmark::DoNotOptimize(FindPicture(screen(), *picture, *opaque, tolerance));
            });
        })->Unit(benchmark::kMillisecond);
#ifdef LINGXI_BENCH_OPENCV
        // Two iterations only: the comparison with matchTemplate is run just where OpenCV is built
        // in.
        benchmark::RegisterBenchmark(("OpenCV/" + c.name).c_str(),
                                     [=](benchmark::State& state) {
                                         MatchTemplate(state, kScreenBytes, screen(), *picture);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
#endif
    }
    // The value itself is unused; computing it makes the registration run during static
    // initialisation, before the benchmark library reads its list.
    return true;
}();

}  // namespace
}  // namespace lingxi
