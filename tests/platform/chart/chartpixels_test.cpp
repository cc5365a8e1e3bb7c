#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/color.h"
#include "tests/platform/chart/charttestsupport.h"

// The per-column index must draw exactly the pixels of drawing every segment.
namespace vlnoska {
namespace {

// The three drawings agree: through the index and segment by segment, both
// newest first with the coverage, and oldest first with plain overdraw.
// The number of the picture's pixels in the colours of the chart's traces.
// Traces in black or in the background's colour are not counted: the frame,
// the ticks and the background have those colours too.
int TracePixels(const QImage& picture, const ChartWidget& chart)
{
    std::vector<QRgb> colours;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const QRgb colour = OpaquePixel(chart.Series(i).SeriesColor());
        if (colour != OpaquePixel(clBlack) && colour != OpaquePixel(ChartWidget::BackgroundColor)
            && std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    }
    int n = 0;
    for (const QRgb colour : colours)
        n += test::CountColour(picture, colour);
    return n;
}

// The three drawings agree, and they draw the traces: at least
// `minimumTracePixels` pixels in the traces' colours (two empty pictures
// agree whatever the drawing does), and at most `maximumTracePixels`.
::testing::AssertionResult SamePixels(ChartWidget& chart, int minimumTracePixels, qreal ratio = 0,
                                      int maximumTracePixels = std::numeric_limits<int>::max())
{
    QImage indexed, everySegment, overdraw;
    chart.Render(indexed, ChartWidget::TraceDrawing::Indexed, ratio);
    chart.Render(everySegment, ChartWidget::TraceDrawing::EverySegment, ratio);
    chart.Render(overdraw, ChartWidget::TraceDrawing::Overdraw, ratio);
    const ::testing::AssertionResult first = test::SameImages(indexed, "indexed", everySegment, "every segment");
    if (!first)
        return first;
    const ::testing::AssertionResult second
        = test::SameImages(everySegment, "every segment with coverage", overdraw, "overdraw");
    if (!second)
        return second;
    const int traced = TracePixels(indexed, chart);
    if (traced < minimumTracePixels)
        return ::testing::AssertionFailure() << "the same pictures, but only " << traced << " pixels of the traces, "
                                             << minimumTracePixels << " expected at least";
    if (traced > maximumTracePixels)
        return ::testing::AssertionFailure() << "the same pictures, but " << traced << " pixels of the traces, "
                                             << maximumTracePixels << " expected at most";
    return ::testing::AssertionSuccess() << traced << " pixels of the traces";
}

// Counts the pixels of a colour, to make sure a case draws something.
int CountColour(ChartWidget& chart, QRgb colour)
{
    QImage image;
    chart.Render(image);
    return test::CountColour(image, colour);
}

struct DataCase {
    const char* name;
    // For the automatic range and each view in turn: '+' where the traces
    // show, '0' where they draw nothing: a single point, or every point on
    // one pixel (a segment draws no pixel of its end), as the data of about
    // +-20 is in the view of +-1e300.
    const char* draws;
    int points;
    std::function<double(int, std::mt19937_64&)> x;
    std::function<double(int, std::mt19937_64&)> y;
};

class ChartPixels : public ::testing::Test {
protected:
    ChartPixels() { chart.resize(753, 690); }
    ChartWidget chart;
};

TEST_F(ChartPixels, IndexedDrawingEqualsEverySegment)
{
    const DataCase cases[] = {
        {"random walk, many points per column", "++++0+", 200000, [](int i, auto&) { return i * 0.001; },
         [](int, auto& r) { return std::uniform_real_distribution<double>(-20, 20)(r); }},
        {"oscillation", "++++0+", 30000, [](int i, auto&) { return (i + 1) * 0.05; },
         [](int i, auto&) { return 16 * std::cos(0.3 * (i + 1) * 0.05); }},
        {"spikes to 1e300", "++++++", 50000, [](int i, auto&) { return i * 0.01; },
         [](int i, auto&) { return i % 997 == 0 ? 1e300 : (i % 1499 == 0 ? -1e300 : 0.5); }},
        {"steps and flat runs", "++++0+", 40000, [](int i, auto&) { return i * 0.002; },
         [](int i, auto&) { return static_cast<double>((i / 777) % 5) * 3 - 6; }},
        {"huge x jumps", "++++++", 3000, [](int i, auto&) { return i < 1500 ? i * 0.1 : 1e300 * (i - 1499); },
         [](int i, auto&) { return std::sin(i * 0.7) * 10; }},
        {"few points", "++++0+", 3, [](int i, auto&) { return i * 20.0; }, [](int i, auto&) { return i * 5.0; }},
        {"one point", "000000", 1, [](int, auto&) { return 10.0; }, [](int, auto&) { return 1.0; }},
        {"all on one pixel", "+00+0+", 500, [](int i, auto&) { return 10 + i * 1e-9; }, [](int, auto&) { return 2.0; }},
        {"repeated x, steep", "++++0+", 5000, [](int i, auto&) { return (i / 50) * 0.5; },
         [](int, auto& r) { return std::uniform_real_distribution<double>(-1e6, 1e6)(r); }},
    };
    // The deep zoom and the empty range (minimum = maximum) lie about a
    // point a quarter into the data.
    const auto views = [](const FastLineSeries& s) {
        const std::size_t quarter = s.Count() / 4;
        const double x = s.X(quarter), y = s.Y(quarter);
        return std::vector<ChartViewRange>{
            {0, 50, -16, 16},                         // the run's axes
            {-3, 7.5, -3, 2},                         // points left and right of the plot
            {x - 0.125, x + 0.125, y - 0.1, y + 0.1}, // deep zoom
            {-1e300, 1e300, -1e300, 1e300},
            {x, x, y, y}, // empty ranges
        };
    };
    std::mt19937_64 rng(11);
    for (const DataCase& c : cases) {
        while (chart.SeriesCount() > 0)
            chart.DeleteSeries(chart.Series(0));
        FastLineSeries& s = chart.AddSeries(0x0000FF);
        FastLineSeries& s2 = chart.AddSeries(0x008000); // a second trace, shifted
        for (int i = 0; i < c.points; ++i) {
            const double x = c.x(i, rng);
            const double y = c.y(i, rng);
            s.AddXY(x, y);
            s2.AddXY(x, y * 0.5 + 1);
        }
        SCOPED_TRACE(c.name);
        // The axes' own automatic range, then fixed views.
        const auto expect = [&c](std::size_t view) { return c.draws[view] == '+' ? 1 : 0; };
        EXPECT_TRUE(SamePixels(chart, expect(0), 0, expect(0) == 0 ? 0 : std::numeric_limits<int>::max()))
            << "automatic";
        std::size_t view = 0;
        for (const ChartViewRange& v : views(s)) {
            ++view;
            chart.ZoomTo(v);
            if (v.xMin == v.xMax) {
                chart.ResetZoom();
                chart.BottomAxis().SetAutomatic(false);
                chart.LeftAxis().SetAutomatic(false);
                chart.BottomAxis().SetMaximum(std::max(v.xMax, chart.BottomAxis().Minimum()));
                chart.BottomAxis().SetMinimum(chart.BottomAxis().Maximum());
                chart.LeftAxis().SetMaximum(std::max(v.yMax, chart.LeftAxis().Minimum()));
                chart.LeftAxis().SetMinimum(chart.LeftAxis().Maximum());
            }
            EXPECT_TRUE(SamePixels(chart, expect(view), 0, expect(view) == 0 ? 0 : std::numeric_limits<int>::max()))
                << "view " << v.xMin << ".." << v.xMax;
            chart.ResetZoom();
            chart.BottomAxis().SetAutomatic(true);
            chart.LeftAxis().SetAutomatic(true);
        }
    }
}

TEST_F(ChartPixels, EqualWhileTheRangeChangesEveryStep)
{
    // Like a run: the time axis follows the newest point at every redraw.
    chart.resize(300, 200);
    FastLineSeries& s = chart.AddSeries(clBlue);
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> noise(-1, 1);
    double t = 0;
    for (int step = 0; step < 400; ++step) {
        const int burst = step % 7 == 0 ? 500 : 1;
        for (int j = 0; j < burst; ++j) {
            t += 0.05;
            s.AddXY(t, 10 * std::sin(t) + noise(rng));
        }
        ASSERT_TRUE(SamePixels(chart, 1)) << "step " << step;
    }
    EXPECT_GT(CountColour(chart, OpaquePixel(clBlue)), 1000);
}

TEST_F(ChartPixels, EqualWhereNewerTracesHideOlderOnes)
{
    // Older traces are passed over column by column where newer ones already
    // cover every row they could reach; what shows of them must not change.
    // Dense oscillations of different amplitudes hide one another in some
    // columns and not in others; sparse traces cross hidden columns with
    // long segments, and a lone spike shows through.
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    const double amplitudes[] = {3, 14, 9, 15, 2, 15, 6, 12, 15};
    for (std::size_t k = 0; k < std::size(amplitudes); ++k) {
        FastLineSeries& s = chart.AddSeries(static_cast<TColor>(0x102030 * (k + 1)));
        const bool sparse = k % 3 == 1;
        const int points = sparse ? 40 : 20000 + 3000 * static_cast<int>(k);
        const double step = 50.0 / points;
        for (int i = 0; i < points; ++i) {
            const double t = i * step;
            double y = amplitudes[k] * std::cos((1.5 + 0.4 * static_cast<double>(k)) * t) + noise(rng);
            if (k == 2 && i == points / 2)
                y = 15.5; // one point above every newer trace
            s.AddXY(t, y);
        }
    }
    test::SetRunAxes(chart);
    EXPECT_TRUE(SamePixels(chart, 1000)) << "the run's axes";
    const ChartViewRange views[] = {{10, 20, -16, 16}, {-5, 30, -4, 4}, {24.9, 25.1, 10, 16}};
    for (const ChartViewRange& v : views) {
        chart.ZoomTo(v);
        EXPECT_TRUE(SamePixels(chart, 100)) << "view " << v.xMin << ".." << v.xMax;
    }
}

TEST_F(ChartPixels, CoverageEqualsOverdrawOnRandomAndAdversarialTraces)
{
    // Newest first with the coverage must give what oldest first with
    // overdraw gives, however the traces lie over one another: random walks
    // of random density, copies of a trace in another colour, a trace in the
    // background's colour, single points, vertical runs at one X, traces
    // wholly outside the plot and traces that end on column boundaries.
    chart.resize(300, 220);
    test::SetRunAxes(chart, 20, 10);
    ChartWidget empty;
    empty.resize(300, 220);
    test::SetRunAxes(empty, 20, 10);
    QImage blank;
    empty.Render(blank);
    std::mt19937_64 rng(41);
    std::uniform_real_distribution<double> unit(0, 1);
    const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000, ChartWidget::BackgroundColor, 0x808080};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        while (chart.SeriesCount() > 0)
            chart.DeleteSeries(chart.Series(0));
        const int traces = 2 + static_cast<int>(unit(rng) * 10);
        for (int k = 0; k < traces; ++k) {
            FastLineSeries& s = chart.AddSeries(colours[static_cast<std::size_t>(k + round) % std::size(colours)]);
            // The newest trace a random walk in the plot, so that something shows.
            const int drawnKind = static_cast<int>(unit(rng) * 6);
            const int kind = k == traces - 1 ? 5 : drawnKind;
            if (kind == 0 && k > 0) { // a copy of the trace before
                const FastLineSeries& before = chart.Series(k - 1);
                for (std::size_t i = 0; i < before.Count(); ++i)
                    s.AddXY(before.X(i), before.Y(i));
            } else if (kind == 1) { // one point
                s.AddXY(unit(rng) * 20, unit(rng) * 20 - 10);
            } else if (kind == 2) { // a vertical run at one X
                const double x = unit(rng) * 20;
                for (int i = 0; i < 50; ++i)
                    s.AddXY(x, unit(rng) * 30 - 15);
            } else if (kind == 3) { // outside the plot, above it and right of it
                for (int i = 0; i < 100; ++i)
                    s.AddXY(i < 50 ? i * 0.4 : 20.5 + i, 11 + unit(rng));
            } else { // a random walk, from sparse to many points a column
                const int points = static_cast<int>(std::pow(10.0, 1 + unit(rng) * 4));
                const double spread = unit(rng) * 6;
                double y = unit(rng) * 16 - 8;
                double x = kind == 4 ? -1 : 0; // starting left of the plot, or on its first boundary
                for (int i = 0; i < points; ++i) {
                    s.AddXY(x, y);
                    x += 22.0 / points;
                    y = std::clamp(y + (unit(rng) - 0.5) * spread, -12.0, 12.0);
                }
            }
        }
        // Some trace shows in each round (black and the background's colour
        // are among the traces' colours here, so the pixels are counted
        // against the same chart without traces).
        ASSERT_TRUE(SamePixels(chart, 0));
        QImage drawn;
        chart.Render(drawn);
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != blank.pixel(x, y);
        EXPECT_GT(differing, 0) << "no trace shows";
    }
}

