#include <gtest/gtest.h>

#include "platform/canvas/pixelmagnification.h"

namespace vlnoska {
namespace {

TEST(PixelMagnification, WholeDevicePixelsPerBitmapPixel)
{
    const struct {
        double ratio;
        int factor;
    } cases[] = {{1.0, 1}, {0.5, 1}, {1.25, 1}, {1.5, 1}, {2.0, 2}, {1.9999999999, 2}, {2.5, 2}, {3.0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(PixelMagnification::Factor(c.ratio), c.factor) << c.ratio;
}

TEST(PixelMagnification, ShownAndUnderRoundOutwards)
{
    // The worked example: 2.5 device pixels per widget pixel, 2 per bitmap pixel.
    EXPECT_EQ(PixelMagnification::Shown(Rect{10, 0, 20, 5}, 2.5), (Rect{8, 0, 16, 4}));
    EXPECT_EQ(PixelMagnification::Shown(Rect{1, 1, 2, 2}, 2.5), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(PixelMagnification::Shown(Rect{3, 4, 7, 9}, 1.0), (Rect{3, 4, 7, 9}));
    EXPECT_EQ(PixelMagnification::Shown(Rect{3, 4, 7, 9}, 2.0), (Rect{3, 4, 7, 9}));
    // Every bitmap box is under the widget box that shows it.
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0})
        for (int left = 0; left < 12; ++left)
            for (int right = left + 1; right < 14; ++right) {
                const Rect box{left, 2, right, 7};
                const Rect under = PixelMagnification::Under(PixelMagnification::Shown(box, ratio), ratio);
                EXPECT_EQ(under.Intersected(box), box) << ratio << ": " << left << ".." << right;
            }
}

} // namespace
} // namespace vlnoska
