#include "capture/image_bytes.h"

#include <gtest/gtest.h>
#include "fakes/case_printer.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

std::uint32_t At32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// A W x H 24-bit screen whose every byte says where it is: blue is 100 +
// the column, green the row (from the top), red 7; padding bytes are 0xEE.
BitmapRows Screen(int width, int height) {
    BitmapRows bitmap{width, height, {}};
    auto stride = static_cast<std::size_t>(RowStride(width, 24));
    bitmap.rows.assign(stride * height, '\xEE');
    for (int row = 0; row < height; ++row) {
        int fromTop = height - 1 - row;
        for (int column = 0; column < width; ++column) {
            std::size_t at = row * stride + column * 3;
            bitmap.rows[at] = static_cast<char>(100 + column);
            bitmap.rows[at + 1] = static_cast<char>(fromTop);
            bitmap.rows[at + 2] = 7;
        }
    }
    return bitmap;
}

TEST(FullScreenImageTest, HasTheImageSizeFieldAndAZeroTail) {
    BitmapRows screen = Screen(10, 8);
    ImageBytes image = FullScreenImage(screen);
    std::uint32_t d = 3 * 10 * 8 + 31 * 8 / 8;  // 271
    ASSERT_EQ(image.size(), 54 + d);
    EXPECT_EQ(image.substr(0, 2), "BM");
    EXPECT_EQ(At32(image, 2), 54 + d);
    EXPECT_EQ(At32(image, 10), 54u);
    EXPECT_EQ(At32(image, 14), 40u);
    EXPECT_EQ(At32(image, 18), 10u);
    EXPECT_EQ(At32(image, 22), 8u);
    EXPECT_EQ(At32(image, 26), 1u | (24u << 16));
    EXPECT_EQ(At32(image, 30), 0u);
    EXPECT_EQ(At32(image, 34), d);
    EXPECT_EQ(image.substr(54, screen.rows.size()), screen.rows);
    EXPECT_EQ(image.substr(54 + screen.rows.size()), std::string(d - screen.rows.size(), '\0'));
    EXPECT_GE(d - screen.rows.size(), 7u * 8 / 8);
}

struct CropCase {
    int x, y, width, height;
    int croppedWidth, croppedHeight;  // -1: the empty byte string
};

class CropTest : public testing::TestWithParam<CropCase> {};

