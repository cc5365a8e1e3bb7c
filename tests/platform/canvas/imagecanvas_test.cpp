/*
 * Draws on a 40 x 30 image through an ImageCanvas and checks exactly which pixels change. The
 * canvas works on a view of the fixture's buffer, so a test draws through the canvas and reads the
 * outcome straight from the image. Pen, brush, current position and clip box carry over from one
 * call to the next within a test, so many steps rely on colours and widths set earlier in it.
 * GoogleTest builds a new fixture for each test, so nothing carries over between tests.
 */
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelbuffer.h"

namespace vlnoska {
namespace {

// Pixels hold red in bits 16 to 23 and blue in bits 0 to 7, and comparisons take all 32 bits, top
// byte included.
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Blue = 0xFF0000FF;
// The pixel that clGreen gives: the green byte is 0x80, not 0xFF.
constexpr std::uint32_t Green = 0xFF008000;

class ImageCanvasTest : public ::testing::Test {
protected:
    PixelBuffer image{40, 30};
    // Must stay declared after the buffer, because members are initialised in declaration order
    // and this one takes a view of it.
    ImageCanvas canvas{image.View()};

    void SetUp() override { image.Fill(White); }

    // The pixels that are not white.
    std::set<std::pair<int, int>> Marked() const
    {
        // Marks drawn in white do not show up here, so a test must draw in some other colour.
        std::set<std::pair<int, int>> marked;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.Pixel(x, y) != White)
                    marked.insert({x, y});
        return marked;
    }
    // Every pixel of [left, right) x [top, bottom) has the colour, and no other.
    bool OnlyBoxIs(int left, int top, int right, int bottom, std::uint32_t colour) const
    {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                // Fails both on a pixel missing inside the box and on a pixel of this colour
                // outside it. A pixel outside with some third colour passes.
                if ((image.Pixel(x, y) == colour) != inside)
                    return false;
            }
        return true;
    }
};

TEST_F(ImageCanvasTest, StartsWithBlackThinSolidPenAndWhiteBrush)
{
    EXPECT_EQ(canvas.GetPenColor(), clBlack);
    EXPECT_EQ(canvas.GetPenWidth(), 1);
    EXPECT_EQ(canvas.GetPenStyle(), PenStyle::Solid);
    EXPECT_EQ(canvas.GetBrushColor(), clWhite);
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, 0, 40, 30}));
}

TEST_F(ImageCanvasTest, ColoursAreRedInTheLowByte)
{
    canvas.SetBrushColor(clBlue);
    canvas.FillRect(Rect{0, 0, 1, 1});
    canvas.SetBrushColor(clRed);
    canvas.FillRect(Rect{1, 0, 2, 1});
    canvas.SetBrushColor(clGreen);
    canvas.FillRect(Rect{2, 0, 3, 1});
    EXPECT_EQ(image.Pixel(0, 0), Blue);
    EXPECT_EQ(image.Pixel(1, 0), Red);
    EXPECT_EQ(image.Pixel(2, 0), Green);
}

TEST_F(ImageCanvasTest, FillRectLeavesOutRightAndBottomAndSkipsInvertedBoxes)
{
    canvas.SetBrushColor(clBlack);
    // Columns 3 to 6 and rows 4 to 8, so 4 x 5 pixels.
    canvas.FillRect(Rect{3, 4, 7, 9});
    EXPECT_TRUE(OnlyBoxIs(3, 4, 7, 9, Black));
    // The brush is still black, so a box drawn from swapped corners would show up in the repeated
    // check.
    canvas.FillRect(Rect{20, 20, 10, 10});
    EXPECT_TRUE(OnlyBoxIs(3, 4, 7, 9, Black));
}

struct LineCase {
    int x0, y0, x1, y1;
    std::set<std::pair<int, int>> pixels;
};

