#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <limits>
#include <random>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/core/errors.h"
#include "tests/view/shownspring.h"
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

// A view drawing with its band beside a full wipe and full redraw of every
// frame on a picture of its own.
class BandAndFullFrames {
public:
    BandAndFullFrames()
    {
        image_.resize(129, 673);
        reference_.fill(Qt::white);
    }

    // Draws x both ways; a failure names the first pixel that differs.
    ::testing::AssertionResult Frame(double x)
    {
        bool viewRaised = false;
        bool referenceRaised = false;
        try {
            view_.DrawFrame(x);
        } catch (const EInvalidOp&) {
            viewRaised = true;
        }
        try {
            DrawFrame(referenceCanvas_, x);
        } catch (const EInvalidOp&) {
            referenceRaised = true;
        }
        if (viewRaised != referenceRaised)
            return ::testing::AssertionFailure() << "only one of them raised for x = " << x;
        const QImage& shown = *image_.Picture();
        for (int y = 0; y < 673; ++y)
            for (int col = 0; col < 129; ++col)
                if (shown.pixel(col, y) != reference_.pixel(col, y))
                    return ::testing::AssertionFailure() << "x = " << x << ": pixel (" << col << ", " << y << ")";
        if (image_.GetCanvas().ClipRect() != (Rect{0, 0, 129, 673}))
            return ::testing::AssertionFailure() << "x = " << x << ": the clip rectangle was left limited";
        return ::testing::AssertionSuccess();
    }

private:
    ImageControl image_;
    SpringView view_{image_};
    QImage reference_{129, 673, QImage::Format_RGB32};
    ImageCanvas referenceCanvas_{reference_};
};

TEST(SpringBand, EveryFrameEqualsAFullWipeAndRedraw)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> sequences = {
        // The default run's first frames, then a swing to the far side and back.
        {14.9625, 14.88759375, 14.7, 0.0, -15.0, -14.9, 0.1, 15.0},
        // Big jumps: the old bob far below the new one and far above it.
        {-15.0, 15.0, -15.0, 29.0, -37.0, 0.0},
        // The bob below the last row, then beyond the drawing limits.
        {-38.0, -40.0, 5.0, -1e300, 1e300, -38.0, 28.0},
        // L = 0 and the far end above the anchor (the spring still hangs down).
        {29.0, 28.95, 30.0, 35.0, 29.95, -15.0, 35.0, 29.0},
        // NaN wipes and raises; the next frame is whole again.
        {-20.0, nan, 10.0, nan, nan, -38.0},
        // A first frame far down, and one above the anchor.
        {-38.0},
        {35.0, -37.5},
    };
    for (const auto& sequence : sequences) {
        BandAndFullFrames frames;
        for (double x : sequence)
            ASSERT_TRUE(frames.Frame(x));
    }
}

TEST(SpringBand, RandomRunsOfSmallStepsAndJumps)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> anywhere(-45.0, 40.0); // m
    std::uniform_real_distribution<double> step(-1.0, 1.0);       // m
    BandAndFullFrames frames;
    double x = 15.0;
    for (int frame = 0; frame < 400; ++frame) {
        x = frame % 25 == 0 ? anywhere(random) : x + step(random);
        ASSERT_TRUE(frames.Frame(x)) << "frame " << frame;
    }
}

TEST(SpringBand, OnlyTheBandIsRepaintedAndTheScreenShowsThePicture)
{
    test::ShownSpring shown;
    ASSERT_TRUE(shown.exposed);

    struct Step {
        double x;       // m
        int bandBottom; // rows [0, bandBottom) repainted
    };
    const Step steps[] = {
        {15.0, 673},                 // the first frame: the whole picture appears
        {14.0, FrameBottom(14.0)},   // the bob one row lower
        {-15.0, FrameBottom(-15.0)}, // down: the band reaches the new bob
        {15.0, FrameBottom(-15.0)},  // up: the band reaches the old bob
        {-38.0, 673},                // below the last row: clipped to the picture
        {29.0, 673},                 // and back up from there
        {29.0, FrameBottom(29.0)},   // L = 0: the band ends just below the plate
    };
    for (const Step& step : steps) {
        shown.paints.regions.clear();
        shown.view.DrawFrame(step.x);
        EXPECT_TRUE(shown.paints.regions.empty()) << "nothing is painted before the event loop runs";
        QApplication::processEvents();
        ASSERT_EQ(shown.paints.regions.size(), 1u) << "x = " << step.x;
        EXPECT_EQ(shown.paints.regions[0].boundingRect(), QRect(0, 0, 129, step.bandBottom)) << "x = " << step.x;
        // The window's backing store, as the screen receives it.
        const QImage screen
            = shown.window.screen()->grabWindow(shown.window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_GE(screen.height(), 16 + 673);
        EXPECT_EQ(screen.copy(8, 16, 129, 673), shown.image->Picture()->convertToFormat(QImage::Format_RGB32))
            << "x = " << step.x;
    }
}

} // namespace
} // namespace vlnoska