TEST_F(ChartPixels, DrawnAtDevicePixelsWhenTheRatioIsTwo)
{
    // At a device pixel ratio of 2 the chart has twice the pixels each way,
    // drawn at that density (not the picture at ratio 1 magnified): lines
    // two pixels wide, no blended colours in the plot, and traces that
    // follow the data on the finer grid.
    chart.resize(300, 220);
    chart.SetTitle("Graf");
    test::SetRunAxes(chart);
    FastLineSeries& flat = chart.AddSeries(0x0000FF); // red, older
    FastLineSeries& wave = chart.AddSeries(0xFF0000); // blue, newer
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    for (int i = 0; i <= 20000; ++i) {
        const double t = i * 0.0025;
        flat.AddXY(t, 0);
        wave.AddXY(t, 12 * std::sin(t) + (i > 10000 ? noise(rng) : 0));
    }
    EXPECT_TRUE(SamePixels(chart, 1000, 2));

    QImage one, two;
    chart.Render(one, ChartWidget::TraceDrawing::Indexed, 1);
    chart.Render(two, ChartWidget::TraceDrawing::Indexed, 2);
    ASSERT_EQ(two.size(), one.size() * 2);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    const QRect plot = chart.PlotRect();
    const QRect devicePlot(plot.topLeft() * 2, plot.size() * 2);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
    const QRgb grid = qRgb(0xC8, 0xC8, 0xC8), background = OpaquePixel(ChartWidget::BackgroundColor);
    for (int y = devicePlot.top(); y <= devicePlot.bottom(); ++y)
        for (int x = devicePlot.left(); x <= devicePlot.right(); ++x) {
            const QRgb p = two.pixel(x, y);
            ASSERT_TRUE(p == red || p == blue || p == grid || p == background) << x << "," << y << std::hex << " " << p;
        }
    // The frame: two device pixels wide.
    const int middle = devicePlot.center().x();
    EXPECT_EQ(two.pixel(middle, devicePlot.top() - 1), black);
    EXPECT_EQ(two.pixel(middle, devicePlot.top() - 2), black);
    EXPECT_EQ(two.pixel(middle, devicePlot.top() - 3), background);
    // The older, flat trace: two rows thick wherever the wave is away.
    const int column = devicePlot.left() + 4;
    int redRows = 0;
    for (int y = devicePlot.top(); y <= devicePlot.bottom(); ++y)
        redRows += two.pixel(column, y) == red;
    EXPECT_EQ(redRows, 2);
    // Not the picture at ratio 1 magnified: the title's text and the noisy
    // half of the wave differ from it.
    const QImage magnified = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    auto differs = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (two.pixel(x, y) != magnified.pixel(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(differs(QRect(0, 0, two.width(), devicePlot.top() - 4)));
    EXPECT_TRUE(differs(devicePlot.adjusted(devicePlot.width() / 2, 0, 0, 0)));
}

TEST_F(ChartPixels, TracesAreClippedToThePlotAndDrawnInOrder)
{
    test::SetRunAxes(chart);
    FastLineSeries& older = chart.AddSeries(0x0000FF);
    FastLineSeries& newer = chart.AddSeries(0xFF0000);
    for (int i = 0; i <= 2000; ++i) {
        older.AddXY(i * 0.05, 40 * std::sin(i * 0.05)); // beyond +-16
        newer.AddXY(i * 0.05, 0);
    }
    QImage image;
    chart.Render(image);
    const QRect plot = chart.PlotRect();
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == red || p == blue) {
                ASSERT_TRUE(plot.contains(x, y)) << x << "," << y;
                ++inside;
            }
        }
    EXPECT_GT(inside, 1000);
    // The newer (blue) trace lies on top of the older where they cross; the
    // older one is cut at the top and bottom borders.
    const int zeroRow = (plot.top() + plot.bottom()) / 2; // y = 0 m, truncated
    int blueOnZeroRow = 0;
    for (int x = plot.left(); x <= plot.right(); ++x)
        blueOnZeroRow += image.pixel(x, zeroRow) == blue;
    EXPECT_EQ(blueOnZeroRow, plot.width());
    int redOnTopRow = 0;
    for (int x = plot.left(); x <= plot.right(); ++x)
        redOnTopRow += image.pixel(x, plot.top()) == red;
    EXPECT_GT(redOnTopRow, 0); // where it leaves and re-enters the plot
}

} // namespace
} // namespace vlnoska
