#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/canvas/imagecanvas.h"
#include "platform/pixels/pixelbuffer.h"
#include "view/springfigure.h"

// The spring figure drawn in real pixels by the image canvas (no Qt).
namespace vlnoska {
namespace {

class SpringPixels : public ::testing::Test {
protected:
    PixelBuffer image{129, 673};
    ImageCanvas canvas{image.View()};

    void SetUp() override { image.Fill(0xFF0000FFu); }
    std::uint32_t At(int x, int y) const { return image.Pixel(x, y); }
};

constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;

TEST_F(SpringPixels, FigureForFifteenMetres)
{
    DrawFrame(canvas, 15.0);
    EXPECT_EQ(At(60, 7), Red); // plate bar
    EXPECT_EQ(At(40, 5), Red);
    EXPECT_EQ(At(60, 1), White);  // above the plate
    EXPECT_EQ(At(50, 17), Black); // zig-zag vertices
    EXPECT_EQ(At(70, 19), Black);
    EXPECT_EQ(At(60, 149), Black); // bob's centre
    EXPECT_EQ(At(55, 149), Black);
    EXPECT_EQ(At(60, 156), White); // below and beside the bob
    EXPECT_EQ(At(67, 149), White);
    EXPECT_EQ(At(53, 149), White);
    EXPECT_EQ(At(54, 143), White); // corner of the bob's box
    EXPECT_EQ(At(0, 672), White);
    EXPECT_EQ(At(128, 0), White);
}

TEST_F(SpringPixels, EachFrameWipesThePrevious)
{
    DrawFrame(canvas, -15.0);
    ASSERT_EQ(At(60, 450), Black);
    DrawFrame(canvas, 15.0);
    for (int y = 160; y < 673; ++y)
        for (int x = 0; x < 129; ++x)
            ASSERT_EQ(At(x, y), White) << x << ", " << y;
}

TEST_F(SpringPixels, BobBelowTheBitmapIsClipped)
{
    ASSERT_NO_THROW(DrawFrame(canvas, -38.0));
    EXPECT_EQ(At(50, 646), Black);
    EXPECT_EQ(At(60, 672), Black); // the lead-out runs to the bottom edge
    EXPECT_EQ(At(55, 672), White);
    ASSERT_NO_THROW(DrawFrame(canvas, -1e300));
    ASSERT_NO_THROW(DrawFrame(canvas, 1e300));
}

TEST_F(SpringPixels, EveryPixelOfAFrameLiesInTheFrameColumns)
{
    // Full frames on a blue picture: the wipe whitens the whole picture, so
    // anything not white was drawn by the figure.
    for (double x : {15.0, 0.0, -15.0, -38.0, 29.0, 28.95, 35.0, -1e300, 1e300}) {
        DrawFrame(canvas, x);
        int left = 129, right = 0;
        for (int y = 0; y < 673; ++y)
            for (int col = 0; col < 129; ++col)
                if (At(col, y) != White) {
                    left = std::min(left, col);
                    right = std::max(right, col + 1);
                }
        EXPECT_GE(left, FrameLeft) << "x = " << x;
        EXPECT_LE(right, FrameRight) << "x = " << x;
    }
    DrawFrame(canvas, 15.0);
    EXPECT_EQ(At(FrameLeft, 5), Red); // the plate's outline is the widest part
    EXPECT_EQ(At(FrameRight - 1, 5), Red);
}

} // namespace
} // namespace vlnoska
