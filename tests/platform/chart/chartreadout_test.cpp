#include "platform/chart/model/chartreadout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/plotmapping.h"
#include "platform/chart/model/readoutpointer.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/support/fixedmeasure.h"

// The readout's choice against a brute force over every segment and every
// point of every trace (no columns, no index), and its keyboard steps.
namespace vlnoska {
namespace {

using test::FixedMeasure;

constexpr int Width = 300; // pixels: the plot is [72, 276) x [36, 148)
constexpr int Height = 200;

// The squared distance from p to the part of a-b inside the plot's pixel
// centres, or infinity: the parameter range inside each slab, intersected.
double ReferenceDistance2(double px, double py, double ax, double ay, double bx, double by, const Rect& plot)
{
    double lo = 0, hi = 1;
    auto slab = [&](double a, double b, double min, double max) {
        if (a == b)
            return a >= min && a <= max;
        double s = (min - a) / (b - a), e = (max - a) / (b - a);
        if (s > e)
            std::swap(s, e);
        lo = std::max(lo, s);
        hi = std::min(hi, e);
        return lo <= hi;
    };
    if (!slab(ax, bx, plot.left, plot.right - 1) || !slab(ay, by, plot.top, plot.bottom - 1))
        return std::numeric_limits<double>::infinity();
    if (ax == bx) { // exact, as a column of the trace is
        const double a = std::max(std::min(ay, by), static_cast<double>(plot.top));
        const double b = std::min(std::max(ay, by), static_cast<double>(plot.bottom - 1));
        const double dy = std::max({a - py, py - b, 0.0});
        return (px - ax) * (px - ax) + dy * dy;
    }
    const double dx = bx - ax, dy = by - ay;
    double s = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    s = std::clamp(s, lo, hi);
    const double fx = ax + s * dx - px, fy = ay + s * dy - py;
    return fx * fx + fy * fy;
}

std::optional<ReadoutPoint> ReferenceNearest(const ChartModel& model, int px, int py)
{
    const Rect plot = ChartLayout::PlotRect(Width, Height);
    if (!plot.Contains(px, py))
        return std::nullopt;
    const AxisMapping x = PlotXMapping(model.VisibleRange(), plot);
    const AxisMapping y = PlotYMapping(model.VisibleRange(), plot);
    int chosen = -1;
    double chosenDistance = ChartReadout::Radius * ChartReadout::Radius;
    for (int i = model.SeriesCount() - 1; i >= 0; --i) {
        const FastLineSeries& s = model.Series(i);
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < s.Count(); ++j) {
            const double ax = x.ToPixel(s.X(j)), ay = y.ToPixel(s.Y(j));
            best = std::min(best, ReferenceDistance2(px, py, ax, ay, ax, ay, plot));
            if (j + 1 < s.Count())
                best = std::min(best,
                                ReferenceDistance2(px, py, ax, ay, x.ToPixel(s.X(j + 1)), y.ToPixel(s.Y(j + 1)), plot));
        }
        if (best < chosenDistance || (chosen < 0 && best <= chosenDistance)) {
            chosen = i;
            chosenDistance = best;
        }
    }
    if (chosen < 0)
        return std::nullopt;
    const FastLineSeries& s = model.Series(chosen);
    long long best = std::numeric_limits<long long>::max();
    std::size_t index = 0;
    for (std::size_t j = 0; j < s.Count(); ++j) {
        const int cx = x.ToPixel(s.X(j)), cy = y.ToPixel(s.Y(j));
        if (!plot.Contains(cx, cy))
            continue;
        const long long d = static_cast<long long>(cx - px) * (cx - px) + static_cast<long long>(cy - py) * (cy - py);
        if (d < best) {
            best = d;
            index = j;
        }
    }
    if (best == std::numeric_limits<long long>::max()) {
        const double t = x.FirstValueAtPixel(px);
        std::size_t k = 0;
        while (k < s.Count() && s.X(k) < t)
            ++k;
        k = std::min(k, s.Count() - 1);
        auto d2 = [&](std::size_t j) {
            const double dx = x.ToPixel(s.X(j)) - px, dy = y.ToPixel(s.Y(j)) - py;
            return dx * dx + dy * dy;
        };
        if (k > 0 && d2(k - 1) <= d2(k))
            --k;
        index = k;
    }
    return ReadoutPoint{chosen, index};
}

class Readout : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.BottomAxis().SetAutomatic(false);
        model.LeftAxis().SetAutomatic(false);
        model.LeftAxis().SetMaximum(2);
        model.LeftAxis().SetMinimum(-2);
        model.BottomAxis().SetMaximum(10);
    }
    ChartModel model;
};

