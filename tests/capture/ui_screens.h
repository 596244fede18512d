// Screens of a program's controls at a DPI, for the search at another
// scale: a panel of buttons with words on them and icons of a few shapes
// and colours, every one of them different, most of them alike in size,
// border and colours. A screen at another scale is either the one at 96 DPI
// resampled, or drawn anew at that scale, every length rounded there as a
// program draws it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/geometry.h"
#include "capture/sample_screens.h"

namespace lingxi::ui {

// Letters of 5 x 7 cells, a row of bits each, the first cell the highest
// bit: enough of them that the words differ.
inline constexpr std::array<std::array<std::uint8_t, 7>, 12> kLetters{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
}};

// A control at 96 DPI: a button of 75 x 23 with a word, or an icon of
// 24 x 24: a square or a disc of one colour with a mark of another.
struct Control {
    bool button = true;
    std::vector<int> word;  // letters, for a button
    int shape = 0;          // for an icon: 0 square, 1 disc
    std::uint32_t body = 0;
    std::uint32_t mark = 0;
    int markKind = 0;  // 0 a bar across, 1 a bar down, 2 a dot, 3 a diagonal
    Point at;          // top-left, at 96 DPI
};

inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 23;
inline constexpr int kIconSide = 24;
inline constexpr int kColumnPitch = 95;
inline constexpr int kRowPitch = 40;

inline PictureSize SizeAt96(const Control& control) {
    return control.button ? PictureSize{kButtonWidth, kButtonHeight}
                          : PictureSize{kIconSide, kIconSide};
}

// A length at 96 DPI drawn at `scale`, as a program rounds it.
inline int At(double scale, double length) {
    return static_cast<int>(std::lround(length * scale));
}

// Fills the rectangle from (left, top) to (right, bottom) in 96-DPI units,
// rounded at `scale`, placed at `origin` in the screen's pixels.
inline void FillScaled(PixelRect& screen, Point origin, double scale, double left, double top,
                       double right, double bottom, std::uint32_t colour) {
    const int x0 = origin.x + At(scale, left);
    const int y0 = origin.y + At(scale, top);
    screens::Fill(screen, x0, y0, origin.x + At(scale, right) - x0,
                  origin.y + At(scale, bottom) - y0, colour);
}

inline void DrawButton(PixelRect& screen, const Control& control, double scale, Point origin) {
    FillScaled(screen, origin, scale, 0, 0, kButtonWidth, kButtonHeight, 0xADADAD);
    FillScaled(screen, origin, scale, 1, 1, kButtonWidth - 1, kButtonHeight - 1, 0xE1E1E1);
    const int letters = static_cast<int>(control.word.size());
    const double left = (kButtonWidth - (6.0 * letters - 1)) / 2;
    for (int i = 0; i < letters; ++i) {
        const auto& rows =
            kLetters[static_cast<std::size_t>(control.word[static_cast<std::size_t>(i)])];
        for (int row = 0; row < 7; ++row) {
            for (int cell = 0; cell < 5; ++cell) {
                if ((rows[static_cast<std::size_t>(row)] >> (4 - cell) & 1) != 0) {
                    const double x = left + 6 * i + cell;
                    FillScaled(screen, origin, scale, x, 8 + row, x + 1, 9 + row, 0x1A1A1A);
                }
            }
        }
    }
}

inline void DrawIcon(PixelRect& screen, const Control& control, double scale, Point origin) {
    const int side = At(scale, kIconSide);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double u = (x + 0.5) / scale;
            const double v = (y + 0.5) / scale;
            bool inBody = control.shape == 0 ? (u >= 2 && u < 22 && v >= 2 && v < 22)
                                             : std::hypot(u - 12, v - 12) < 10;
            bool inMark = false;
            switch (control.markKind) {
                case 0:
                    inMark = v >= 10 && v < 14 && u >= 5 && u < 19;
                    break;
                case 1:
                    inMark = u >= 10 && u < 14 && v >= 5 && v < 19;
                    break;
                case 2:
                    inMark = std::hypot(u - 12, v - 12) < 4;
                    break;
                default:
                    inMark = std::abs(u - v) < 2 && u >= 5 && u < 19;
                    break;
            }
            if (inBody) {
                screens::Fill(screen, origin.x + x, origin.y + y, 1, 1,
                              inMark ? control.mark : control.body);
            }
        }
    }
}

