// The spring on a screen of two device pixels per pixel: the exact 129 x 673
// figure, every pixel shown as a 2 x 2 square of device pixels, unsmoothed,
// also where a frame repaints only the pixels it changed.
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "platform/canvas/imagecontrol.h"
#include "tests/view/shownspring.h"
#include "view/springfigure.h"

namespace vlnoska {
namespace {

// Compares the device pixels at `origin` of `shown` with the picture
// magnified 2 x 2; a failure names the first pixel that differs.
::testing::AssertionResult ShowsMagnified(const QImage& shown, QPoint origin, const QImage& picture)
{
    const QImage device = shown.convertToFormat(QImage::Format_RGB32);
    if (device.width() < origin.x() + 2 * picture.width() || device.height() < origin.y() + 2 * picture.height())
        return ::testing::AssertionFailure()
            << "only " << device.width() << " x " << device.height() << " device pixels";
    for (int y = 0; y < 2 * picture.height(); ++y)
        for (int x = 0; x < 2 * picture.width(); ++x)
            if (device.pixel(origin.x() + x, origin.y() + y) != picture.pixel(x / 2, y / 2))
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

TEST(SpringAtRatioTwo, TheFigureIsMagnifiedByWholeDevicePixels)
{
    test::ShownSpring shown;
    ASSERT_TRUE(shown.exposed);
    ImageControl* image = shown.image;
    ASSERT_EQ(image->devicePixelRatioF(), 2.0);

    // The first frame, then frames that move the bob up, down, below the last
    // row, onto the anchor and above it.
    bool first = true;
    for (double x : {15.0, 14.0, -15.0, 15.0, -38.0, 29.0, 35.0, 0.1}) {
        const QImage before = first ? QImage() : *image->Picture();
        shown.paints.regions.clear();
        shown.DrawFrame(x);
        QApplication::processEvents();
        const QImage& picture = *image->Picture();
        ASSERT_EQ(picture.size(), QSize(129, 673)) << "x = " << x;
        // Repainted: the box of the changed pixels in the widget's own
        // pixels, as at ratio 1 (the whole picture when it first appears).
        QRect changed = first ? QRect(0, 0, 129, 673) : QRect();
        for (int y = 0; y < 673 && !first; ++y)
            for (int col = 0; col < 129; ++col)
                if (before.pixel(col, y) != picture.pixel(col, y))
                    changed |= QRect(col, y, 1, 1);
        first = false;
        ASSERT_EQ(shown.paints.regions.size(), 1u) << "x = " << x;
        EXPECT_EQ(shown.paints.regions[0].boundingRect(), changed) << "x = " << x;
        // What the screen received, band repaints and all: the offscreen
        // platform's screen is the window's backing store, in device pixels.
        QPaintDevice* screen = shown.window.backingStore()->paintDevice();
        ASSERT_EQ(screen->devType(), QInternal::Image);
        EXPECT_TRUE(ShowsMagnified(*static_cast<QImage*>(screen), QPoint(16, 32), picture))
            << "on the screen, x = " << x;
    }

    // A whole repaint of the control shows the same.
    const QImage grabbed = image->grab().toImage();
    EXPECT_EQ(grabbed.size(), QSize(258, 1346));
    EXPECT_TRUE(ShowsMagnified(grabbed, QPoint(0, 0), *image->Picture()));
}

TEST(SpringAtRatioTwo, MagnificationIsTheWholePartOfTheRatio)
{
    struct {
        qreal ratio;
        int magnification;
    } cases[] = {{1.0, 1}, {1.25, 1}, {1.5, 1}, {1.9999999, 2}, {2.0, 2}, {2.5, 2}, {3.0, 3}, {0.5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ImageControl::Magnification(c.ratio), c.magnification) << c.ratio;
    // The widget pixels that show a bitmap box: at 1.5 one bitmap pixel is
    // two thirds of a widget pixel, rounded outwards.
    EXPECT_EQ(ImageControl::ShownRect(Rect{0, 0, 129, 157}, 2.0), QRect(0, 0, 129, 157));
    EXPECT_EQ(ImageControl::ShownRect(Rect{3, 4, 7, 10}, 1.5), QRect(2, 2, 3, 5));
}

} // namespace
} // namespace vlnoska