TEST_F(Readout, ThePointerPicksTheNearestLineThenItsNearestPointAsABruteForceDoes)
{
    // A dense trace (many points a column), one reaching beyond the plot,
    // a sparse one whose points lie far apart, and one without points.
    FastLineSeries& dense = model.AddSeries(0x0000FF);
    for (int i = 1; i <= 5000; ++i)
        dense.AddXY(i * 0.002, 1.5 * std::sin(i * 0.002 * 2.3));
    FastLineSeries& wide = model.AddSeries(0x008000);
    for (int i = 1; i <= 200; ++i)
        wide.AddXY(i * 0.05, 3 * std::cos(i * 0.05 * 1.7));
    FastLineSeries& sparse = model.AddSeries(0xFF0000);
    for (const auto& [t, x] : {std::pair{0.5, -1.9}, {3.0, 1.9}, {3.1, -0.4}, {9.5, 0.7}})
        sparse.AddXY(t, x);
    model.AddSeries(0);
    ChartReadout readout(model);
    std::mt19937 random(35);
    const Rect plot = ChartLayout::PlotRect(Width, Height);
    int found = 0;
    for (const bool zoomed : {false, true}) {
        if (zoomed)
            model.ZoomTo({2.9, 3.3, -0.5, 0.5}); // only lines between far points
        for (int i = 0; i < 3000; ++i) {
            const int px = plot.left + static_cast<int>(random() % static_cast<unsigned>(plot.Width()));
            const int py = plot.top + static_cast<int>(random() % static_cast<unsigned>(plot.Height()));
            const std::optional<ReadoutPoint> want = ReferenceNearest(model, px, py);
            ASSERT_EQ(readout.Nearest(px, py, Width, Height), want) << "at " << px << "," << py << " zoomed " << zoomed;
            found += want.has_value();
        }
    }
    EXPECT_GT(found, 1500); // most pointers lie near some trace
    // Outside the plot, and far from every trace: nothing.
    EXPECT_FALSE(readout.Nearest(plot.left - 1, plot.top + 5, Width, Height));
    model.ResetZoom();
    model.ZoomTo({20, 30, -2, 2});
    EXPECT_FALSE(readout.Nearest(plot.left + 50, plot.top + 50, Width, Height));
}

TEST_F(Readout, TheNewerOfTwoTracesAtTheSameDistanceAndTheEarlierOfTwoPoints)
{
    // Two traces along the same points: the newer one.
    for (int k = 0; k < 2; ++k) {
        FastLineSeries& s = model.AddSeries(0);
        for (int i = 1; i <= 100; ++i)
            s.AddXY(i * 0.1, 0.0);
    }
    ChartReadout readout(model);
    const Rect plot = ChartLayout::PlotRect(Width, Height);
    const AxisMapping x = PlotXMapping(model.VisibleRange(), plot);
    const AxisMapping y = PlotYMapping(model.VisibleRange(), plot);
    const int px = x.ToPixel(5.0), py = y.ToPixel(0.0) + 3;
    const std::optional<ReadoutPoint> p = readout.Nearest(px, py, Width, Height);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->series, 1);
    // 0.1 s is about two pixels here; the point at 5 s lies on the pointer's column.
    EXPECT_EQ(model.Series(1).X(p->index), 5.0);
    EXPECT_TRUE(readout.PointerAt(px, py, Width, Height));
    EXPECT_FALSE(readout.PointerAt(px, py, Width, Height)); // unchanged
    EXPECT_TRUE(readout.Clear());
    EXPECT_FALSE(readout.Shown());
}

TEST_F(Readout, TheKeyboardStepsPointByPointAndTraceByTrace)
{
    FastLineSeries& first = model.AddSeries(0);
    for (int i = 1; i <= 50; ++i)
        first.AddXY(i * 0.05, 1);
    model.AddSeries(0); // a run without points is passed over
    FastLineSeries& third = model.AddSeries(0);
    for (int i = 1; i <= 30; ++i)
        third.AddXY(i * 0.05 + 0.02, -1); // t between the first trace's
    ChartReadout readout(model);
    EXPECT_TRUE(readout.Step(ReadoutStep::NextPoint)); // nothing shown: starts at the newest's last point
    struct Case {
        ReadoutStep step;
        ReadoutPoint after;
    };
    const Case table[]
        = {
            {ReadoutStep::NextPoint, {2, 29}}, // the end stays the end
            {ReadoutStep::PreviousPoint, {2, 28}},
            {ReadoutStep::BackPage, {2, 8}},
            {ReadoutStep::BackPage, {2, 0}},
            {ReadoutStep::ForwardPage, {2, 20}},
            {ReadoutStep::PreviousTrace, {0, 20}}, // t = 1.07 s: nearest 1.05 s, the 21st point
            {ReadoutStep::PreviousTrace, {0, 20}}, // no older trace
            {ReadoutStep::LastPoint, {0, 49}},
            {ReadoutStep::NextTrace, {2, 29}}, // t = 2.5 s lies beyond the newer trace's end
            {ReadoutStep::FirstPoint, {2, 0}},
            {ReadoutStep::NextTrace, {2, 0}},
        };
    for (const Case& c : table) {
        readout.Step(c.step);
        ASSERT_TRUE(readout.Shown());
        EXPECT_EQ(*readout.Shown(), c.after) << static_cast<int>(c.step);
    }
    // A Clear of the chart: the point is gone with its trace.
    while (model.SeriesCount() > 0)
        model.DeleteSeries(model.Series(0));
    EXPECT_FALSE(readout.Shown());
    EXPECT_FALSE(readout.Start());
}