TEST_F(ImageCanvasTest, LinesLeaveOutTheEndPoint)
{
    // The longer axis moves one pixel per step and the other is rounded. From (0, 0) to (5, 2) the
    // row is 0.4 times the step: 0, 0.4, 0.8, 1.2, 1.6 give 0, 0, 1, 1, 2. The way back starts at
    // (5, 2) and leaves out (0, 0), so the two directions mark different sets. A line from a point
    // to itself marks nothing.
    const LineCase cases[] = {
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {5, 1, 5, 4, {{5, 1}, {5, 2}, {5, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {10, 0, 8, 5, {{10, 0}, {10, 1}, {9, 2}, {9, 3}, {8, 4}}},
        {7, 7, 7, 7, {}},
    };
    for (const auto& c : cases) {
        image.Fill(White);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
        EXPECT_EQ(Marked(), c.pixels) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST_F(ImageCanvasTest, LineToMovesTheCurrentPositionEvenOutside)
{
    canvas.MoveTo(-50, 5);
    canvas.LineTo(-10, 5);
    // Runs from (-10, 5), where the line before it ended off the image. Only columns 0 to 2 are
    // left after clipping and leaving out the end point at 3.
    canvas.LineTo(3, 5);
    EXPECT_EQ(Marked(), (std::set<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}}));
}

TEST_F(ImageCanvasTest, WidePenStampsASquareOnEachPixel)
{
    canvas.SetPenColor(clRed);
    canvas.SetPenWidth(5);
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 10);
    // The line's pixels are columns 10 to 19 of row 10. A 5-pixel square reaches 2 to each side,
    // giving columns 8 to 21 and rows 8 to 12.
    EXPECT_TRUE(OnlyBoxIs(8, 8, 22, 13, Red));
    image.Fill(White);
    canvas.SetPenWidth(2); // offsets 0 .. +1
    canvas.MoveTo(5, 5);
    canvas.LineTo(5, 8);
    // The line's pixels are rows 5 to 7 of column 5. The extra pixel goes right and down, giving
    // columns 5 and 6 and rows 5 to 8.
    EXPECT_TRUE(OnlyBoxIs(5, 5, 7, 9, Red));
}

TEST_F(ImageCanvasTest, ClearPenDrawsNoLineButStillMoves)
{
    canvas.SetPenStyle(PenStyle::Clear);
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    EXPECT_TRUE(Marked().empty());
    canvas.SetPenStyle(PenStyle::Solid);
    // Starts at (10, 0), where the invisible line ended, so only columns 10 and 11 are marked.
    canvas.LineTo(12, 0);
    EXPECT_EQ(Marked(), (std::set<std::pair<int, int>>{{10, 0}, {11, 0}}));
}

TEST_F(ImageCanvasTest, RectangleOutlinesTheBoxAndFillsItsInside)
{
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clBlue);
    // Right and bottom are left out here too, so the outline runs along columns 2 and 7 and rows 3
    // and 6.
    canvas.Rectangle(2, 3, 8, 7);
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(image.Pixel(x, 3), Red);
        EXPECT_EQ(image.Pixel(x, 6), Red);
    }
    for (int y = 3; y < 7; ++y) {
        EXPECT_EQ(image.Pixel(2, y), Red);
        EXPECT_EQ(image.Pixel(7, y), Red);
    }
    for (int y = 4; y < 6; ++y)
        for (int x = 3; x < 7; ++x)
            EXPECT_EQ(image.Pixel(x, y), Blue);
    // The whole 6 x 4 box: 16 outline pixels and 8 inside. A higher count would mean that
    // something was drawn outside it.
    EXPECT_EQ(Marked().size(), 24u);
    // Corners in either order give the same box.
    const PixelBuffer first = image;
    image.Fill(White);
    canvas.Rectangle(8, 7, 2, 3);
    EXPECT_EQ(image, first);
}

TEST_F(ImageCanvasTest, WideRectangleOutlineIsCentredOnTheEdges)
{
    // The spring's plate: a 40 x 5 box with a 5-pixel outline is a solid bar.
    PixelBuffer wide(129, 40);
    wide.Fill(White);
    ImageCanvas plate(wide.View());
    plate.SetPenColor(clRed);
    plate.SetPenWidth(5);
    // The edges run along columns 40 and 79 and rows 5 and 9, and the pen adds 2 pixels on each
    // side. The top edge covers rows 3 to 7 and the bottom edge rows 7 to 11, so they meet and
    // none of the white brush is left between them.
    plate.Rectangle(40, 5, 80, 10);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 129; ++x) {
            const bool bar = x >= 38 && x <= 81 && y >= 3 && y <= 11;
            ASSERT_EQ(wide.Pixel(x, y), bar ? Red : White) << x << ", " << y;
        }
}