TEST_P(CropTest, CutsAtTheEdges) {
    const int W = 40;
    const int H = 30;
    ImageBytes image = FullScreenImage(Screen(W, H));
    const CropCase& c = GetParam();
    ImageBytes crop = CropImage(image, c.x, c.y, c.width, c.height);
    if (c.croppedWidth < 0) {
        EXPECT_EQ(crop, "");
        return;
    }
    auto stride = static_cast<std::size_t>(RowStride(c.croppedWidth, 24));
    ASSERT_EQ(crop.size(), 54 + stride * c.croppedHeight);
    EXPECT_EQ(At32(crop, 2), crop.size());
    EXPECT_EQ(At32(crop, 18), static_cast<std::uint32_t>(c.croppedWidth));
    EXPECT_EQ(At32(crop, 22), static_cast<std::uint32_t>(c.croppedHeight));
    EXPECT_EQ(At32(crop, 34), 0u);
    // Every pixel is the screen's pixel at the same place.
    int left = std::max(c.x, 0);
    int top = std::max(c.y, 0);
    for (int k = 0; k < c.croppedHeight; ++k) {
        int fromTop = top + c.croppedHeight - 1 - k;
        for (int column = 0; column < c.croppedWidth; ++column) {
            std::size_t at = 54 + k * stride + column * 3;
            ASSERT_EQ(static_cast<unsigned char>(crop[at]), 100 + left + column);
            ASSERT_EQ(static_cast<unsigned char>(crop[at + 1]), fromTop);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CropTest,
                         testing::Values(CropCase{0, 0, 40, 30, 40, 30}, CropCase{5, 6, 2, 2, 2, 2},
                                         CropCase{30, 20, 100, 100, 10, 10},
                                         CropCase{-3, -4, 5, 5, 5, 5}, CropCase{0, 30, 5, 5, 5, 0},
                                         CropCase{40, 0, 5, 5, 0, 5}, CropCase{41, 0, 5, 5, -1, -1},
                                         CropCase{0, 31, 5, 5, -1, -1},
                                         CropCase{5, 5, 0, 10, -1, -1},
                                         CropCase{5, 5, 10, -1, -1, -1}));

TEST(CropImageTest, TwoByTwoIsSeventyBytes) {
    EXPECT_EQ(CropImage(FullScreenImage(Screen(40, 30)), 3, 3, 2, 2).size(), 70u);
}

TEST(CropImageTest, OnePixelWideRowsTakeTheNextPixelsBlueByte) {
    ImageBytes crop = CropImage(FullScreenImage(Screen(40, 30)), 7, 2, 1, 3);
    ASSERT_EQ(crop.size(), 54u + 4 * 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(crop[54 + k * 4], 107);
        EXPECT_EQ(crop[54 + k * 4 + 3], 108);  // blue byte of the pixel to the right
    }
}

TEST(CropImageTest, RightEdgePaddingComesFromBesideTheRectangle) {
    // 10 pixels: 30 bytes of pixels and 2 bytes of padding per source row.
    ImageBytes padded = CropImage(FullScreenImage(Screen(10, 4)), 9, 0, 1, 4);
    ASSERT_EQ(padded.size(), 54u + 4 * 4);
    EXPECT_EQ(padded[54 + 3], '\xEE');  // the source row's own padding
    // 8 pixels fill 24 bytes: no padding, so the copy reaches into the row
    // above, or, from the top row, into the zero tail.
    ImageBytes unpadded = CropImage(FullScreenImage(Screen(8, 4)), 7, 0, 1, 4);
    ASSERT_EQ(unpadded.size(), 54u + 4 * 4);
    EXPECT_EQ(unpadded[54 + 3], 100);  // blue of column 0, one row up
    EXPECT_EQ(unpadded[54 + 15], '\0');
}

TEST(CropImageTest, EightBitSourcesKeepTheirPalette) {
    ImageBytes image(1078 + 8 * 2, '\0');
    image[0] = 'B';
    image[1] = 'M';
    image[18] = 8;  // width
    image[22] = 2;  // height
    image[28] = 8;  // bits
    for (int i = 0; i < 1024; ++i) {
        image[54 + i] = static_cast<char>(i % 251);
    }
    image[1078 + 8 + 1] = 'p';  // top row, second pixel
    ImageBytes crop = CropImage(image, 1, 0, 2, 1);
    ASSERT_EQ(crop.size(), 1078u + 4);
    EXPECT_EQ(At32(crop, 10), 1078u);
    EXPECT_EQ(crop.substr(54, 1024), image.substr(54, 1024));
    EXPECT_EQ(crop[1078], 'p');
}

TEST(CropImageTest, NeverReadsPastAShortOrLyingImage) {
    ImageBytes liar = FullScreenImage(Screen(4, 4)).substr(0, 60);  // rows cut off
    ImageBytes crop = CropImage(liar, 0, 0, 4, 4);
    EXPECT_EQ(crop.size(), 54u + 12 * 4);
    EXPECT_EQ(CropImage("", 0, 0, 1, 1), "");
    ImageBytes huge = liar;
    huge[21] = 0x7F;  // width near 2^31
    huge[25] = 0x7F;  // height near 2^31
    EXPECT_EQ(CropImage(huge, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF), "");
    // A small crop of that claimed picture: its rows lie far beyond the
    // bytes, so they read as zeros, and finding them must not overflow.
    ImageBytes corner = CropImage(huge, 0, 0, 1, 1);
    EXPECT_EQ(corner.size(), 54u + 4);
    EXPECT_EQ(corner.substr(54), std::string(4, '\0'));
    ImageBytes compressed = liar;
    compressed[30] = 1;
    EXPECT_EQ(CropImage(compressed, 0, 0, 1, 1), "");
    ImageBytes fourBits = liar;
    fourBits[28] = 4;
    EXPECT_EQ(CropImage(fourBits, 0, 0, 1, 1), "");
}

}  // namespace
}  // namespace lingxi