TEST_F(Readout, TheMarkIsARingOnThePointAndRestoresThePicture)
{
    FastLineSeries& s = model.AddSeries(0);
    s.AddXY(5, 0);
    s.AddXY(9.99, 1.99); // at the plot's corner: the mark is cut there
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        PixelBuffer pixels(ChartLayout::ToDevice(Width, ratio), ChartLayout::ToDevice(Height, ratio), 0xFF123456);
        const PixelBuffer before = pixels;
        ReadoutMark mark;
        mark.Draw(pixels.View(), model, {0, 0}, Width, Height, ratio);
        const Rect plot = ChartLayout::DevicePlot(ChartLayout::PlotRect(Width, Height), ratio);
        const AxisMapping x = PlotXMapping(model.VisibleRange(), plot);
        const AxisMapping y = PlotYMapping(model.VisibleRange(), plot);
        const int px = x.ToPixel(5), py = y.ToPixel(0);
        const int line = ChartLayout::LineWidth(ratio);
        const int half = 4 * line;
        EXPECT_EQ(mark.Box(), (Rect{px - half, py - half, px + half + 1, py + half + 1}));
        EXPECT_EQ(pixels.Pixel(px - half, py), 0xFF000000u);            // the black edge
        EXPECT_EQ(pixels.Pixel(px + half - line, py + 1), 0xFFFFFFFFu); // the white ring inside it
        EXPECT_EQ(pixels.Pixel(px, py), 0xFF123456u);                   // the point itself shows
        EXPECT_EQ(pixels.Pixel(px + half + 1, py), 0xFF123456u);        // nothing beyond
        mark.Erase(pixels.View());
        EXPECT_TRUE(pixels == before);
        mark.Draw(pixels.View(), model, {0, 1}, Width, Height, ratio);
        EXPECT_EQ(mark.Box().right, plot.right);
        EXPECT_EQ(mark.Box().top, plot.top);
        mark.Erase(pixels.View());
        EXPECT_TRUE(pixels == before);
    }
}

// Beside the point, flipped at the plot's edges; far above a finger.
TEST_F(Readout, TheLabelLiesBesideThePointInsideThePlot)
{
    const std::pair<double, double> points[] = {{5.0, 0.0}, {9.9, 0.0}, {5.0, 1.95}, {0.1, -1.95}};
    for (const auto& [t, x] : points)
        model.AddSeries(0).AddXY(t, x);
    const FixedMeasure measure;                             // 7 pixels a character, ascent 11, height 14
    const Rect plot = ChartLayout::PlotRect(Width, Height); // [72, 276) x [36, 148)
    const AxisMapping xs = PlotXMapping(model.VisibleRange(), plot);
    const AxisMapping ys = PlotYMapping(model.VisibleRange(), plot);
    const std::string text(10, 'x'); // 70 pixels: a box 80 x 18
    struct Case {
        int series;
        bool finger;
        int left, top; // relative to the point's pixel, or (absolute) at the plot's edge
        bool absoluteLeft, absoluteTop;
    };
    const Case table[] = {
        {0, false, 6, -24, false, false},      // right of and above it
        {1, false, -86, -24, false, false},    // near the right edge: left of it
        {2, false, 6, 6, false, false},        // near the top: below it
        {0, true, -40, 148 - 18, false, true}, // a finger: 56 + 18 above leaves the plot, below too: its foot
        {3, true, 72, -74, true, false},       // at the left edge: the plot's edge
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.series);
        const auto [t, x] = points[c.series];
        const int px = xs.ToPixel(t), py = ys.ToPixel(x);
        const int left = c.absoluteLeft ? c.left : px + c.left;
        const int top = c.absoluteTop ? c.top : py + c.top;
        const std::optional<ReadoutLabel> label
            = PlaceReadoutLabel(model, {c.series, 0}, Width, Height, text, measure, c.finger);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->box, (Rect{left, top, left + 80, top + 18}));
        EXPECT_EQ(label->run.text, text);
        EXPECT_EQ(label->run.x, left + 5);
        EXPECT_EQ(label->run.y, top + 2 + 11);
        EXPECT_TRUE(plot.Contains(label->box.left, label->box.top));
        EXPECT_TRUE(plot.Contains(label->box.right - 1, label->box.bottom - 1));
    }
    // With the label, the mark's overlay keeps and gives back its box too.
    PixelBuffer pixels(Width, Height, 0xFF123456);
    const PixelBuffer before = pixels;
    const std::optional<ReadoutLabel> label = PlaceReadoutLabel(model, {0, 0}, Width, Height, text, measure, false);
    ReadoutMark mark;
    const Rect drawn = mark.Draw(pixels.View(), model, {0, 0}, Width, Height, 1.0, &*label);
    const int px = xs.ToPixel(5);
    EXPECT_EQ(drawn.left, px - 4); // the mark's ring
    EXPECT_EQ(drawn.right, label->box.right);
    EXPECT_EQ(pixels.Pixel(label->box.left, label->box.top), 0xFF000000u);          // the box's frame
    EXPECT_EQ(pixels.Pixel(label->box.left + 10, label->box.top + 5), 0xFFFFFFFFu); // its white inside
    mark.Erase(pixels.View());
    EXPECT_TRUE(pixels == before);
}

} // namespace
} // namespace vlnoska

