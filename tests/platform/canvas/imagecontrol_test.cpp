#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include "platform/canvas/imagecontrol.h"
#include "platform/core/color.h"

namespace vlnoska {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A green panel holding the image control at (8, 16), as the window does.
class ImageControlTest : public ::testing::Test {
protected:
    QWidget panel;
    ImageControl* image = new ImageControl(&panel);

    void SetUp() override
    {
        panel.resize(160, 700);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, Qt::green);
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        image->setGeometry(8, 16, 129, 673);
    }
};

TEST_F(ImageControlTest, NothingIsPaintedBeforeTheFirstUse)
{
    EXPECT_FALSE(image->HasPicture());
    EXPECT_EQ(image->Picture(), nullptr);
    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixel(8 + 60, 16 + 300), QColor(Qt::green).rgb());
}

TEST_F(ImageControlTest, PictureTakesTheSizeAtFirstUseAndKeepsIt)
{
    Canvas& canvas = image->GetCanvas();
    ASSERT_TRUE(image->HasPicture());
    EXPECT_EQ(image->Picture()->size(), QSize(129, 673));
    EXPECT_EQ(image->Picture()->format(), QImage::Format_RGB32);
    EXPECT_EQ(image->Picture()->pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image->Picture()->pixel(128, 672), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, 0, 129, 673}));

    image->resize(50, 50);
    EXPECT_EQ(&image->GetCanvas(), &canvas);
    EXPECT_EQ(image->Picture()->size(), QSize(129, 673));
}

TEST_F(ImageControlTest, DrawingSchedulesARepaintThatBlitsUnscaled)
{
    panel.show();
    QApplication::processEvents();
    PaintCounter counter;
    image->installEventFilter(&counter);

    Canvas& canvas = image->GetCanvas();
    canvas.SetBrushColor(clRed);
    canvas.FillRect(Rect{0, 0, 1, 1});
    canvas.SetBrushColor(clBlack);
    canvas.FillRect(Rect{128, 672, 129, 673});
    EXPECT_EQ(counter.paints, 0); // nothing reaches the screen at once
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);

    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixel(8, 16), 0xFFFF0000u);
    EXPECT_EQ(shot.pixel(9, 16), 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(8 + 128, 16 + 672), 0xFF000000u);
    EXPECT_EQ(shot.pixel(7, 16), QColor(Qt::green).rgb());
    image->removeEventFilter(&counter);
}

TEST(ImageControlAlone, DrawingNeedsNoWindow)
{
    ImageControl image;
    image.resize(20, 10);
    Canvas& canvas = image.GetCanvas();
    canvas.SetBrushColor(clBlack);
    canvas.FillRect(canvas.ClipRect());
    EXPECT_EQ(image.Picture()->pixel(19, 9), 0xFF000000u);
}

} // namespace
} // namespace vlnoska
