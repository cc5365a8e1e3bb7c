#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/support/fixedmeasure.h"

// The chart's core without any toolkit: layout and kept picture.
namespace vlnoska {
namespace {

using test::FixedMeasure;

// A model with the axes of a run: t in 0..50 s, x in -16..16 m.
void SetRunAxes(ChartModel& model)
{
    model.BottomAxis().SetAutomatic(false);
    model.LeftAxis().SetAutomatic(false);
    model.LeftAxis().SetMaximum(16);
    model.LeftAxis().SetMinimum(-16);
    model.BottomAxis().SetMaximum(50);
}

TEST(TickLabel, TenSignificantDigitsAndTheSeparator)
{
    struct Case {
        double value;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {0, ".", "0"},
        {0.25, ".", "0.25"},
        {-15, ".", "-15"},
        {0.1 + 0.2, ".", "0.3"},
        {1e-05, ".", "1e-05"},
        {12345678901.0, ".", "1.23456789e+10"},
        {-1.5e300, ".", "-1.5e+300"},
        {2.5, ",", "2,5"},
        {-0.125, "\xc2\xb7",
         "-0\xc2\xb7"
         "125"}, // a separator of two bytes
        {1e-05, ",", "1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickLabel(c.value, c.separator), c.text) << c.value;
}

TEST(ChartLayout, PlotFrameAndGridAtDevicePixels)
{
    // 753 x 690 at ratio 1 and 2: the plot [72, 729) x [36, 638) in widget
    // pixels; the frame one (device-scaled) pixel outside it; a grid line at
    // every tick of 0..50 s (seven by 10 s at 657 / 70 = 9 ticks at most).
    for (const double ratio : {1.0, 2.0}) {
        const Rect plot = ChartLayout::PlotRect(753, 690);
        ASSERT_EQ(plot, (Rect{72, 36, 729, 638}));
        const Rect device = ChartLayout::DevicePlot(plot, ratio);
        const int line = ChartLayout::LineWidth(ratio);
        const AxisMapping x(0, 50, device.left, device.right - 1);
        const AxisMapping y(-16, 16, device.bottom - 1, device.top);
        const ChartDecoration d
            = LayoutDecoration(753, 690, ratio, x, y, "Graf", "t [s]", "x [m]", ".", FixedMeasure());
        int grid = 0;
        for (const FillPrimitive& f : d.fills)
            if (f.colour == ChartLayout::GridColor && f.box.Height() == device.Height()) {
                ++grid;
                EXPECT_EQ(f.box.Width(), line);
                EXPECT_EQ(x.ToPixel(std::round(x.ToValue(f.box.left) / 10) * 10), f.box.left) << "on a 10 s tick";
            }
        EXPECT_EQ(grid, 6) << "0, 10, ..., 50 s";
        const FillPrimitive top{Rect{device.left - line, device.top - line, device.right + line, device.top},
                                ChartLayout::FrameColor};
        EXPECT_NE(std::find(d.fills.begin(), d.fills.end(), top), d.fills.end()) << "the frame's top edge";
        // The texts: title, labels, then the two axis titles, the left one upwards.
        ASSERT_GE(d.texts.size(), 3u);
        EXPECT_EQ(d.texts.front().text, "Graf");
        EXPECT_EQ(d.texts.front().role, FontRole::Title);
        EXPECT_EQ(d.texts.back().text, "x [m]");
        EXPECT_TRUE(d.texts.back().rotated);
        const TextRun& zero
            = *std::find_if(d.texts.begin(), d.texts.end(), [](const TextRun& t) { return t.text == "0"; });
        EXPECT_EQ(zero.x, x.ToPixel(0) / ratio - 3) << "centred: 7 / 2 pixels to the left, rounded toward zero";
        EXPECT_EQ(zero.y, 637 + 2 + 4 + 11 + 1) << "below the tick, on the baseline";
    }
}

TEST(ChartLayout, TooSmallForAPlotGivesTheTitleOnly)
{
    const AxisMapping x(0, 1, 72, 15), y(0, 1, 0, 1);
    const ChartDecoration d = LayoutDecoration(40, 30, 1.0, x, y, "Graf", "t", "x", ".", FixedMeasure());
    EXPECT_TRUE(d.fills.empty());
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "Graf");
}

// Filling only where ChangedFills says, over pixels filled with the fills
// before, gives the pixels of filling the fills after whole (each list
// beginning with its background over all of the pixels, as a chart's
// decoration does).
TEST(ChartLayout, ChangedFillsAreAllThatChanges)
{
    constexpr TColor Grey = 0xC0C0C0, Black = 0, Blue = 0xFF0000, Back = 0xF0F0F0;
    const FillPrimitive background{Rect{0, 0, 60, 40}, Back};
    const FillPrimitive lineAt10{Rect{10, 0, 11, 40}, Grey}, lineAt13{Rect{13, 0, 14, 40}, Grey};
    const FillPrimitive lineAt30{Rect{30, 0, 31, 40}, Grey}, frame{Rect{0, 38, 60, 40}, Black};
    const FillPrimitive boxA{Rect{5, 5, 25, 25}, Blue}, boxB{Rect{15, 15, 35, 35}, Black};
    const struct {
        const char* what;
        std::vector<FillPrimitive> before, after;
        std::size_t boxes; // how many ChangedFills gives
    } cases[] = {
        {"the same", {background, lineAt10, frame}, {background, lineAt10, frame}, 0},
        {"a grid line moved", {background, lineAt10, lineAt30, frame}, {background, lineAt13, lineAt30, frame}, 2},
        {"a tick more", {background, lineAt10, frame}, {background, lineAt10, lineAt30, frame}, 1},
        {"a tick fewer", {background, lineAt10, lineAt30, frame}, {background, lineAt30, frame}, 1},
        {"two overlapping boxes change places", {background, boxA, boxB}, {background, boxB, boxA}, 2},
        {"another background", {background, frame}, {FillPrimitive{background.box, Grey}, frame}, 2},
        {"everything moved", {background, lineAt10, frame}, {FillPrimitive{background.box, Grey}, boxA, boxB}, 6},
        {"from nothing", {}, {background, lineAt10}, 2},
    };
    for (const auto& c : cases) {
        PixelBuffer over(60, 40, 0xFF123456u), whole(60, 40, 0xFF123456u);
        FillBoxes(over.View(), c.before);
        const std::vector<Rect> changed = ChangedFills(c.before, c.after);
        for (const Rect& box : changed)
            FillBoxes(over.View(), c.after, box);
        FillBoxes(whole.View(), c.after);
        EXPECT_EQ(changed.size(), c.boxes) << c.what;
        EXPECT_TRUE(over == whole) << c.what;
    }
    // A chart's decoration when its time axis grows from 50 to 52 s: the
    // grid lines and ticks that moved, not the whole picture.
    const Rect plot = ChartLayout::DevicePlot(ChartLayout::PlotRect(753, 690), 1);
    const AxisMapping y(-16, 16, plot.bottom - 1, plot.top);
    std::vector<FillPrimitive> fills[2];
    for (int i = 0; i < 2; ++i) {
        const AxisMapping x(0, i == 0 ? 50 : 52, plot.left, plot.right - 1);
        fills[i] = LayoutDecoration(753, 690, 1, x, y, "Graf", "t [s]", "x [m]", ".", FixedMeasure()).fills;
        fills[i].insert(fills[i].begin(), FillPrimitive{Rect{0, 0, 753, 690}, Back});
    }
    PixelBuffer over(753, 690), whole(753, 690);
    FillBoxes(over.View(), fills[0]);
    long changedPixels = 0;
    for (const Rect& box : ChangedFills(fills[0], fills[1])) {
        FillBoxes(over.View(), fills[1], box);
        changedPixels += box.Width() * box.Height();
    }
    FillBoxes(whole.View(), fills[1]);
    EXPECT_TRUE(over == whole);
    EXPECT_GT(changedPixels, 0);
    EXPECT_LT(changedPixels, 753 * 690 / 20) << "the moved grid lines and ticks only";
}

// A chart drawn into pixels by the core alone, as a shell would.
class CorePicture : public ::testing::Test {
protected:
    PixelBuffer Draw(double ratio)
    {
        PixelBuffer pixels(ChartPicture::DeviceLength(Width, ratio), ChartPicture::DeviceLength(Height, ratio));
        model.ApplyAxisRanges();
        picture.Begin(pixels.View(), model, Width, Height, ratio, measure);
        picture.DrawTraces(pixels.View(), model, ChartPicture::TraceDrawing::Indexed);
        return pixels;
    }
    static constexpr int Width = 400;  // pixels
    static constexpr int Height = 300; // pixels
    ChartModel model;
    ChartPicture picture;
    FixedMeasure measure;
};

TEST_F(CorePicture, PaperGetsTheBackgroundItAsksForAndTheScreenKeepsItsGrey)
{
    SetRunAxes(model);
    for (const auto& [background, expected] :
         {std::pair<std::optional<TColor>, TColor>{std::nullopt, ChartPicture::BackgroundColor}, {clWhite, clWhite}}) {
        PixelBuffer pixels(Width, Height);
        model.ApplyAxisRanges();
        if (background)
            picture.Begin(pixels.View(), model, Width, Height, 1.0, measure, *background);
        else
            picture.Begin(pixels.View(), model, Width, Height, 1.0, measure);
        EXPECT_EQ(pixels.View().Row(0)[0], OpaquePixel(expected));     // the corner
        EXPECT_EQ(pixels.View().Row(100)[100], OpaquePixel(expected)); // inside the plot, off the grid
    }
}

TEST_F(CorePicture, EndMarksLieBesideEachTracesLastPointInsideThePlot)
{
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        while (model.SeriesCount() > 0)
            model.DeleteSeries(model.Series(0));
        SetRunAxes(model);
        auto trace = [this](TColor colour, double t, double x) {
            FastLineSeries& s = model.AddSeries(colour);
            s.AddXY(0.05, 1);
            s.AddXY(t, x);
        };
        trace(0x0000FF, 25, 0);    // mid-plot: right of and above the point
        trace(0x008000, 25, 0);    // ends where the first does: a line higher
        trace(0xFF0000, 50, 0);    // at the right edge: left of the point
        trace(0x000000, 10, 16);   // at the top: below the point
        trace(0x0000FF, 30, 20);   // beyond the plot: no mark
        model.AddSeries(0x008000); // no point: no mark
        trace(0xFF0000, 40, -5);   // no label: no mark
        Draw(ratio);
        const std::vector<TextRun> marks = picture.EndMarks(model, {"1", "2", "3", "4", "5", "6", "", "8"}, measure);

        const Rect device = ChartLayout::DevicePlot(ChartLayout::PlotRect(Width, Height), ratio);
        const AxisMapping x(0, 50, device.left, device.right - 1);
        const AxisMapping y(-16, 16, device.bottom - 1, device.top);
        auto at = [&](double t, double v) {
            return std::pair<int, int>{static_cast<int>(x.ToPixel(t) / ratio), static_cast<int>(y.ToPixel(v) / ratio)};
        };
        const auto [midX, midY] = at(25, 0);
        const auto [edgeX, edgeY] = at(50, 0);
        const auto [topX, topY] = at(10, 16);
        // Text 7 pixels a character, ascent 11, line 14; 4 pixels from the point.
        const std::vector<std::tuple<std::string, TColor, double, double>> expected{
            {"1", 0x0000FF, midX + 4, midY - 4 - 14 + 11},
            {"2", 0x008000, midX + 4, midY - 4 - 14 - 14 + 11},
            {"3", 0xFF0000, edgeX - 4 - 7, edgeY - 4 - 14 + 11},
            {"4", 0x000000, topX + 4, topY + 4 + 11},
        };
        ASSERT_EQ(marks.size(), expected.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            SCOPED_TRACE(marks[i].text);
            EXPECT_EQ(marks[i].text, std::get<0>(expected[i]));
            EXPECT_EQ(marks[i].colour, std::get<1>(expected[i]));
            EXPECT_FALSE(marks[i].rotated);
            EXPECT_EQ(marks[i].x, std::get<2>(expected[i]));
            EXPECT_EQ(marks[i].y, std::get<3>(expected[i]));
        }
    }
}

TEST_F(CorePicture, AnAppendedPointDamagesOnlyItsNewestSegmentsBox)
{
    // Points appended to the newest trace change only pixels inside the
    // damage, and the damage never exceeds the box of the newest segment's
    // two ends (grown by the pen's width right and down, within the plot),
    // rounded out to widget pixels.
    for (const double ratio : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        while (model.SeriesCount() > 0)
            model.DeleteSeries(model.Series(0));
        SetRunAxes(model);
        FastLineSeries& older = model.AddSeries(0x008000);
        for (int i = 0; i < 300; ++i)
            older.AddXY(i * 0.1, 12 * std::sin(i * 0.1));
        FastLineSeries& run = model.AddSeries(0x0000FF);
        run.AddXY(0, 15);
        PixelBuffer pixels = Draw(ratio);
        const Rect device = ChartLayout::DevicePlot(ChartLayout::PlotRect(Width, Height), ratio);
        const int pen = ChartLayout::LineWidth(ratio);
        const AxisMapping x(0, 50, device.left, device.right - 1);
        const AxisMapping y(-16, 16, device.bottom - 1, device.top);
        std::mt19937_64 rng(16);
        std::uniform_real_distribution<double> step(-3, 3);
        double t = 0, v = 15;
        int damaged = 0;
        for (int i = 0; i < 200; ++i) {
            t += i % 25 == 24 ? 2.0 : 0.05;             // now and then a long segment
            v = std::clamp(v + step(rng), -20.0, 20.0); // beyond the plot too
            run.AddXY(t, v);
            const ChartPicture::Update update = picture.AfterSeriesChanged(model, run);
            ASSERT_EQ(update.kind, ChartPicture::Update::Kind::Damage);
            const PixelBuffer before = pixels;
            ASSERT_TRUE(picture.Shows(model, Width, Height, ratio));
            picture.AddNewestPoints(pixels.View(), model);
            // The device pixels that changed, and the widget box they need.
            Rect changed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (int row = 0; row < pixels.Height(); ++row)
                for (int col = 0; col < pixels.Width(); ++col)
                    if (pixels.Pixel(col, row) != before.Pixel(col, row))
                        changed = Rect{std::min(changed.left, col), std::min(changed.top, row),
                                       std::max(changed.right, col + 1), std::max(changed.bottom, row + 1)};
            const Rect& damage = update.damage;
            if (!changed.Empty()) {
                ++damaged;
                const Rect need
                    = ChartLayout::ToWidget(changed.left, changed.top, changed.right - 1, changed.bottom - 1, ratio);
                EXPECT_EQ(need.Intersected(damage), need) << "point " << i << ": a changed pixel is not repainted";
            }
            // The newest segment's box, from its ends' pixels.
            const int xa = x.ToPixel(run.X(run.Count() - 2)), xb = x.ToPixel(t);
            const int ya = y.ToPixel(run.Y(run.Count() - 2)), yb = y.ToPixel(v);
            const int left = std::max(std::min(xa, xb), device.left);
            const int right = std::min(std::max(xa, xb) + pen - 1, device.right - 1);
            const int top = std::max(std::min(ya, yb), device.top);
            const int bottom = std::min(std::max(ya, yb) + pen - 1, device.bottom - 1);
            if (left > right || top > bottom) {
                EXPECT_TRUE(damage.Empty()) << "point " << i << ": a segment outside the plot damages nothing";
                continue;
            }
            const Rect allowed = ChartLayout::ToWidget(left, top, right, bottom, ratio);
            EXPECT_EQ(damage.Intersected(allowed), damage) << "point " << i << ": more than the newest segment";
        }
        EXPECT_GT(damaged, 100);
    }
}

TEST_F(CorePicture, OnlyAppendsToTheNewestTraceInTheSameRangeKeepThePicture)
{
    SetRunAxes(model);
    FastLineSeries& older = model.AddSeries(0x008000);
    older.AddXY(0, 1);
    FastLineSeries& newest = model.AddSeries(0x0000FF);
    newest.AddXY(0, 2);
    Draw(1.0);
    newest.AddXY(1, 3);
    EXPECT_EQ(picture.AfterSeriesChanged(model, newest).kind, ChartPicture::Update::Kind::Damage);
    older.AddXY(1, 3);
    EXPECT_EQ(picture.AfterSeriesChanged(model, older).kind, ChartPicture::Update::Kind::Redraw);
    model.BottomAxis().SetAutomatic(true); // the range follows the data: it moves
    model.ApplyAxisRanges();
    EXPECT_EQ(picture.AfterSeriesChanged(model, newest).kind, ChartPicture::Update::Kind::Repaint);
    EXPECT_FALSE(picture.Shows(model, Width, Height, 1.0)) << "another range";
    EXPECT_FALSE(picture.Shows(model, Width + 1, Height, 1.0));
    picture.Forget();
    EXPECT_EQ(picture.AfterSeriesChanged(model, newest).kind, ChartPicture::Update::Kind::Redraw);
}

} // namespace
} // namespace vlnoska
