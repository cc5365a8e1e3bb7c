/*
 * Checks the drawing of dashed curves twice over. First DrawCurve, which learns about a curve only
 * through the values and extremes of a time span, is compared pixel by pixel with a slow reference
 * that samples the function itself, on a small plot at one and two device pixels per pixel. Then a
 * whole model with curves and a trace is drawn in two orders that must give equal pictures. Both
 * sides of a comparison start from the same mappings and background, so a difference can only come
 * from the drawing.
 */
#include "platform/chart/model/curvepainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/support/fixedmeasure.h"

// The dashed curves beneath the traces against a renderer of their own: each
// column's rows from the function sampled 4000 times across the column (not
// from the curve's extremes), the dashes counted pixel by pixel, the pen's
// squares painted one by one.
namespace vlnoska {
namespace {

using test::FixedMeasure;

// Already a pixel, whereas the two colours below have red in the low byte and go through
// OpaquePixel before they are compared with one.
constexpr std::uint32_t Background = 0xFFF0F0F0;
constexpr TColor CurveColour = 0x0000FF; // red
constexpr TColor TraceColour = 0xFF0000; // blue

// A curve from a function and a flag whether its extremes lie at its ends only.
class FunctionCurve : public ChartCurve {
public:
    // The second function must give, for any span asked for, the values at both ends and the
    // lowest and highest value between them, in agreement with the first.
    FunctionCurve(std::function<double(double)> f, std::function<Span(double, double)> over)
        : f_(std::move(f)), over_(std::move(over))
    {
    }
    Span Over(double from, double to) const override { return over_(from, to); }
    // Not part of ChartCurve: the code under test sees only Over, and the reference only At, so
    // the two reach the rows by separate ways.
    double At(double t) const { return f_(t); }

private:
    std::function<double(double)> f_;
    std::function<Span(double, double)> over_;
};

std::shared_ptr<FunctionCurve> Linear(double a, double b)
{
    auto f = [a, b](double t) { return a + b * t; };
    return std::make_shared<FunctionCurve>(f, [f](double from, double to) {
        const double s = f(from), e = f(to);
        // A straight line has its extremes at its ends, so the smaller and the larger end value
        // are enough.
        return ChartCurve::Span{s, e, std::min(s, e), std::max(s, e)};
    });
}

// 1.5 sin(w t), its extremes where w t = pi/2 + j pi lies inside.
std::shared_ptr<FunctionCurve> Sine(double w)
{
    auto f = [w](double t) { return 1.5 * std::sin(w * t); };
    return std::make_shared<FunctionCurve>(f, [f, w](double from, double to) {
        const double s = f(from), e = f(to);
        double low = std::min(s, e), high = std::max(s, e);
        const double pi = 3.141592653589793;
        // Starts with the first turning point at or after from. For w = 25 and from = 0, j begins
        // at 0 and the first one is at pi / 50, about 0.063 s; the loop stops past to.
        for (double j = std::ceil((w * from - pi / 2) / pi); (pi / 2 + j * pi) <= w * to; ++j) {
            // The turning points alternate: even j is a top of 1.5, odd j a bottom of -1.5. The
            // absolute value keeps this right for negative j.
            const bool top = std::fmod(std::fabs(j), 2.0) == 0;
            (top ? high : low) = top ? 1.5 : -1.5;
        }
        return ChartCurve::Span{s, e, low, high};
    });
}

// The plot: 0..10 s over columns 5..94, -2..2 m over rows 54..5 (device
// pixels at ratio 1; twice that at ratio 2).
struct Plot {
    explicit Plot(int ratio)
        : box{5 * ratio, 5 * ratio, 95 * ratio, 55 * ratio},
          x(0, 10, box.left, box.right - 1),
          y(-2, 2, box.bottom - 1, box.top),
          pen(ratio),
          pixels(100 * ratio, 60 * ratio, Background)
    {
    }
    // Must stay ahead of the mappings: members are set up in the order of their declaration, and
    // both mappings read the box.
    Rect box;
    AxisMapping x;
    AxisMapping y;
    // The side of the square pen in device pixels, equal to the ratio.
    int pen;
    PixelBuffer pixels;
};

// The reference: sampled rows, dashes counted one pixel at a time, squares.
void ReferenceCurve(Plot& p, const FunctionCurve& curve, double start)
{
    const std::uint32_t colour = OpaquePixel(CurveColour);
    // Runs on from column to column, so the dashes follow the whole curve and do not begin anew in
    // each column.
    long long count = 0;
    for (int c = p.box.left; c < p.box.right; ++c) {
        const double t0 = p.x.FirstValueAtPixel(c);
        const double t1 = p.x.FirstValueAtPixel(c + 1);
        // The column ends before the curve starts. The one that holds the start is kept and
        // sampled from the start on.
        if (t1 < start)
            continue;
        const double from = std::max(t0, start);
        // Beyond any row, so the first sample sets both.
        int top = 1 << 30, bottom = -(1 << 30);
        constexpr int Samples = 4000;
        for (int j = 0; j <= Samples; ++j) {
            // The last sample is t1 itself, free of rounding. It is also the next column's first,
            // so neighbouring columns share a row and the curve has no gaps.
            const double t = j == Samples ? t1 : from + (t1 - from) * j / Samples;
            const int row = p.y.ToPixel(curve.At(t));
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
        top = std::max(top, p.box.top);
        bottom = std::min(bottom, p.box.bottom - 1);
        // The curve is outside the plot here. Such a column draws nothing and does not advance the
        // dashes; nor do rows cut off above.
        if (top > bottom)
            continue;
        // Rows are counted in the direction the curve runs: from the top when the value falls,
        // from the bottom when it rises. A level curve counts as falling.
        const bool down = curve.At(t1) <= curve.At(from);
        for (int k = 0; k <= bottom - top; ++k, ++count) {
            // Four pen widths drawn, then two left out: at ratio 2 that is 8 pixels on and 4 off.
            if (count % (6 * p.pen) >= 4 * p.pen)
                continue;
            const int row = down ? top + k : bottom - k;
            // The pen's square grows right and down from its pixel, and is cut off at the plot's
            // right and bottom edges.
            for (int dx = 0; dx < p.pen; ++dx)
                for (int dy = 0; dy < p.pen; ++dy)
                    if (c + dx < p.box.right && row + dy < p.box.bottom)
                        p.pixels.SetPixel(c + dx, row + dy, colour);
        }
    }
}

int CountOf(const PixelBuffer& pixels, std::uint32_t colour)
{
    return static_cast<int>(std::count(pixels.Pixels().begin(), pixels.Pixels().end(), colour));
}

TEST(CurvePainter, DrawsEachColumnsRowsDashedAlongTheCurve)
{
    struct Case {
        const char* name;
        std::shared_ptr<FunctionCurve> curve;
        double start; // s
        // At ratio 1; guards against a reference that is empty itself and so would match a curve
        // that was never drawn.
        int minimumPixels;
    };
    const Case table[] = {
        {"flat", Linear(0.3, 0), 0, 50},
        {"falling steeply", Linear(1.9, -0.38), 0, 80}, // 3.4 rows a column, then out of the plot
        {"rising gently, from 2.5 s", Linear(-1.8, 0.25), 2.5, 40},
        {"a sine turning within columns", Sine(25), 0, 300},
        {"a slow sine beyond the plot", Sine(0.9), 0, 60},
    };
    for (const int ratio : {1, 2}) {
        for (const Case& c : table) {
            SCOPED_TRACE(testing::Message() << c.name << " at ratio " << ratio);
            Plot drawn(ratio);
            Plot expected(ratio);
            {
                TraceRaster raster(drawn.pixels.View(), drawn.box, OpaquePixel(CurveColour), nullptr, drawn.pen);
                DrawCurve(CurveLine{c.curve, CurveColour, c.start}, CurveColumnStarts(drawn.x, drawn.box), drawn.y,
                          drawn.box, drawn.pen, raster);
            }
            ReferenceCurve(expected, *c.curve, c.start);
            const int pixels = CountOf(expected.pixels, OpaquePixel(CurveColour));
            // Scaled by the ratio only, although a wider pen covers more, as it is just a lower
            // bound.
            EXPECT_GE(pixels, c.minimumPixels * ratio);
            EXPECT_EQ(CountOf(drawn.pixels, OpaquePixel(CurveColour)), pixels);
            // Goes over the whole buffer and not just the plot, so a pixel painted into the margin
            // fails too.
            for (int y = 0; y < drawn.pixels.Height(); ++y)
                for (int x = 0; x < drawn.pixels.Width(); ++x)
                    ASSERT_EQ(drawn.pixels.Pixel(x, y), expected.pixels.Pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

TEST(CurvePainter, AFlatCurvesDashesAreFourColumnsThenTwoGaps)
{
    Plot p(1);
    {
        TraceRaster raster(p.pixels.View(), p.box, OpaquePixel(CurveColour), nullptr, 1);
        DrawCurve(CurveLine{Linear(0, 0), CurveColour, 0}, CurveColumnStarts(p.x, p.box), p.y, p.box, 1, raster);
    }
    const int row = p.y.ToPixel(0);
    std::string pattern;
    // Fourteen columns hold two full periods of six and the start of a third.
    for (int c = p.box.left; c < p.box.left + 14; ++c)
        pattern += p.pixels.Pixel(c, row) == OpaquePixel(CurveColour) ? '#' : '.';
    // A level curve has one row in each column, so a step of the dash count is a step of one
    // column.
    EXPECT_EQ(pattern, "####..####..##");
}

// In a picture the curves lie beneath the traces: the kept coverage draws
// them after the traces where no trace is, and the result is that of
// drawing the curves first and the traces over them.
TEST(CurvePainter, CurvesLieBeneathTheTracesInThePicture)
{
    ChartModel model;
    model.BottomAxis().SetAutomatic(false);
    model.LeftAxis().SetAutomatic(false);
    model.LeftAxis().SetMaximum(16);
    model.LeftAxis().SetMinimum(-16);
    model.BottomAxis().SetMaximum(50);
    FastLineSeries& trace = model.AddSeries(TraceColour);
    for (int i = 1; i <= 1000; ++i)
        trace.AddXY(0.05 * i, 15 * std::cos(0.05 * i * 1.01));
    // The first curve runs from 0 s within -1.5..1.5 m. The second starts at 5 s at 1 m and rises
    // to 10 m, so the trace, swinging between about -15 and 15 m, crosses both.
    model.SetCurves({CurveLine{Sine(1), CurveColour, 0}, CurveLine{Linear(0, 0.2), 0x008000, 5}});
    FixedMeasure measure;
    // Each call uses a new buffer and a new picture, so nothing is carried over. The axis ranges
    // are applied before Begin, which lays out the picture, and DrawTraces comes last.
    auto draw = [&](double ratio, ChartPicture::TraceDrawing drawing) {
        PixelBuffer pixels(ChartPicture::DeviceLength(400, ratio), ChartPicture::DeviceLength(300, ratio));
        ChartPicture picture;
        model.ApplyAxisRanges();
        picture.Begin(pixels.View(), model, 400, 300, ratio, measure);
        picture.DrawTraces(pixels.View(), model, drawing);
        return pixels;
    };
    for (const double ratio : {1.0, 2.0}) {
        const PixelBuffer indexed = draw(ratio, ChartPicture::TraceDrawing::Indexed);
        const PixelBuffer overdraw = draw(ratio, ChartPicture::TraceDrawing::Overdraw);
        // The three counts show that both curves and the trace can be seen; two pictures without
        // them would be equal as well.
        EXPECT_GT(CountOf(indexed, OpaquePixel(CurveColour)), 300 * ratio);
        EXPECT_GT(CountOf(indexed, OpaquePixel(0x008000)), 100 * ratio);
        EXPECT_GT(CountOf(indexed, OpaquePixel(TraceColour)), 1000 * ratio);
        // Equal in every pixel, those where a trace crosses a curve included.
        EXPECT_TRUE(indexed == overdraw);
    }
    // Without curves the picture is the traces' alone.
    const PixelBuffer with = draw(1, ChartPicture::TraceDrawing::Indexed);
    model.SetCurves({});
    const PixelBuffer without = draw(1, ChartPicture::TraceDrawing::Indexed);
    EXPECT_EQ(CountOf(without, OpaquePixel(CurveColour)), 0);
    // A curve never covers a trace, so taking the curves away must not change the number of trace
    // pixels.
    EXPECT_EQ(CountOf(without, OpaquePixel(TraceColour)), CountOf(with, OpaquePixel(TraceColour)));
}

} // namespace
} // namespace vlnoska
