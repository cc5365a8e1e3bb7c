#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "app/sharecodedialog.h"
#include "view/qrpicture.h"

// The code for the class on a screen of two device pixels per pixel: each
// module a square of whole device pixels, the picture shown one image pixel
// to a device pixel, as sharp as at one.
namespace vlnoska {
namespace {

TEST(ShareCodeHidpi, WholeDevicePixelsAModule)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    const QString link = QStringLiteral("https://school.example/vlnoska/#v=1&m=0.5&k=8&x=10&pomalu=0");
    ShareCodeDialog dialog(link, {QStringLiteral("t"), QStringLiteral("h"), QStringLiteral("c")}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The offscreen screen of 800 x 800 device pixels is 400 x 400 px: a side
    // of 220 px, 440 device pixels, 10 a module for the 41 modules (205 px).
    EXPECT_EQ(dialog.ModulePixels(), 10);
    const QImage shown = dialog.Code()->grab().toImage();
    const PixelBuffer expected = QrPicture(link.toStdString()).Pixels(10);
    const int left = (shown.width() - expected.Width()) / 2;
    const int top = (shown.height() - expected.Height()) / 2;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    int differ = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            differ += (shown.pixel(left + x, top + y) | 0xFF000000u) != expected.Pixel(x, y);
    EXPECT_EQ(differ, 0);
}

} // namespace
} // namespace vlnoska
