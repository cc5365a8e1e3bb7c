/*
 * Renders the equation panel into images of known pixel density and compares them with
 * measurements in millimetres, exact border colours or a second rendering. MmToPx turns a distance
 * in the picture into a panel pixel, and InkBox then finds the dark pixels within the band so
 * marked out. Other tests place the panel in a window and show that it takes no focus and lets no
 * mouse event through to its parent. The last test reads the program icon and does not use the
 * panel.
 */
#include "app/equationpanel.h"
#include "app/programicon.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vlnoska {
namespace {

constexpr int Width = 161; // panel size in the main window, px
constexpr int Height = 129;

// Fills the image with magenta first, so that a pixel the widget leaves unpainted stands out. The
// image is sized in device pixels, 322 by 258 for the normal panel at ratio 2, and the ratio is
// set before rendering so that the drawing is scaled to fill it.
QImage RenderAt(QWidget& widget, double pixelRatio)
{
    QImage image(widget.size() * pixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels are "ink" when clearly darker than the white interior.
bool IsInk(QRgb pixel)
{
    // The border's inner ring, grey 105 (0x69), counts as ink, while its outer ring, 160 (0xa0),
    // just does not. Callers therefore keep their boxes off the two border pixels.
    return qGray(pixel) < 160;
}

// The box around all ink in the rows [top, bottom) and columns [left, right).
QRect InkBox(const QImage& image, int left, int top, int right, int bottom)
{
    // Joining an empty rectangle with a pixel gives that pixel, so the box starts at the first ink
    // found and stays empty when there is none.
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (IsInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Gives each test a fresh panel at its main window size. The panel has no parent and is not shown;
// rendering works without a window.
class EquationPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = std::make_unique<EquationPanel>();
        panel->resize(Width, Height);
    }

    std::unique_ptr<EquationPanel> panel;
};

// Millimetres from the picture's top-left corner to panel pixels at 96 dpi.
double MmToPx(double mm)
{
    // The 2 is the width of the border, and 25.4 mm make 96 pixels: 11.6 mm gives 2 + 43.84 =
    // 45.84.
    return 2 + mm * 96 / 25.4;
}

TEST_F(EquationPanelTest, AllFiveLinesAreInkedWhereThePictureSetsThem)
{
    const QImage image = RenderAt(*panel, 1);
    // Each line's band: from a cap height above its baseline to below its
    // descenders, in mm; and where its ink must end, in mm.
    const struct {
        const char* line;
        double topMm, bottomMm, rightMm;
    } bands[] = {
        {"F = -k.x", 0.5, 5.0, 16.2},       {"a = F/m", 6.0, 15.5, 11.6},     {"v = v + a.dt", 16.4, 20.9, 19.8},
        {"x = x + v.dt", 21.3, 25.8, 19.8}, {"t = t + dt", 26.2, 30.7, 15.5},
    };
    for (const auto& band : bands) {
        SCOPED_TRACE(band.line);
        // Rounded to whole rows: the first band, 0.5 to 5.0 mm, becomes rows 4 to 20, as the
        // bottom, 21, is left out.
        const int top = static_cast<int>(std::lround(MmToPx(band.topMm)));
        const int bottom = static_cast<int>(std::lround(MmToPx(band.bottomMm)));
        const QRect ink = InkBox(image, 2, top, Width - 2, bottom);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), std::floor(MmToPx(0.4)));
        EXPECT_LE(ink.left(), std::ceil(MmToPx(1.5)));
        // right() is the last inked column itself; one more gives the edge of the ink, which is
        // what the measured distance means.
        EXPECT_NEAR(ink.right() + 1, MmToPx(band.rightMm), 1.5);
    }

    // Nothing right of the equations, nothing in the lowest 11 rows.
    EXPECT_TRUE(InkBox(image, 78, 2, Width - 2, Height - 2).isEmpty());
    EXPECT_TRUE(InkBox(image, 2, Height - 2 - 11, Width - 2, Height - 2).isEmpty());
}

TEST_F(EquationPanelTest, FractionBarIsSolidBlackAndCentredUnderF)
{
    const QImage image = RenderAt(*panel, 1);
    // The bar: a run of black pixels about 3.6 mm long ending at 11.6 mm, on
    // the row at 10.6 mm, right of the "a =".
    const int row = static_cast<int>(MmToPx(10.6));
    int first = -1;
    int last = -1;
    // Starts to the right of "a =", whose own black pixels could lie on this row. `first` is set
    // once and `last` at each black pixel, so they end up as the outermost two.
    for (int x = static_cast<int>(MmToPx(7.2)); x < Width - 2; ++x)
        if (image.pixel(x, row) == qRgb(0, 0, 0)) {
            if (first < 0)
                first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    // 3.6 mm are 13.6 pixels.
    EXPECT_NEAR(last + 1 - first, 3.6 * 96 / 25.4, 1.0);
    EXPECT_NEAR(last + 1, MmToPx(11.6), 1.0);

    // The bar covers the columns from `first` up to the edge at last + 1: columns 32 to 45 would
    // have their centre at 39.
    const double barCentre = (first + last + 1) / 2.0;
    // Three more columns on each side take in a letter wider than the bar. The rows stop short of
    // the bar, which would count as ink itself.
    const QRect numerator = InkBox(image, first - 3, static_cast<int>(MmToPx(6)), last + 4, row - 1);
    const QRect denominator = InkBox(image, first - 3, row + 2, last + 4, static_cast<int>(MmToPx(15.5)));
    ASSERT_FALSE(numerator.isEmpty());
    ASSERT_FALSE(denominator.isEmpty());
    EXPECT_NEAR((numerator.left() + numerator.right() + 1) / 2.0, barCentre, 1.0);
    EXPECT_NEAR((denominator.left() + denominator.right() + 1) / 2.0, barCentre, 1.0);
}

TEST_F(EquationPanelTest, InkIsBlackOnAWhiteInteriorInsideASunkenBorder)
{
    const QImage image = RenderAt(*panel, 1);
    const QRgb shadow = qRgb(0xa0, 0xa0, 0xa0);
    const QRgb darkShadow = qRgb(0x69, 0x69, 0x69);
    const QRgb light = qRgb(0xff, 0xff, 0xff);
    const QRgb midlight = qRgb(0xe3, 0xe3, 0xe3);
    // Samples both rings at sides and corners. The top right and bottom left corners belong to a
    // dark and a light side at once, and there the light colour wins.
    const struct {
        int x, y;
        QRgb colour;
    } border[] = {
        {0, 0, shadow},
        {80, 0, shadow},
        {0, 60, shadow},
        {1, 1, darkShadow},
        {80, 1, darkShadow},
        {1, 60, darkShadow},
        {80, Height - 1, light},
        {Width - 1, 60, light},
        {Width - 1, 0, light},
        {0, Height - 1, light},
        {Width - 1, Height - 1, light},
        {80, Height - 2, midlight},
        {Width - 2, 60, midlight},
        {Width - 2, Height - 2, midlight},
    };
    for (const auto& pixel : border)
        EXPECT_EQ(image.pixel(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;

    // Inside: white and shades of grey only, with some solid black.
    bool black = false;
    for (int y = 2; y < Height - 2; ++y)
        for (int x = 2; x < Width - 2; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Equal channels rule out coloured fringes from text smoothing as well as any magenta
            // left from the fill.
            ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
            black = black || pixel == qRgb(0, 0, 0);
        }
    EXPECT_TRUE(black);
    EXPECT_EQ(image.pixel(120, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

TEST_F(EquationPanelTest, IsDisabledButDrawnLikeAnEnabledPanel)
{
    EXPECT_FALSE(panel->isEnabled());
    const QImage disabled = RenderAt(*panel, 1);

    // The same picture as an enabled panel under a palette that would grey
    // the disabled one.
    QPalette greying = panel->palette();
    greying.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    greying.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    greying.setColor(QPalette::Disabled, QPalette::Base, Qt::lightGray);
    greying.setColor(QPalette::Disabled, QPalette::Window, Qt::lightGray);
    panel->setPalette(greying);
    // Checked twice: first the new colours for the disabled state must have no effect, then the
    // enabled state itself must change nothing.
    EXPECT_EQ(RenderAt(*panel, 1), disabled);
    panel->setEnabled(true);
    EXPECT_EQ(RenderAt(*panel, 1), disabled);
}

TEST_F(EquationPanelTest, NeverTakesTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* owned = new EquationPanel(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(owned);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    // Focus is only given within an active window, so the checks below need this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_EQ(owned->focusPolicy(), Qt::NoFocus);
    owned->setFocus();
    EXPECT_FALSE(owned->hasFocus());

    before->setFocus();
    // Tab order follows creation, which put the panel between the two edits, so Tab and Backtab
    // both have to pass over it.
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
}

// Records every mouse event that reaches the parent.
class Recorder : public QWidget {
public:
    int mouseEvents = 0;

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            ++mouseEvents;
            break;
        default:
            break;
        }
        // Only counted, then handled as usual, so the parent still behaves like a plain widget.
        return QWidget::event(event);
    }
};

TEST_F(EquationPanelTest, ClicksDoNothing)
{
    Recorder parent;
    parent.resize(300, 300);
    auto* owned = new EquationPanel(&parent);
    owned->setGeometry(16, 40, Width, Height);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QImage before = owned->grab().toImage();

    const QPoint inside(40, 30);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(owned, button, {}, inside);
        QTest::mouseDClick(owned, button, {}, inside);
    }
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inside, owned->mapToGlobal(inside));
    QApplication::sendEvent(owned, &menu);
    QWheelEvent wheel(QPointF(inside), QPointF(owned->mapToGlobal(inside)), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(owned, &wheel);

    // Qt hands mouse, wheel and context menu events that a child does not accept on to its parent,
    // so zero means that none got past the panel.
    EXPECT_EQ(parent.mouseEvents, 0);
    EXPECT_FALSE(owned->isEnabled());
    EXPECT_FALSE(owned->hasFocus());
    EXPECT_EQ(owned->grab().toImage(), before);
}

TEST_F(EquationPanelTest, HighDensityKeepsTheLayoutScaled)
{
    const QImage normal = RenderAt(*panel, 1);
    const QImage dense = RenderAt(*panel, 2);
    ASSERT_EQ(dense.size(), QSize(2 * Width, 2 * Height));

    // The ink of every line sits where it sits at ratio 1, twice as far out.
    const double bands[][2] = {{0.5, 5.0}, {6.0, 15.5}, {16.4, 20.9}, {21.3, 25.8}, {26.2, 30.7}};
    for (const auto& band : bands) {
        const int top = static_cast<int>(std::lround(MmToPx(band[0])));
        const int bottom = static_cast<int>(std::lround(MmToPx(band[1])));
        const QRect small = InkBox(normal, 2, top, Width - 2, bottom);
        // Everything doubles, the border kept out of the box included: 4 device pixels instead of
        // 2.
        const QRect large = InkBox(dense, 4, 2 * top, 2 * Width - 4, 2 * bottom);
        ASSERT_FALSE(large.isEmpty());
        EXPECT_NEAR(large.left(), 2 * small.left(), 3);
        // Column 20 at ratio 1 covers columns 40 and 41 at ratio 2, so a right or bottom edge gets
        // one more; left and top edges do not.
        EXPECT_NEAR(large.right(), 2 * small.right() + 1, 3);
        EXPECT_NEAR(large.top(), 2 * small.top(), 3);
        EXPECT_NEAR(large.bottom(), 2 * small.bottom() + 1, 3);
    }
    // The border stays two logical pixels wide: four device pixels.
    EXPECT_EQ(dense.pixel(0, 100), qRgb(0xa0, 0xa0, 0xa0));
    EXPECT_EQ(dense.pixel(3, 100), qRgb(0x69, 0x69, 0x69));
    EXPECT_EQ(dense.pixel(4, 100), qRgb(255, 255, 255));
}

// Goes down to a single pixel, which is both corners at once and has to be light; from 2 by 2 on,
// the top left corner is shadow. Each size gets its own panel, so the fixture is not used.
TEST(EquationPanelSizeTest, PanelsTooSmallForThePictureKeepTheirBorder)
{
    const struct {
        int width, height;
        QRgb topLeft, bottomRight;
    } cases[] = {
        {1, 1, qRgb(0xff, 0xff, 0xff), qRgb(0xff, 0xff, 0xff)},
        {2, 2, qRgb(0xa0, 0xa0, 0xa0), qRgb(0xff, 0xff, 0xff)},
        {3, 3, qRgb(0xa0, 0xa0, 0xa0), qRgb(0xff, 0xff, 0xff)},
        {5, 4, qRgb(0xa0, 0xa0, 0xa0), qRgb(0xff, 0xff, 0xff)},
        {40, 12, qRgb(0xa0, 0xa0, 0xa0), qRgb(0xff, 0xff, 0xff)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EquationPanel small;
        small.resize(c.width, c.height);
        const QImage image = RenderAt(small, 1);
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.pixel(0, 0), c.topLeft);
        EXPECT_EQ(image.pixel(c.width - 1, c.height - 1), c.bottomRight);
        // Nothing but border, interior and ink: no unpainted pixel shows.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_NE(image.pixel(x, y), qRgb(0xff, 0, 0xff)) << x << "," << y;
    }
}

TEST(ProgramIconTest, HasEveryRenderingFromTheResources)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        // The ratio is fixed at 1.0, so the picture has exactly the size asked for on any screen.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The red ceiling plate at the top, the black bob at the bottom.
        const QRgb plate = image.pixel(size / 2, size * 22 / 256);
        // The rows are given for a height of 256 and scaled down: at size 16 the plate is read in
        // row 1 and the bob in row 13.
        EXPECT_GT(qRed(plate), 150);
        EXPECT_LT(qGreen(plate), 80);
        const QRgb bob = image.pixel(size / 2, size * 214 / 256);
        EXPECT_LT(qGray(bob), 60);
        // A fully transparent pixel can also read as black, so the bob has to be opaque too.
        EXPECT_GT(qAlpha(bob), 200);
    }
    EXPECT_FALSE(QImage(QStringLiteral(":/icons/vlnoska.png")).isNull());
}

} // namespace
} // namespace vlnoska