namespace vlnoska {
namespace {

// When a pointer shows the readout, from the raw events the chart's pointer
// takes too.
TEST_F(Readout, APointerHoveringOrAFingerHeldStillShowsIt)
{
    FastLineSeries& s = model.AddSeries(0);
    for (int i = 1; i <= 200; ++i)
        s.AddXY(i * 0.05, 0.0);
    ChartReadout readout(model);
    PressRules rules; // a finger's click distance: 10 pixels
    ReadoutPointer pointer(readout, rules);
    const Rect plot = ChartLayout::PlotRect(Width, Height);
    const int y = PlotYMapping(model.VisibleRange(), plot).ToPixel(0.0);
    auto event = [](PointerPhase phase, PointerKind kind, int x, int yy, unsigned buttons = 0, int id = 1) {
        PointerEvent e;
        e.phase = phase;
        e.kind = kind;
        e.x = x;
        e.y = yy;
        e.buttons = buttons;
        e.id = id;
        return e;
    };
    using P = PointerPhase;
    using K = PointerKind;
    struct Case {
        const char* what;
        PointerEvent e;
        bool shown;
    };
    const Case table[] = {
        {"a mouse hovering", event(P::Move, K::Mouse, 100, y + 3), true},
        {"its press", event(P::Down, K::Mouse, 100, y + 3, 1), false},
        {"its drag", event(P::Move, K::Mouse, 110, y + 3, 1), false},
        {"hovering again", event(P::Move, K::Mouse, 110, y + 3), true},
        {"the wheel", event(P::Wheel, K::Mouse, 110, y + 3), false},
        {"a pen hovering", event(P::Move, K::Pen, 120, y - 2), true},
        {"a finger down", event(P::Down, K::Touch, 150, y + 5, 1, 7), true},
        {"held within 10 pixels", event(P::Move, K::Touch, 154, y + 9, 1, 7), true},
        {"moved as far as a scroll", event(P::Move, K::Touch, 156, y + 9, 1, 7), false},
        {"and back: the scroll goes on", event(P::Move, K::Touch, 150, y + 5, 1, 7), false},
        {"lifted", event(P::Up, K::Touch, 150, y + 5, 0, 7), false},
        {"a finger down again", event(P::Down, K::Touch, 150, y + 5, 1, 8), true},
        {"a second finger: a pinch", event(P::Down, K::Touch, 200, y + 5, 1, 9), false},
        {"the first moves a little", event(P::Move, K::Touch, 151, y + 5, 1, 8), false},
    };
    for (const Case& c : table) {
        pointer.Handle(c.e, Width, Height);
        EXPECT_EQ(readout.Shown().has_value(), c.shown) << c.what;
    }
    EXPECT_TRUE(pointer.ByFinger());
    pointer.Handle(event(P::Up, K::Touch, 200, y + 5, 0, 9), Width, Height);
    pointer.Handle(event(P::Up, K::Touch, 151, y + 5, 0, 8), Width, Height);
    pointer.Handle(event(P::Move, K::Mouse, 100, y), Width, Height);
    EXPECT_TRUE(readout.Shown());
    EXPECT_FALSE(pointer.ByFinger());
    EXPECT_TRUE(pointer.Leave());
    EXPECT_FALSE(readout.Shown());
}

} // namespace
} // namespace vlnoska
