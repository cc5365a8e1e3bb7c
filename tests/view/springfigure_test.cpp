/*
 * Checks the spring figure's geometry and its order of drawing as text and integers, with no
 * pixels involved. A recording canvas turns each drawing or setter call into one string; helpers
 * run a frame on a fresh recorder and parse the LineTo strings back into points. The tests compare
 * those points, the bob's ellipse and the rows from SpringEndY and FrameBottom with worked values.
 * They then push the same functions to their limits: zero length, huge displacements, NaN, few or
 * zero steps, and arguments whose arithmetic leaves 32 bits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/core/errors.h"
#include "view/springfigure.h"

namespace vlnoska {
namespace {

// Logs every canvas call as text, in order.
class RecordingCanvas : public Canvas {
public:
    std::vector<std::string> calls;

    void SetPenColor(TColor c) override
    {
        Log("PenColor", c);
        penColor_ = c;
    }
    void SetPenWidth(int w) override
    {
        Log("PenWidth", w);
        penWidth_ = w;
    }
    void SetPenStyle(PenStyle s) override
    {
        Log("PenStyle", s == PenStyle::Solid ? "Solid" : "Clear");
        penStyle_ = s;
    }
    // The getters answer from the stored state and log nothing, so code that reads a pen or brush
    // setting leaves the compared sequence unchanged.
    TColor GetPenColor() const override { return penColor_; }
    int GetPenWidth() const override { return penWidth_; }
    PenStyle GetPenStyle() const override { return penStyle_; }
    void SetBrushColor(TColor c) override
    {
        Log("BrushColor", c);
        brushColor_ = c;
    }
    TColor GetBrushColor() const override { return brushColor_; }
    Rect ClipRect() const override { return Rect{0, 0, 129, 673}; }
    void FillRect(const Rect& r) override { Log("FillRect", r.left, r.top, r.right, r.bottom); }
    void Rectangle(int l, int t, int r, int b) override { Log("Rectangle", l, t, r, b); }
    void Ellipse(int l, int t, int r, int b) override { Log("Ellipse", l, t, r, b); }
    void MoveTo(int x, int y) override { Log("MoveTo", x, y); }
    void LineTo(int x, int y) override { Log("LineTo", x, y); }

private:
    // The fold puts one space before each argument, so Log("MoveTo", 60, 10) stores "MoveTo 60
    // 10". LinePoints and the tests that parse the bob's box rely on this format.
    template <typename... Args>
    void Log(const char* name, const Args&... args)
    {
        std::ostringstream out;
        out << name;
        ((out << ' ' << args), ...);
        calls.push_back(out.str());
    }

    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    TColor brushColor_ = clWhite;
};

// The defaulted comparison lets whole vectors of points be compared with ==.
struct Point {
    int x;
    int y;
    friend bool operator==(const Point&, const Point&) = default;
};

// GoogleTest finds this operator through the namespace of Point and prints coordinates in a
// failure instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << '(' << p.x << ", " << p.y << ')';
}

// The points of the LineTo calls after the MoveTo, in order: lead-in, the
// zig-zag, the return point and the lead-out to the bob.
std::vector<Point> LinePoints(const RecordingCanvas& canvas)
{
    std::vector<Point> points;
    for (const auto& call : canvas.calls) {
        std::istringstream in(call);
        std::string name;
        // Calls without two numbers, such as "PenStyle Solid", fail to parse and leave p unusable,
        // which is harmless because the name is checked before p is kept.
        Point p{};
        in >> name >> p.x >> p.y;
        if (name == "LineTo")
            points.push_back(p);
    }
    return points;
}

std::vector<std::string> FrameCalls(double x)
{
    RecordingCanvas canvas;
    DrawFrame(canvas, x);
    return canvas.calls;
}

TEST(SpringFrame, FullCallSequenceForFifteenMetres)
{
    const auto calls = FrameCalls(15.0);
    const std::vector<std::string> head = {
        "BrushColor 16777215", "FillRect 0 0 129 673", "PenColor 0",   "PenColor 255",
        "PenWidth 5",          "Rectangle 40 5 80 10", "PenColor 0",   "PenWidth 1",
        "PenStyle Solid",      "BrushColor 0",         "MoveTo 60 10", "LineTo 60 14",
        "LineTo 50 17",        "LineTo 70 19",         "LineTo 50 21", "LineTo 70 24",
    };
    // 12 calls up to and including the lead-in, 55 zig-zag lines, then the return line, the
    // lead-out and the ellipse. The head list therefore overlaps the zig-zag by four lines.
    ASSERT_EQ(calls.size(), 12u + 55u + 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    // The far end is row 150, yet the lead-out stops at 149 and the ellipse is centred there: the
    // bob follows the computed end of the line, not the requested row.
    const std::vector<std::string> tail = {
        "LineTo 70 140", "LineTo 50 143", "LineTo 60 145", "LineTo 60 149", "Ellipse 54 143 66 155",
    };
    EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(tail.size()), calls.end()), tail);
}

TEST(SpringFrame, ZigZagAlternatesColumnsFiftyAndSeventy)
{
    const auto points = LinePoints([] {
        RecordingCanvas c;
        DrawFrame(c, 0.0);
        return c;
    }());
    // Lead-in, 55 zig-zag points, return point and lead-out make 58. The assertion must stop the
    // test here, since the loop indexes up to 55.
    ASSERT_EQ(points.size(), 58u);
    int left = 0;
    for (std::size_t i = 1; i <= 55; ++i) {
        // The zig-zag counts in half steps from m = 3 to 57, so points[1] is m = 3. Odd m falls on
        // column 50, and 3, 5, ..., 57 are the 28 left points counted below.
        const int m = static_cast<int>(i) + 2;
        EXPECT_EQ(points[i].x, m % 2 != 0 ? 50 : 70) << "m = " << m;
        EXPECT_LE(points[i - 1].y, points[i].y);
        left += points[i].x == 50;
    }
    EXPECT_EQ(left, 28);
}

// One displacement with its expected rows. An empty firstZig or lastZig checks no zig-zag points
// for that case.
struct FrameCase {
    double x;   // m
    int endY;   // SpringEndY
    int leadIn; // row of the lead-in's end
    std::vector<Point> firstZig;
    std::vector<Point> lastZig;
    int returnRow;
    int bobRow;
};

class SpringFrameCases : public ::testing::TestWithParam<FrameCase> { };

TEST_P(SpringFrameCases, RowsOfTheFigure)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(SpringEndY(c.x), c.endY);
    RecordingCanvas canvas;
    DrawFrame(canvas, c.x);
    const auto points = LinePoints(canvas);
    ASSERT_EQ(points.size(), 58u);
    EXPECT_EQ(points.front(), (Point{60, c.leadIn}));
    for (std::size_t i = 0; i < c.firstZig.size(); ++i)
        EXPECT_EQ(points[1 + i], c.firstZig[i]) << "zig-zag point " << i;
    // The zig-zag ends at points[55], so a list of two is compared with points[54] and points[55].
    for (std::size_t i = 0; i < c.lastZig.size(); ++i)
        EXPECT_EQ(points[56 - c.lastZig.size() + i], c.lastZig[i]) << "zig-zag point from the end " << i;
    EXPECT_EQ(points[56], (Point{60, c.returnRow}));
    EXPECT_EQ(points[57], (Point{60, c.bobRow}));
    std::ostringstream bob;
    bob << "Ellipse 54 " << c.bobRow - 6 << " 66 " << c.bobRow + 6;
    EXPECT_EQ(canvas.calls.back(), bob.str());
}

INSTANTIATE_TEST_SUITE_P(
    Displacements, SpringFrameCases,
    ::testing::Values(
        FrameCase{15.0, 150, 14, {{50, 17}, {70, 19}, {50, 21}, {70, 24}}, {{70, 140}, {50, 143}}, 145, 149},
        FrameCase{0.0, 300, 19, {{50, 24}, {70, 29}, {50, 34}}, {{70, 280}, {50, 285}}, 290, 300},
        FrameCase{-15.0, 450, 24, {{50, 32}, {70, 39}, {50, 46}}, {{70, 420}, {50, 428}}, 435, 450},
        // The first two frames of the default run (m = 1, k = 1, x = 15).
        FrameCase{14.9625, 150, 14, {{50, 17}}, {}, 145, 149}, FrameCase{14.88759375, 151, 14, {}, {}, 146, 150},
        // m = 51 lands on 247.99999...: kept below 248 by the single store.
        FrameCase{
            1.0, 290, 19, {}, {{50, 247}, {70, 252}, {50, 257}, {70, 262}, {50, 266}, {70, 271}, {50, 276}}, 280, 289},
        // L = 0: everything on the anchor row.
        FrameCase{29.0, 10, 10, {{50, 10}, {70, 10}, {50, 10}}, {{70, 10}, {50, 10}}, 10, 10},
        // Far end above the anchor: the spring still hangs down.
        FrameCase{30.0, 0, 10, {}, {}, 19, 20}, FrameCase{35.0, -50, 12, {}, {}, 68, 70},
        // The bob below the bitmap; the last zig-zag point still inside.
        FrameCase{-38.0, 680, 32, {}, {{50, 646}}, 657, 680}));

// Truncation decides the length: 28.95 gives 300 - 289.5 = 10.5, cut to the anchor row 10, so L =
// 0. At 28.9 the row is 11, L is 1 and the red pen is set.
TEST(SpringFrame, PlateIsBlackOnlyForZeroLength)
{
    for (double x : {28.95, 29.0}) {
        const auto calls = FrameCalls(x);
        EXPECT_EQ(calls[3], "PenWidth 5") << x; // no red after the black
        EXPECT_EQ(calls[4], "Rectangle 40 5 80 10");
    }
    EXPECT_EQ(FrameCalls(28.9)[3], "PenColor 255");
}

TEST(SpringFrame, FrameBottomHoldsEveryPrimitive)
{
    // The lowest box edge drawn (bob or plate, 5-pixel outline two rows past
    // the plate's box) lies above FrameBottom for rows all around the bitmap.
    for (double x = -45.0; x <= 40.0; x += 0.37) {
        const auto calls = FrameCalls(x);
        std::istringstream bob(calls.back());
        std::string name;
        int left = 0, top = 0, right = 0, bottom = 0;
        bob >> name >> left >> top >> right >> bottom;
        ASSERT_EQ(name, "Ellipse");
        // FrameBottom is 10 + L + 7. At x = 15 that is 157, while the bob at row 149 has its box
        // bottom at 155. A bob not drawn a row high would reach 156, still below 157.
        EXPECT_LT(bottom, FrameBottom(x)) << "x = " << x;
        EXPECT_LT(10 + 2, FrameBottom(x)) << "x = " << x;
        EXPECT_LE(FrameBottom(x), bottom + 2) << "x = " << x; // no more than a row to spare
    }
    EXPECT_EQ(FrameBottom(15.0), 10 + 140 + 7);
    EXPECT_EQ(FrameBottom(35.0), 10 + 60 + 7);
    EXPECT_EQ(FrameBottom(-1e300), 10 + 46340 + 7);
    // NaN has no figure to bound, so the result is 0 here, whereas SpringEndY raises for the same
    // input.
    EXPECT_EQ(FrameBottom(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The row is 300 - 10 x cut toward zero, so 30.05 gives -0.5 and row 0, not -1. The double nearest
// 0.1 is slightly above it, so extended precision keeps the result just under 299 and the row is
// 298; rounding to double on the way would give 299.
TEST(SpringEndY, ExtendedPrecisionAndTruncationTowardZero)
{
    struct {
        double x;
        int row;
    } cases[] = {
        {0.1, 298},
        {14.9, 150},
        {15.0, 150},
        {0.0, 300},
        {-0.04, 300},
        {0.04, 299},
        {29.95, 0},
        {30.05, 0},
        {30.1, -1},
        {29.0, 10},
        {28.95, 10},
        {-37.0, 670},
        // The limits of a 32-bit squared length, then clamped beyond them.
        {4663.0, -46330},
        {4664.0, -46330},
        {-4605.0, 46350},
        {-4606.0, 46350},
        {1e300, -46330},
        {-1e300, 46350},
        {1e308, -46330},
        {-1e308, 46350},
        {std::numeric_limits<double>::max(), -46330},
        {std::numeric_limits<double>::infinity(), -46330},
        {-std::numeric_limits<double>::infinity(), 46350},
        // 300 - 10 x rounds back to 300 at 64 bits: the row stays 300.
        {std::numeric_limits<double>::denorm_min(), 300},
    };
    // The clamp keeps the length at 46340 or less: 46340 squared is 2147395600, which fits a
    // signed 32-bit integer, and 46341 squared does not. From the anchor at 10 that gives rows
    // -46330 and 46350.
    for (const auto& c : cases)
        EXPECT_EQ(SpringEndY(c.x), c.row) << "x = " << c.x;
    EXPECT_THROW(SpringEndY(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(SpringFrame, HugeDisplacementsDrawTheFigureAtTheLimit)
{
    for (double x : {1e300, -1e300, 1e308, -1e308}) {
        RecordingCanvas atLimit;
        DrawSpring(atLimit, 60, 10, 60, SpringEndY(x), 30);
        RecordingCanvas huge;
        ASSERT_NO_THROW(DrawFrame(huge, x)) << x;
        // The first two calls of a frame are the wipe, BrushColor and FillRect, which DrawSpring
        // alone does not make.
        EXPECT_EQ(std::vector<std::string>(huge.calls.begin() + 2, huge.calls.end()), atLimit.calls) << x;
    }
    // Near the far limit the spring is 46340 pixels long.
    const auto points = LinePoints([] {
        RecordingCanvas c;
        DrawFrame(c, -1e300);
        return c;
    }());
    EXPECT_NEAR(points.back().y, 46350, 1);
}

// The step is stored rounded, so the bob's row can fall just short of a whole number and be cut
// one lower: end row 150 draws at 149, while 300 stays at 300. The count pins this rounding over
// rows 10 to 673, so a change of precision or of the order of operations shows up here.
TEST(SpringFrame, BobOneRowHighFor302Of664Rows)
{
    int oneRowHigh = 0;
    for (int endY = 10; endY <= 673; ++endY) {
        RecordingCanvas canvas;
        DrawSpring(canvas, 60, 10, 60, endY, 30);
        const int bob = LinePoints(canvas).back().y;
        ASSERT_TRUE(bob == endY || bob == endY - 1) << endY;
        oneRowHigh += bob == endY - 1;
    }
    EXPECT_EQ(oneRowHigh, 302);
}

// Zig-zag points run from m = 3 to 2n - 3, which is empty for n below 3 and leaves the lead-in,
// return and lead-out. For n = 2 and L = 140, the first two both land on 10 + 70 = 80.
TEST(SpringDrawing, FewStepsDrawNoZigZag)
{
    for (int n : {2, 1, -3}) {
        RecordingCanvas canvas;
        DrawSpring(canvas, 60, 10, 60, 150, n);
        EXPECT_EQ(LinePoints(canvas).size(), 3u) << "n = " << n;
    }
    RecordingCanvas two;
    DrawSpring(two, 60, 10, 60, 150, 2);
    const std::vector<Point> expected = {{60, 80}, {60, 80}, {60, 150}};
    EXPECT_EQ(LinePoints(two), expected);
}

// The far end supplies only a length: offsets (30, 40) and (-48, -14) both give 50, so the figures
// have the same points, straight below the anchor in column 60.
TEST(SpringDrawing, FarEndBesideTheAnchorStillHangsDown)
{
    RecordingCanvas canvas;
    DrawSpring(canvas, 60, 10, 60 + 30, 10 + 40, 30); // L = 50, s stored low
    EXPECT_EQ(LinePoints(canvas).back(), (Point{60, 59}));
    RecordingCanvas above;
    DrawSpring(above, 60, 10, 60 - 48, 10 - 14, 30); // L = 50 again
    EXPECT_EQ(LinePoints(above), LinePoints(canvas));
}

TEST(SpringDrawing, ArgumentsBeyondThirtyTwoBitsAreErrorsNotOverflow)
{
    RecordingCanvas canvas;
    EXPECT_THROW(DrawSpring(canvas, 60, 10, 60, 10 + 46341, 30), Error);
    EXPECT_NO_THROW(DrawSpring(canvas, 60, 10, 60, 10 + 46340, 30));
    // Here the difference of the coordinates already exceeds 32 bits, before any squaring.
    EXPECT_THROW(DrawSpring(canvas, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 30), Error);
    EXPECT_THROW(DrawSpring(canvas, INT_MIN, 10, INT_MIN, 10, 30), Error);       // plate beyond the left edge
    // The length is only 100, but the spring is drawn downward from INT_MAX, so its rows would
    // pass the integer range.
    EXPECT_THROW(DrawSpring(canvas, 60, INT_MAX, 60, INT_MAX - 100, 30), Error); // spring beyond the bottom
    EXPECT_THROW(DrawSpring(canvas, 60, 10, 60, 150, 0), EZeroDivide);
    // With zero steps the error depends on the length: 140 / 0 is a division by zero, while 0 / 0
    // is an invalid operation.
    EXPECT_THROW(DrawSpring(canvas, 60, 10, 60, 10, 0), EInvalidOp);
}

} // namespace
} // namespace vlnoska
