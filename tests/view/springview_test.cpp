#include <gtest/gtest.h>

#include <QImage>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "view/springfigure.h"
#include "view/springview.h"

namespace vlnoska {
namespace {

// The figure in real pixels.
class SpringPixels : public ::testing::Test {
protected:
    QImage image{129, 673, QImage::Format_RGB32};
    ImageCanvas canvas{image};

    void SetUp() override { image.fill(Qt::blue); }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
};

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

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

TEST(SpringViewControl, FirstFrameCreatesThePictureAtTheControlSize)
{
    ImageControl image;
    image.resize(129, 673);
    SpringView view(image);
    EXPECT_FALSE(image.HasPicture());
    view.DrawFrame(15.0);
    ASSERT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Picture()->size(), QSize(129, 673));
    EXPECT_EQ(image.Picture()->pixel(60, 149), Black);
    EXPECT_EQ(image.Picture()->pixel(60, 7), Red);
}

} // namespace
} // namespace vlnoska
