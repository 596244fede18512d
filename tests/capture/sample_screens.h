// Screens of the kinds the picture search meets, at any size, for the
// differential tests (small) and the benchmarks (full HD): a desktop with
// windows, a smooth gradient, a page of text and a near-plain screen; the
// screens where every colour is common (a panel's edge, checks, stripes,
// flat noise, alternating rows); and the ways a picture cut from them can
// change.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "base/geometry.h"

namespace lingxi::screens {

inline void Fill(PixelRect& screen, int left, int top, int width, int height,
                 std::uint32_t colour) {
    for (int y = std::max(top, 0); y < top + height && y < screen.height; ++y) {
        for (int x = std::max(left, 0); x < left + width && x < screen.width; ++x) {
            screen.pixels[static_cast<std::size_t>(y) * screen.width + x] = colour;
        }
    }
}

inline PixelRect Plain(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

// A plain background, windows with title bars in a gradient, lines of dark
// "text" on white, and icons of many colours. Sizes scale with the screen.
inline PixelRect Desktop(std::int32_t width, std::int32_t height) {
    std::mt19937 random(42);
    PixelRect screen = Plain(width, height, 0x3A6EA5);
    const int icon = std::max(4, height / 22);
    for (int i = 0; i < 12; ++i) {
        Fill(screen, icon / 2, icon / 2 + i * icon * 5 / 3, icon, icon, random() & 0xFFFFFF);
    }
    const int windows[][4] = {{150, 60, 900, 600}, {700, 300, 1100, 700}, {300, 500, 600, 450}};
    for (const auto& w : windows) {
        int left = w[0] * width / 1920;
        int top = w[1] * height / 1080;
        int across = w[2] * width / 1920;
        int down = w[3] * height / 1080;
        Fill(screen, left, top, across, down, 0xFFFFFF);
        for (int x = 0; x < across; ++x) {
            Fill(screen, left + x, top, 1, 30 * height / 1080 + 1,
                 0x1F3F7F + static_cast<std::uint32_t>(x % 128));
        }
        for (int line = top + 50 * height / 1080 + 2; line + 12 < top + down; line += 18) {
            for (int x = left + 10; x < left + across - 10; ++x) {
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

// A wallpaper's smooth diagonal gradient: each channel runs evenly from the
// top-left colour to the bottom-right one, red only a little.
inline PixelRect Gradient(std::int32_t width, std::int32_t height) {
    PixelRect screen = Plain(width, height, 0);
    const int from[3] = {90, 40, 120};
    const int to[3] = {110, 200, 230};
    const int span = width + height - 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = 0;
            for (int channel = 0; channel < 3; ++channel) {
                int value = from[channel] + (to[channel] - from[channel]) * (x + y) / span;
                colour |= static_cast<std::uint32_t>(value) << (16 - 8 * channel);
            }
            screen.pixels[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    return screen;
}

// A page of text: black glyphs with grey edges on white, in lines of words.
// Glyph 0 never follows itself on the page, so a word with two of them in a
// row is nowhere on it.
struct TextPage {
    static constexpr int kGlyphWidth = 9;  // a cell, with a column of space
    static constexpr int kGlyphHeight = 14;
    static constexpr int kLineHeight = 18;
    PixelRect page;
    std::vector<std::vector<std::uint32_t>> glyphs;  // kGlyphWidth x kGlyphHeight each

    void Draw(int glyph, int left, int top) {
        for (int y = 0; y < kGlyphHeight; ++y) {
            for (int x = 0; x < kGlyphWidth; ++x) {
                Fill(page, left + x, top + y, 1, 1,
                     glyphs[static_cast<std::size_t>(glyph)][y * kGlyphWidth + x]);
            }
        }
    }
    // The glyphs drawn side by side, as a picture.
    PixelRect Word(const std::vector<int>& letters) const {
        PixelRect word = Plain(kGlyphWidth * static_cast<int>(letters.size()), kGlyphHeight, 0);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            for (int y = 0; y < kGlyphHeight; ++y) {
                for (int x = 0; x < kGlyphWidth; ++x) {
                    word.pixels[static_cast<std::size_t>(y) * word.width + i * kGlyphWidth + x] =
                        glyphs[static_cast<std::size_t>(letters[i])][y * kGlyphWidth + x];
                }
            }
        }
        return word;
    }
};

inline TextPage Text(std::int32_t width, std::int32_t height) {
    std::mt19937 random(5);
    TextPage text{Plain(width, height, 0xFFFFFF), {}};
    for (int g = 0; g < 26; ++g) {
        std::vector<std::uint32_t> glyph(TextPage::kGlyphWidth * TextPage::kGlyphHeight, 0xFFFFFF);
        for (int y = 3; y < 13; ++y) {
            for (int x = 1; x < 7; ++x) {
                int roll = static_cast<int>(random() % 10);
                glyph[y * TextPage::kGlyphWidth + x] =
                    roll < 3 ? 0x202020 : (roll < 5 ? 0xA0A0A0 : 0xFFFFFF);
            }
        }
        text.glyphs.push_back(glyph);
    }
    for (int top = 8; top + TextPage::kGlyphHeight < height; top += TextPage::kLineHeight) {
        int left = 8;
        int previous = -1;
        while (left + 8 * TextPage::kGlyphWidth < width) {
            int letters = 2 + static_cast<int>(random() % 7);
            for (int i = 0; i < letters; ++i, left += TextPage::kGlyphWidth) {
                int glyph = static_cast<int>(random() % 26);
                if (glyph == 0 && previous == 0) {
                    glyph = 1;
                }
                text.Draw(glyph, left, top);
                previous = glyph;
            }
            left += TextPage::kGlyphWidth;
            previous = -1;
        }
    }
    return text;
}

// A plain background with a few small marks, as an empty desktop or a
// blank form shows.
inline PixelRect NearPlain(std::int32_t width, std::int32_t height) {
    PixelRect screen = Plain(width, height, 0x808080);
    std::mt19937 random(11);
    for (int i = 0; i < 8; ++i) {
        Fill(screen, static_cast<int>(random() % static_cast<unsigned>(width)),
             static_cast<int>(random() % static_cast<unsigned>(height)), 6, 6, random() & 0xFFFFFF);
    }
    return screen;
}

inline PixelRect Cut(const PixelRect& screen, std::int32_t left, std::int32_t top,
                     std::int32_t width, std::int32_t height) {
    PixelRect cut{width, height, {}};
    for (std::int32_t y = 0; y < height; ++y) {
        auto row =
            screen.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * screen.width + left;
        cut.pixels.insert(cut.pixels.end(), row, row + width);
    }
    return cut;
}

// Every pixel's channels moved by the given amounts, kept within 0 to 255.
inline PixelRect Moved(PixelRect picture, int red, int green, int blue) {
    const int by[3] = {blue, green, red};
    for (std::uint32_t& pixel : picture.pixels) {
        std::uint32_t moved = 0;
        for (int channel = 0; channel < 3; ++channel) {
            int value = static_cast<int>((pixel >> (8 * channel)) & 0xFF) + by[channel];
            moved |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << (8 * channel);
        }
        pixel = moved;
    }
    return picture;
}

// Every channel moved by a random amount from -spread to spread.
inline PixelRect Noisy(PixelRect picture, int spread, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-spread, spread);
    for (std::uint32_t& pixel : picture.pixels) {
        PixelRect one{1, 1, {pixel}};
        pixel = Moved(one, noise(random), noise(random), noise(random)).pixels[0];
    }
    return picture;
}

// The screens that make searches slow where every colour is common: the
// bottom border of a white panel over a grey screen, and a picture of it
// that ends in a grey row.
inline PixelRect PanelEdge(std::int32_t width, std::int32_t height) {
    PixelRect screen = Plain(width, height, 0x808080);
    Fill(screen, width / 8, height / 8, width * 3 / 4, height / 2, 0xFFFFFF);
    Fill(screen, width / 8, height / 8 + height / 2, width * 3 / 4, 1, 0x404040);
    return screen;
}

// Fine checks of two colours, a pixel each.
inline PixelRect Checks(std::int32_t width, std::int32_t height) {
    PixelRect screen = Plain(width, height, 0x202020);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = (y & 1); x < width; x += 2) {
            screen.pixels[static_cast<std::size_t>(y) * width + x] = 0xE0E0E0;
        }
    }
    return screen;
}

// Stripes of two colours `period` pixels wide, across (`across`) or down.
inline PixelRect Stripes(std::int32_t width, std::int32_t height, int period, bool across) {
    PixelRect screen = Plain(width, height, 0x303030);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if ((across ? y : x) / period % 2 == 1) {
                screen.pixels[static_cast<std::size_t>(y) * width + x] = 0xD0D0D0;
            }
        }
    }
    return screen;
}

// A flat colour with noise of -spread to spread on every channel.
inline PixelRect FlatNoise(std::int32_t width, std::int32_t height, int spread, unsigned seed) {
    return Noisy(Plain(width, height, 0x7080A0), spread, seed);
}

// Plain rows of two colours, alternating.
inline PixelRect AlternatingRows(std::int32_t width, std::int32_t height) {
    return Stripes(width, height, 1, true);
}

// A light panel with a row of dark dots every `period` rows, spaced
// irregularly 3 to 40 pixels apart: a plain picture of the panel `period`
// rows high is nowhere, and every place shows it down to its dotted row.
inline PixelRect DottedRows(std::int32_t width, std::int32_t height, int period, unsigned seed) {
    PixelRect screen = Plain(width, height, 0xF0F0F0);
    std::mt19937 random(seed);
    for (std::int32_t y = period - 1; y < height; y += period) {
        for (std::int32_t x = static_cast<std::int32_t>(random() % 40); x < width;
             x += 3 + static_cast<std::int32_t>(random() % 38)) {
            screen.pixels[static_cast<std::size_t>(y) * width + x] = 0x404040;
        }
    }
    return screen;
}

// The picture with the channels of one pixel moved by `by`.
inline PixelRect WithPixelMoved(PixelRect picture, std::int32_t x, std::int32_t y, int by) {
    std::uint32_t& pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    pixel = Moved(PixelRect{1, 1, {pixel}}, by, by, by).pixels[0];
    return picture;
}

}  // namespace lingxi::screens