TEST_F(ImageCanvasTest, EllipseIsASymmetricDiscInItsBox)
{
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clBlack);
    canvas.Ellipse(10, 5, 22, 17); // 12 x 12, centre between pixels 15 and 16
    const auto marked = Marked();
    for (const auto& [x, y] : marked) {
        EXPECT_TRUE(x >= 10 && x < 22 && y >= 5 && y < 17) << x << ", " << y;
        // Mirrors left to right (10 and 21 swap), top to bottom (5 and 16 swap), and across the
        // diagonal, which holds because the box is square.
        EXPECT_TRUE(marked.count({31 - x, y}) && marked.count({x, 21 - y}) && marked.count({y + 5, x - 5}))
            << x << ", " << y;
    }
    EXPECT_EQ(image.Pixel(15, 10), Black); // inside: brush
    EXPECT_EQ(image.Pixel(10, 11), Red);   // leftmost column: pen
    EXPECT_EQ(image.Pixel(16, 5), Red);    // top row
    EXPECT_EQ(image.Pixel(10, 5), White);  // corners of the box stay out
    EXPECT_EQ(image.Pixel(21, 16), White);
    // Outline continuous: every red pixel has a red 8-neighbour on two sides.
    for (const auto& [x, y] : marked) {
        if (image.Pixel(x, y) != Red)
            continue;
        int neighbours = 0;
        // The disc keeps to columns 10 to 21 and rows 5 to 16, so the neighbours read here are
        // always inside the image.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                neighbours += (dx || dy) && image.Pixel(x + dx, y + dy) == Red;
        EXPECT_GE(neighbours, 2) << x << ", " << y;
    }
}

TEST_F(ImageCanvasTest, EmptyBoxesDrawNothing)
{
    canvas.SetBrushColor(clBlack);
    // One box has no width and the next has no height. Neither the black outline nor the black
    // fill may leave a pixel.
    canvas.Rectangle(5, 5, 5, 9);
    canvas.Ellipse(5, 5, 9, 5);
    EXPECT_TRUE(Marked().empty());
}

