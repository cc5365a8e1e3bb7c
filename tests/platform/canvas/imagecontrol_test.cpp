/*
 * Checks a widget that keeps a picture of its own and shows it through paint events. The picture
 * is made, white and at the widget's current size, by the first call of GetCanvas or ShowPixels.
 * From then on drawing changes the picture at once, while the screen follows only when the event
 * loop runs. The tests therefore draw, check that nothing was painted yet, call processEvents and
 * then look at the paint events seen by an event filter.
 */
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "platform/canvas/imagecontrol.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelbuffer.h"
#include "platform/shell/qimagepixels.h"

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
        // The base class lets the event through, so the widget still paints while it is being
        // watched.
        return QObject::eventFilter(watched, event);
    }
};

// A green panel holding the image control at (8, 16), as the window does.
class ImageControlTest : public ::testing::Test {
protected:
    QWidget panel;
    // The panel is given as parent, and a Qt parent deletes its children, so the fixture holds a
    // plain pointer and never deletes it.
    ImageControl* image = new ImageControl(&panel);

    void SetUp() override
    {
        panel.resize(160, 700);
        QPalette palette = panel.palette();
        // Green tells the bare panel apart from the control's white picture.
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
    // A point well inside the control, in panel coordinates: the control's own (60, 300) plus its
    // place (8, 16).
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
    // The resize neither replaces the canvas nor the picture, so a reference taken earlier stays
    // usable.
    EXPECT_EQ(&image->GetCanvas(), &canvas);
    EXPECT_EQ(image->Picture()->size(), QSize(129, 673));
}

TEST_F(ImageControlTest, DrawingSchedulesARepaintThatBlitsUnscaled)
{
    panel.show();
    QApplication::processEvents();
    // Installed only after the first showing has been processed, so those paint events are not
    // counted.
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
    // Panel pixel (8, 16) is picture pixel (0, 0), and (136, 688) is (128, 672). Both single-pixel
    // marks land exactly there with white beside the first, which scaling would upset. Column 7 is
    // still panel.
    EXPECT_EQ(shot.pixel(8, 16), 0xFFFF0000u);
    EXPECT_EQ(shot.pixel(9, 16), 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(8 + 128, 16 + 672), 0xFF000000u);
    EXPECT_EQ(shot.pixel(7, 16), QColor(Qt::green).rgb());
    image->removeEventFilter(&counter);
}

// Records the regions of the paint events a widget receives.
class PaintRegions : public QObject {
public:
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(ImageControlTest, ShowPixelsCopiesAndRepaintsOnlyTheBoxGiven)
{
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    PaintRegions paints;
    image->installEventFilter(&paints);

    // Pixels drawn elsewhere: black everywhere, but only a box is shown.
    const PixelBuffer pixels(129, 673, 0xFF000000u);
    EXPECT_FALSE(image->HasPicture());
    // Takes columns 40 to 42 and rows 50 and 51 from the same coordinates of the source. Pixel
    // (43, 51) is just past the box and stays white.
    image->ShowPixels(pixels, Rect{40, 50, 43, 52});
    ASSERT_TRUE(image->HasPicture()) << "the first show makes the picture";
    EXPECT_TRUE(paints.regions.empty()) << "nothing is painted before the event loop runs";
    QApplication::processEvents();
    ASSERT_EQ(paints.regions.size(), 1u);
    EXPECT_EQ(paints.regions[0].boundingRect(), QRect(0, 0, 129, 673)) << "the new white picture whole";
    EXPECT_EQ(image->Picture()->pixel(40, 50), 0xFF000000u);
    EXPECT_EQ(image->Picture()->pixel(42, 51), 0xFF000000u);
    EXPECT_EQ(image->Picture()->pixel(43, 51), 0xFFFFFFFFu);
    EXPECT_EQ(image->Picture()->pixel(0, 0), 0xFFFFFFFFu);

    // Later shows repaint their box only; a box reaching past the picture is cut.
    paints.regions.clear();
    image->ShowPixels(pixels, Rect{120, 660, 140, 700});
    QApplication::processEvents();
    ASSERT_EQ(paints.regions.size(), 1u);
    // Cut at the picture's edges: 129 - 120 = 9 columns and 673 - 660 = 13 rows.
    EXPECT_EQ(paints.regions[0].boundingRect(), QRect(120, 660, 9, 13));
    EXPECT_EQ(image->Picture()->pixel(128, 672), 0xFF000000u);

    // An empty box shows nothing.
    paints.regions.clear();
    image->ShowPixels(pixels, Rect{});
    QApplication::processEvents();
    EXPECT_TRUE(paints.regions.empty());

    // A drawing operation on the canvas schedules its own repaint.
    paints.regions.clear();
    image->GetCanvas().SetBrushColor(clWhite);
    image->GetCanvas().FillRect(Rect{0, 0, 129, 673});
    QApplication::processEvents();
    ASSERT_EQ(paints.regions.size(), 1u);
    EXPECT_EQ(paints.regions[0].boundingRect(), QRect(0, 0, 129, 673));

    // What the panel shows is the picture.
    EXPECT_EQ(panel.grab().toImage().copy(8, 16, 129, 673).convertToFormat(QImage::Format_RGB32),
              image->Picture()->convertToFormat(QImage::Format_RGB32));
    image->removeEventFilter(&paints);
}

TEST(ImageControlAlone, DrawingNeedsNoWindow)
{
    ImageControl image;
    image.resize(20, 10);
    Canvas& canvas = image.GetCanvas();
    canvas.SetBrushColor(clBlack);
    // The clip box is the whole 20 x 10 picture, so its last pixel (19, 9) must be black without
    // any event loop having run.
    canvas.FillRect(canvas.ClipRect());
    EXPECT_EQ(image.Picture()->pixel(19, 9), 0xFF000000u);
}

TEST(ImageCanvasFormat, OtherFormatsAreConvertedToRgb32)
{
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(Qt::white);
    // The canvas gets a function that fetches the view, not a fixed view. The image is captured by
    // reference, so the conversion replaces the caller's own image, and the next check shows that
    // this has happened by the end of construction.
    ImageCanvas canvas([&image] { return PixelViewOf(image); });
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    canvas.SetBrushColor(clRed);
    canvas.FillRect(Rect{0, 0, 2, 2});
    EXPECT_EQ(image.pixel(1, 1), 0xFFFF0000u);
    // Just outside the filled box; the white from before the conversion must survive it.
    EXPECT_EQ(image.pixel(2, 2), 0xFFFFFFFFu);
}

} // namespace
} // namespace vlnoska
