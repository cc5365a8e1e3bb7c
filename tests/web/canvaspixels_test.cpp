#include <gtest/gtest.h>

#include <vector>

#include "platform/pixels/pixelbuffer.h"
#include "web/canvaspixels.h"

// The module's copy of a page's canvas: in the canvas's bytes, brought up to
// date within a box, telling the tiles that changed.
namespace vlnoska {
namespace {

// The pixels that the boxes hold, as a picture of 0 (outside) and 1.
std::vector<bool> Covered(const std::vector<Rect>& boxes, int width, int height)
{
    std::vector<bool> in(static_cast<std::size_t>(width * height));
    for (const Rect& b : boxes)
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) {
                EXPECT_FALSE(in[static_cast<std::size_t>(y * width + x)]) << "boxes overlap at " << x << ", " << y;
                in[static_cast<std::size_t>(y * width + x)] = true;
            }
    return in;
}

TEST(CanvasPixels, TheCanvasBytesOfWhatChangedInTiles)
{
    constexpr int W = 300, H = 100;
    PixelBuffer pixels(W, H, 0); // transparent, as a new canvas
    CanvasPixels canvas;
    EXPECT_TRUE(canvas.Update(pixels, Rect{0, 0, W, H}).empty()) << "a new copy is transparent already";
    EXPECT_EQ(canvas.Width(), W);

    pixels.SetPixel(70, 40, 0xFF102030u);
    EXPECT_EQ(canvas.Update(pixels, Rect{0, 0, W, H}), (std::vector<Rect>{Rect{64, 32, 128, 64}}));
    EXPECT_EQ(canvas.Word(70, 40), 0xFF302010u) << "bytes 10 20 30 FF";
    const std::uint8_t* bytes = canvas.Bytes() + (40 * W + 70) * 4;
    EXPECT_EQ(bytes[0], 0x10);
    EXPECT_EQ(bytes[1], 0x20);
    EXPECT_EQ(bytes[2], 0x30);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_TRUE(canvas.Update(pixels, Rect{0, 0, W, H}).empty()) << "nothing changed since";

    // Changes outside the box given are not seen; the boxes are cut to it.
    pixels.SetPixel(200, 10, 0xFFFFFFFFu);
    pixels.SetPixel(299, 99, 0x80FF0000u);
    EXPECT_TRUE(canvas.Update(pixels, Rect{0, 50, 150, 100}).empty());
    EXPECT_EQ(canvas.Update(pixels, Rect{250, 60, 300, 100}), (std::vector<Rect>{Rect{256, 96, 300, 100}}));
    EXPECT_EQ(canvas.Word(299, 99), 0x800000FFu);
    EXPECT_EQ(canvas.Word(200, 10), 0u) << "outside the box: as it was";

    // A column of changed tiles is one box, a row of them another; the
    // boxes hold every changed pixel, overlap nowhere and stay in tiles.
    for (int y = 0; y < H; ++y)
        pixels.SetPixel(130, y, 0xFF000000u);
    for (int x = 0; x < W; ++x)
        pixels.SetPixel(x, 5, 0xFF00FF00u);
    const std::vector<Rect> boxes = canvas.Update(pixels, Rect{0, 0, W, H});
    const std::vector<bool> in = Covered(boxes, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool changed = x == 130 || y == 5 || (x == 200 && y == 10);
            EXPECT_TRUE(!changed || in[static_cast<std::size_t>(y * W + x)]) << x << ", " << y;
        }
    EXPECT_EQ(boxes.size(), 2u);
    // The copy is now the pixels, in the canvas's bytes.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = pixels.Pixel(x, y);
            ASSERT_EQ(canvas.Word(x, y), (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16))
                << x << ", " << y;
        }

    // Another size: anew, transparent, as the canvas whose size is set.
    const PixelBuffer other(10, 5, 0xFF0000FFu);
    EXPECT_EQ(canvas.Update(other, Rect{0, 0, 10, 5}), (std::vector<Rect>{Rect{0, 0, 10, 5}}));
    EXPECT_EQ(canvas.Width(), 10);
    EXPECT_EQ(canvas.Word(9, 4), 0xFFFF0000u);
}

} // namespace
} // namespace vlnoska
