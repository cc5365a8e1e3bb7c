#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/core/errors.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/view/shownspring.h"
#include "view/springfigure.h"
#include "view/springview.h"

namespace vlnoska {
namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Black = 0xFF000000;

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
    BandAndFullFrames() { image_.resize(129, 673); }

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
                if (shown.pixel(col, y) != reference_.Pixel(col, y))
                    return ::testing::AssertionFailure() << "x = " << x << ": pixel (" << col << ", " << y << ")";
        if (image_.GetCanvas().ClipRect() != (Rect{0, 0, 129, 673}))
            return ::testing::AssertionFailure() << "x = " << x << ": the clip rectangle was left limited";
        return ::testing::AssertionSuccess();
    }

private:
    ImageControl image_;
    SpringView view_{image_};
    PixelBuffer reference_{129, 673, 0xFFFFFFFFu};
    ImageCanvas referenceCanvas_{reference_.View()};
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

// The widget rectangle of the pixels in which two pictures differ (empty when
// they are equal), found pixel by pixel.
QRect ChangedPixels(const QImage& before, const QImage& after)
{
    QRect changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

TEST(SpringBand, OnlyChangedPixelsAreRepaintedAndTheScreenShowsThePicture)
{
    test::ShownSpring shown;
    ASSERT_TRUE(shown.exposed);

    // Steps that move the bob by a row, far down, far up, below the last row
    // and back, leave the picture as it is, and turn the plate black (L = 0);
    // then a random walk of small steps and jumps.
    std::vector<double> xs = {15.0, 14.0, -15.0, 15.0, 15.0, 15.04, -38.0, 29.0, 29.0, 28.95, 29.0};
    std::mt19937 random(1215);
    std::uniform_real_distribution<double> step(-0.5, 0.5);   // m
    std::uniform_real_distribution<double> anywhere(-40, 35); // m
    double x = 0.0;
    for (int frame = 0; frame < 120; ++frame) {
        x = frame % 30 == 0 ? anywhere(random) : x + step(random);
        xs.push_back(x);
    }
    QApplication::processEvents();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const QImage before = shown.image->HasPicture() ? *shown.image->Picture() : QImage();
        shown.paints.regions.clear();
        shown.view.DrawFrame(xs[i]);
        EXPECT_TRUE(shown.paints.regions.empty()) << "nothing is painted before the event loop runs";
        QApplication::processEvents();
        // The first frame shows the new picture whole; later ones only the
        // box of the pixels they changed, or nothing.
        const QRect changed = i == 0 ? QRect(0, 0, 129, 673) : ChangedPixels(before, *shown.image->Picture());
        if (changed.isEmpty()) {
            EXPECT_TRUE(shown.paints.regions.empty()) << "frame " << i << ", x = " << xs[i];
        } else {
            ASSERT_EQ(shown.paints.regions.size(), 1u) << "frame " << i << ", x = " << xs[i];
            EXPECT_EQ(shown.paints.regions[0].boundingRect(), changed) << "frame " << i << ", x = " << xs[i];
        }
        // The window's backing store, as the screen receives it.
        const QImage screen
            = shown.window.screen()->grabWindow(shown.window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_GE(screen.height(), 16 + 673);
        ASSERT_EQ(screen.copy(8, 16, 129, 673), shown.image->Picture()->convertToFormat(QImage::Format_RGB32))
            << "frame " << i << ", x = " << xs[i];
    }
}

} // namespace
} // namespace vlnoska
