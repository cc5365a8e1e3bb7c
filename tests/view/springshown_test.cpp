#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <random>
#include <vector>

#include "platform/canvas/imagecontrol.h"
#include "tests/view/shownspring.h"
#include "view/springimage.h"

namespace vlnoska {
namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Black = 0xFF000000;

TEST(SpringOnTheControl, FirstFrameCreatesThePictureAtTheControlSize)
{
    ImageControl image;
    image.resize(129, 673);
    SpringImage picture(129, 673);
    EXPECT_FALSE(image.HasPicture());
    picture.DrawFrame(15.0);
    EXPECT_FALSE(image.HasPicture()) << "drawing is not showing";
    image.ShowPixels(picture.Pixels(), picture.TakeDamage());
    ASSERT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Picture()->size(), QSize(129, 673));
    EXPECT_EQ(image.Picture()->pixel(60, 149), Black);
    EXPECT_EQ(image.Picture()->pixel(60, 7), Red);
}

// The image control showing the window core's spring picture, as the
// desktop window does: only the changed box reaches the screen.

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

TEST(SpringOnTheControl, OnlyChangedPixelsAreRepaintedAndTheScreenShowsThePicture)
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
        shown.DrawFrame(xs[i]);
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