TEST_F(ImageCanvasTest, ExtremeCoordinatesAreClippedWithoutOverflow)
{
    canvas.SetBrushColor(clBlack);
    // The width of this box is 4294967295, which does not fit in an int.
    canvas.FillRect(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_TRUE(OnlyBoxIs(0, 0, 40, 30, Black));

    image.Fill(White);
    canvas.SetBrushColor(clBlue);
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); // the image lies deep inside
    EXPECT_TRUE(OnlyBoxIs(0, 0, 40, 30, Blue));
    // The outline lies along the far edges; a black pixel of it on the image would break the
    // all-blue check.
    canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(OnlyBoxIs(0, 0, 40, 30, Blue));

    image.Fill(White);
    canvas.MoveTo(INT_MIN, 5);
    // The pen was never set in this test, so it is still black and 1 pixel wide.
    canvas.LineTo(INT_MAX, 5);
    EXPECT_TRUE(OnlyBoxIs(0, 5, 40, 6, Black));

    // The exact diagonal from one far corner to the other: pixel (i, i).
    image.Fill(White);
    canvas.MoveTo(INT_MAX, INT_MAX);
    canvas.LineTo(INT_MIN, INT_MIN);
    std::set<std::pair<int, int>> diagonal;
    // Stops at 29 because the image has only 30 rows.
    for (int i = 0; i < 30; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(Marked(), diagonal);

    image.Fill(White);
    canvas.Ellipse(INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 10); // far off the image
    EXPECT_TRUE(Marked().empty());

    // A pen of INT_MAX pixels is as wide as the widest pen the canvas draws,
    // which still covers the whole image from a line through its corner.
    image.Fill(White);
    canvas.SetPenWidth(INT_MAX);
    // Along this line x + y is always -1, so it passes through (-1, 0) and (0, -1), right beside
    // the image's top left corner.
    canvas.MoveTo(INT_MIN, INT_MAX);
    canvas.LineTo(INT_MAX, INT_MIN);
    EXPECT_TRUE(OnlyBoxIs(0, 0, 40, 30, Black));
    image.Fill(White);
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); // its outline far off: the fill
    EXPECT_TRUE(OnlyBoxIs(0, 0, 40, 30, Blue));
    // A box of a single pixel at the corner, whose wide pen square alone reaches across all 40 x
    // 30 pixels.
    canvas.Rectangle(0, 0, 1, 1); // the outline covers the image
    EXPECT_TRUE(OnlyBoxIs(0, 0, 40, 30, Black));

    // A width below 1 draws 1 pixel wide, the end point left out.
    image.Fill(White);
    canvas.SetPenWidth(-7);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    EXPECT_EQ(Marked(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(ImageCanvasTest, LinesFromFarOutsideHitTheSamePixels)
{
    // From (-1000, -500) to (1000, 500): step i has the row round(i / 2),
    // halves away from the start, so column x >= 0 is on row (x + 1) / 2.
    canvas.MoveTo(-1000, -500);
    // Worked through for column 1: that is step 1001, half of it is 500.5, rounded to 501, so the
    // row is -500 + 501 = 1. Column 2 is step 1002, also row 1.
    canvas.LineTo(1000, 500);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 40; ++x)
        if ((x + 1) / 2 < 30)
            expected.insert({x, (x + 1) / 2});
    EXPECT_EQ(Marked(), expected);
}

TEST_F(ImageCanvasTest, EveryDrawingOperationReportsTheBoxItWrote)
{
    std::vector<Rect> changes;
    // From here on each report is appended in the order of the calls, so the final comparison
    // checks number, order and extent together.
    canvas.SetChangeHandler([&](const Rect& box) { changes.push_back(box); });
    canvas.SetPenColor(clRed);
    canvas.SetPenWidth(3);
    canvas.SetBrushColor(clBlue);
    canvas.MoveTo(1, 1);
    // Moving writes no pixels, so it reports nothing.
    EXPECT_TRUE(changes.empty());
    canvas.FillRect(Rect{-5, 2, 7, 4});
    canvas.Rectangle(1, 1, 5, 5); // the 3-pixel outline reaches one pixel out
    canvas.Ellipse(10, 10, 20, 16);
    canvas.LineTo(9, 9); // from (1, 1), end point left out, pen square 3 wide
    canvas.MoveTo(100, 100);
    canvas.LineTo(120, 120); // wholly outside: nothing written, nothing reported
    canvas.FillRect(Rect{50, 0, 60, 10});
    // The fill is cut at column 0. The line's pixels (1, 1) to (8, 8) grow by one on each side to
    // [0, 10). The line still starts at (1, 1), so the rectangle and the ellipse left the current
    // position alone. Each of them sends one report covering fill and outline together.
    const std::vector<Rect> expected = {{0, 2, 7, 4}, {0, 0, 6, 6}, {9, 9, 21, 17}, {0, 0, 10, 10}};
    EXPECT_EQ(changes, expected);
}

TEST_F(ImageCanvasTest, ClipRectLimitsEveryOperation)
{
    canvas.SetClipRect(Rect{-10, 5, 20, 12});
    // The clip box is cut to the image, so left becomes 0 instead of -10.
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, 5, 20, 12}));
    canvas.SetBrushColor(clBlack);
    canvas.SetPenColor(clBlack);
    canvas.FillRect(Rect{0, 0, 40, 30});
    canvas.SetPenWidth(5);
    // Its outline starts at column 23, past the clip box's right edge at 20. As everything is
    // drawn in black, any spill from these shapes would fail the check below.
    canvas.Rectangle(25, 0, 35, 30);
    canvas.Ellipse(0, 0, 40, 30);
    canvas.MoveTo(0, 29);
    canvas.LineTo(39, 0);
    EXPECT_TRUE(OnlyBoxIs(0, 5, 20, 12, Black));

    // A new clip box replaces the old one instead of narrowing it further: the full image comes
    // back.
    canvas.SetClipRect(Rect{0, 0, INT32_MAX, INT32_MAX});
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, 0, 40, 30}));
    canvas.SetClipRect(Rect{50, 50, 60, 60}); // beyond the image: nothing to draw on
    // The clip box has no width left; its exact position is not tested.
    EXPECT_EQ(canvas.ClipRect().left, canvas.ClipRect().right);
    int changes = 0;
    canvas.SetChangeHandler([&](const Rect&) { ++changes; });
    canvas.FillRect(Rect{0, 0, 40, 30});
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace vlnoska