inline void DrawControl(PixelRect& screen, const Control& control, double scale, Point origin) {
    if (control.button) {
        DrawButton(screen, control, scale, origin);
    } else {
        DrawIcon(screen, control, scale, origin);
    }
}

// A panel of `count` different controls in rows, buttons and icons mixed,
// every one placed so that it lies on a screen of `width` x `height` at
// `scale`.
inline std::vector<Control> Panel(int count, std::int32_t width, std::int32_t height, double scale,
                                  unsigned seed) {
    std::mt19937 engine(seed);
    const auto random = [&engine] { return static_cast<std::uint32_t>(engine()); };
    const std::array<std::uint32_t, 6> colours{0xD83B01, 0x107C10, 0x0078D4,
                                               0x5C2D91, 0xFFB900, 0x2D2D2D};
    std::vector<Control> controls;
    std::vector<std::vector<int>> words;
    std::vector<std::array<std::uint32_t, 4>> icons;
    const int columns = std::max(1, static_cast<int>((width / scale - 20) / kColumnPitch));
    const int rows = std::max(1, static_cast<int>((height / scale - 20) / kRowPitch));
    for (int i = 0; i < count && i < columns * rows; ++i) {
        Control control;
        control.at = {10 + (i % columns) * kColumnPitch, 10 + (i / columns) * kRowPitch};
        control.button = i % 3 != 2;
        if (control.button) {
            do {
                control.word.assign(3 + random() % 5, 0);
                for (int& letter : control.word) {
                    letter = static_cast<int>(random() % kLetters.size());
                }
            } while (std::find(words.begin(), words.end(), control.word) != words.end());
            words.push_back(control.word);
        } else {
            std::array<std::uint32_t, 4> kind{};
            do {
                kind = {random() % 2, random() % 6, random() % 6, random() % 4};
            } while (kind[1] == kind[2] ||
                     std::find(icons.begin(), icons.end(), kind) != icons.end());
            icons.push_back(kind);
            control.shape = static_cast<int>(kind[0]);
            control.body = colours[kind[1]];
            control.mark = colours[kind[2]];
            control.markKind = static_cast<int>(kind[3]);
        }
        controls.push_back(control);
    }
    return controls;
}

inline constexpr std::uint32_t kPanelColour = 0xF0F0F0;

// The panel drawn anew at `scale` on a screen of `width` x `height`.
inline PixelRect DrawnAt(const std::vector<Control>& controls, double scale, std::int32_t width,
                         std::int32_t height) {
    PixelRect screen = screens::Plain(width, height, kPanelColour);
    for (const Control& control : controls) {
        DrawControl(screen, control, scale, {At(scale, control.at.x), At(scale, control.at.y)});
    }
    return screen;
}

// `screen` at 96 DPI resampled to `scale` by bilinear interpolation, as a
// system that scales a program's window does, onto `width` x `height`.
inline PixelRect Resampled(const PixelRect& screen, double scale, std::int32_t width,
                           std::int32_t height) {
    PixelRect scaled = screens::Plain(width, height, kPanelColour);
    for (int y = 0; y < height; ++y) {
        const double v = std::clamp((y + 0.5) / scale - 0.5, 0.0, screen.height - 1.0);
        const int y0 = static_cast<int>(v);
        const int y1 = std::min(y0 + 1, screen.height - 1);
        const double fy = v - y0;
        for (int x = 0; x < width; ++x) {
            const double u = std::clamp((x + 0.5) / scale - 0.5, 0.0, screen.width - 1.0);
            const int x0 = static_cast<int>(u);
            const int x1 = std::min(x0 + 1, screen.width - 1);
            const double fx = u - x0;
            const auto pixel = [&](int px, int py) {
                return screen.pixels[static_cast<std::size_t>(py) * screen.width + px];
            };
            std::uint32_t colour = 0;
            for (int shift : {0, 8, 16}) {
                const auto channel = [&](int px, int py) {
                    return static_cast<double>((pixel(px, py) >> shift) & 0xFF);
                };
                const double value =
                    (1 - fy) * ((1 - fx) * channel(x0, y0) + fx * channel(x1, y0)) +
                    fy * ((1 - fx) * channel(x0, y1) + fx * channel(x1, y1));
                colour |= static_cast<std::uint32_t>(std::lround(value)) << shift;
            }
            scaled.pixels[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    return scaled;
}

}  // namespace lingxi::ui
