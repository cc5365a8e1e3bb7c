/*
 * Checks how bitmap pixels map to widget pixels at a given device pixel ratio, and the copy that
 * enlarges them. Factor gives the whole number of device pixels for one bitmap pixel, Shown turns
 * a bitmap box into the widget box that displays it, and Under goes back the other way. Magnify
 * then repeats each pixel by that factor.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/canvas/pixelmagnification.h"
#include "platform/pixels/pixelbuffer.h"

namespace vlnoska {
namespace {

TEST(PixelMagnification, WholeDevicePixelsPerBitmapPixel)
{
    const struct {
        double ratio;
        // Fractions are dropped, so 2.5 gives 2, but never below 1. A ratio a hair under 2 still
        // counts as 2.
        int factor;
    } cases[] = {{1.0, 1}, {0.5, 1}, {1.25, 1}, {1.5, 1}, {2.0, 2}, {1.9999999999, 2}, {2.5, 2}, {3.0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(PixelMagnification::Factor(c.ratio), c.factor) << c.ratio;
}

TEST(PixelMagnification, ShownAndUnderRoundOutwards)
{
    // The worked example: 2.5 device pixels per widget pixel, 2 per bitmap pixel.
    EXPECT_EQ(PixelMagnification::Shown(Rect{10, 0, 20, 5}, 2.5), (Rect{8, 0, 16, 4}));
    // Bitmap pixel 1 covers device pixels 2 to 4, which is 0.8 to 1.6 in widget pixels, rounded
    // outwards to 0 and 2.
    EXPECT_EQ(PixelMagnification::Shown(Rect{1, 1, 2, 2}, 2.5), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(PixelMagnification::Shown(Rect{3, 4, 7, 9}, 1.0), (Rect{3, 4, 7, 9}));
    EXPECT_EQ(PixelMagnification::Shown(Rect{3, 4, 7, 9}, 2.0), (Rect{3, 4, 7, 9}));
    // Every bitmap box is under the widget box that shows it.
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0})
        for (int left = 0; left < 12; ++left)
            for (int right = left + 1; right < 14; ++right) {
                const Rect box{left, 2, right, 7};
                const Rect under = PixelMagnification::Under(PixelMagnification::Shown(box, ratio), ratio);
                // Rounding outwards twice may make the box larger, so this asks only that the
                // original lies within it.
                EXPECT_EQ(under.Intersected(box), box) << ratio << ": " << left << ".." << right;
            }
}

TEST(PixelMagnification, MagnifyRepeatsEachPixelOfTheBox)
{
    // A 3 x 2 picture of distinct pixels; its box [1, 3) x [0, 2) at factor 3.
    PixelBuffer picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.SetPixel(x, y, 0xFF000000u + static_cast<std::uint32_t>(10 * y + x));
    for (int factor : {1, 3}) {
        // The target is just the size of the enlarged 2 x 2 box, whose corner goes to (0, 0). It
        // starts as 0, a value no picture pixel has, so a gap would be noticed.
        PixelBuffer fromBuffer(2 * factor, 2 * factor, 0);
        PixelBuffer fromView(2 * factor, 2 * factor, 0);
        PixelMagnification::Magnify(picture, Rect{1, 0, 3, 2}, factor, fromBuffer.View());
        PixelMagnification::Magnify(picture.View(), Rect{1, 0, 3, 2}, factor, fromView.View());
        for (int y = 0; y < 2 * factor; ++y)
            for (int x = 0; x < 2 * factor; ++x)
                EXPECT_EQ(fromBuffer.Pixel(x, y), picture.Pixel(1 + x / factor, y / factor))
                    << "factor " << factor << " at (" << x << ", " << y << ")";
        EXPECT_EQ(fromView, fromBuffer) << "factor " << factor;
    }
}

} // namespace
} // namespace vlnoska
