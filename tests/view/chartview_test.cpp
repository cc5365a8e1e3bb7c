#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/core/errors.h"
#include "platform/pixels/pixelbuffer.h"
#include "sim/oscillator.h"
#include "tests/support/fixedmeasure.h"
#include "view/chartview.h"
#include "view/runcolor.h"

// The chart view on the chart's model alone, as every shell uses it: these
// tests need no display library and run on every processor the program
// builds for.
namespace vlnoska {
namespace {

using test::FixedMeasure;

// The chart of the window's design, px.
constexpr int ChartWidth = 753;
constexpr int ChartHeight = 690;

// The pixels of the colour in the picture.
int CountColour(const PixelBuffer& picture, TColor colour)
{
    // TColor has red in the low byte; a pixel is 0xAARRGGBB.
    const std::uint32_t pixel = 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
    int n = 0;
    for (const std::uint32_t p : picture.Pixels())
        n += p == pixel;
    return n;
}

// Drives the chart view as the run controller does, with the chart's redraw
// reduced to its range rule, or the whole picture as a paint draws it.
class ChartViewTest : public ::testing::Test {
protected:
    ChartViewTest() { view.ResetTraces(); }

    // Start: axes, a new trace, t from 0 s.
    void Start()
    {
        view.PrepareAxes();
        view.OpenTrace();
        t = 0;
    }

    // One step of a run: the point, the step's redraw, then RelaxTimeAxis.
    void Step(bool paint = false)
    {
        t += TimeStep;
        view.AppendPoint(t, 16 * std::cos(t));
        Redraw(paint);
        view.RelaxTimeAxis(t);
    }

    // A redraw: the axes' range rule, and with `paint` the whole picture.
    void Redraw(bool paint = false)
    {
        chart.ApplyAxisRanges();
        if (paint)
            Paint();
    }

    // The whole chart as a paint draws it (the text left out), at ratio 1.
    PixelBuffer Paint()
    {
        PixelBuffer picture(ChartWidth, ChartHeight);
        ChartPicture drawing;
        drawing.Begin(picture.View(), chart, ChartWidth, ChartHeight, 1.0, measure);
        drawing.DrawTraces(picture.View(), chart, ChartPicture::TraceDrawing::Indexed);
        return picture;
    }

    void ExpectTimeAxis(double min, double max)
    {
        const ChartViewRange r = chart.VisibleRange();
        EXPECT_EQ(r.xMin, min);
        EXPECT_EQ(r.xMax, max);
    }

    FixedMeasure measure;
    ChartModel chart;
    ChartView view{chart};
    double t = 0; // s
};

TEST(RunColor, CyclesRedGreenBlueBlack)
{
    const TColor expected[] = {clRed, clGreen, clBlue, clBlack, clRed, clGreen};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RunColor(i), expected[i]) << i;
    EXPECT_EQ(RunColor(256), clRed);
    EXPECT_EQ(RunColor(2147483647), clBlack);
}

TEST_F(ChartViewTest, FirstRunShowsZeroToFiftyAndMinusToPlusSixteen)
{
    EXPECT_EQ(view.RunIndex(), -1);
    EXPECT_EQ(chart.SeriesCount(), 0);
    Start();
    EXPECT_EQ(view.RunIndex(), 0);
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(view.Trace(0).SeriesColor(), clRed);
    EXPECT_FALSE(chart.BottomAxis().Automatic());
    EXPECT_FALSE(chart.LeftAxis().AutomaticMinimum());
    for (int i = 0; i < 3; ++i)
        Step(i == 2);
    ExpectTimeAxis(0, 50);
    const ChartViewRange r = chart.VisibleRange();
    EXPECT_EQ(r.yMin, -16.0);
    EXPECT_EQ(r.yMax, 16.0);
    EXPECT_EQ(view.Trace(0).Count(), 3u);
    EXPECT_EQ(view.Trace(0).X(0), TimeStep); // first point at 0.05 s, none at 0
}

TEST_F(ChartViewTest, TimeAxisTurnsAutomaticAfterStep1001AndFollowsFrom1002)
{
    Start();
    for (int i = 0; i < 1000; ++i)
        Step();
    EXPECT_NEAR(t, 49.9999999999993, 1e-12);
    EXPECT_LT(t, 50.0);
    EXPECT_FALSE(chart.BottomAxis().Automatic());

    // Step 1001: its redraw still shows the manual range, then the switch.
    t += TimeStep;
    view.AppendPoint(t, 1);
    Redraw(true);
    ExpectTimeAxis(0, 50);
    view.RelaxTimeAxis(t);
    EXPECT_TRUE(chart.BottomAxis().Automatic());
    EXPECT_TRUE(chart.BottomAxis().AutomaticMinimum());
    EXPECT_TRUE(chart.BottomAxis().AutomaticMaximum());

    // Step 1002: the redraw spans the data.
    Step(true);
    ExpectTimeAxis(TimeStep, t);
    EXPECT_NEAR(t, 50.1, 1e-9);
    // The displacement axis never widens.
    EXPECT_EQ(chart.VisibleRange().yMax, 16.0);

    // The next Start: 0.05 .. 50, not 0 .. 50.
    Start();
    Redraw(true);
    ExpectTimeAxis(TimeStep, 50);
    EXPECT_EQ(view.Trace(1).SeriesColor(), clGreen);
}

TEST_F(ChartViewTest, ClearWhileAutomaticThenRedrawThenStartShowsZeroToFifty)
{
    Start();
    for (int i = 0; i < 1002; ++i)
        Step();
    ASSERT_TRUE(chart.BottomAxis().Automatic());
    view.ClearTraces();
    EXPECT_EQ(view.RunIndex(), -1);
    EXPECT_EQ(chart.SeriesCount(), 0);
    EXPECT_TRUE(chart.BottomAxis().Automatic()); // Clear leaves the axes alone
    Redraw(true);
    Start();
    Redraw(true);
    ExpectTimeAxis(0, 50);
    EXPECT_EQ(view.Trace(0).SeriesColor(), clRed); // slot 0 again
}

TEST_F(ChartViewTest, AnEarlierLongerRunKeepsTheTimeAxisWide)
{
    Start();
    for (int i = 0; i < 4000; ++i)
        Step();
    const double longest = t; // about 200 s
    Start();
    Redraw();
    ExpectTimeAxis(TimeStep, 50);
    for (int i = 0; i < 1002; ++i)
        Step();
    ExpectTimeAxis(TimeStep, longest);
}

TEST_F(ChartViewTest, ColoursCycleAndClearStartsAgainAtRed)
{
    const TColor expected[] = {clRed, clGreen, clBlue, clBlack, clRed};
    for (int run = 0; run < 5; ++run) {
        Start();
        Step();
        EXPECT_EQ(view.Trace(run).SeriesColor(), expected[run]);
        EXPECT_EQ(&chart.Series(run), &view.Trace(run)); // registry order = chart order
        EXPECT_EQ(chart.SeriesCount(), view.RunIndex() + 1);
    }
    view.ClearTraces();
    EXPECT_EQ(chart.SeriesCount(), 0);
    Start();
    EXPECT_EQ(view.Trace(0).SeriesColor(), clRed);
    EXPECT_EQ(chart.SeriesCount(), 1);
}

TEST_F(ChartViewTest, TheEmptyTraceOfAFailedStartCountsButDrawsNothing)
{
    Start(); // the inputs could not be read: no step
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(view.RunIndex(), 0);
    Start();
    EXPECT_EQ(view.Trace(1).SeriesColor(), clGreen); // the colour was used up
    for (int i = 0; i < 40; ++i)
        Step();
    const PixelBuffer picture = Paint();
    EXPECT_EQ(CountColour(picture, clRed), 0);
    EXPECT_GT(CountColour(picture, clGreen), 40); // the run after it is drawn
    view.ClearTraces();
    EXPECT_EQ(chart.SeriesCount(), 0);
}

// Each trace knows its run's number and inputs: a failed Start keeps its slot
// (and number) without inputs, a Start after Clear is run 1 again.
TEST_F(ChartViewTest, RunTracesCarryNumbersInputsAndPointsSoFar)
{
    EXPECT_THROW(view.SetTraceInputs(1, 1, 15), EChartError); // no trace open
    Start();
    view.SetTraceInputs(1, 2, 15);
    Step();
    Step();
    Start(); // inputs that did not convert
    Start();
    view.SetTraceInputs(0.5, 1, -3);
    Step();
    const std::vector<RunTrace> traces = view.RunTraces();
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0].run, 1);
    ASSERT_TRUE(traces[0].inputs.has_value());
    EXPECT_EQ(traces[0].inputs->k, 2);
    EXPECT_EQ(traces[0].t->Size(), 2u);
    EXPECT_EQ(traces[0].x->Value(1), view.Trace(0).Y(1));
    EXPECT_EQ(traces[1].run, 2);
    EXPECT_FALSE(traces[1].inputs.has_value());
    EXPECT_EQ(traces[2].run, 3);
    EXPECT_EQ(traces[2].inputs->x0, -3);
    EXPECT_EQ(traces[2].t->Size(), 1u);

    view.ClearTraces();
    EXPECT_TRUE(view.RunTraces().empty());
    Start(); // the slot of an old run starts without its inputs
    EXPECT_FALSE(view.RunTraces().at(0).inputs.has_value());
    view.SetTraceInputs(3, 4, 5);
    EXPECT_EQ(view.RunTraces().at(0).run, 1);
    EXPECT_EQ(view.RunTraces().at(0).inputs->m, 3);
}

TEST_F(ChartViewTest, MoreThan257TracesWithoutAClear)
{
    for (int run = 0; run < 300; ++run) {
        Start();
        Step();
    }
    EXPECT_EQ(view.RunIndex(), 299);
    EXPECT_EQ(chart.SeriesCount(), 300);
    EXPECT_EQ(view.Trace(257).SeriesColor(), RunColor(257));
    EXPECT_EQ(&chart.Series(299), &view.Trace(299));
    Redraw(true);
    view.ClearTraces();
    EXPECT_EQ(chart.SeriesCount(), 0);
    EXPECT_EQ(view.RunIndex(), -1);
}

TEST_F(ChartViewTest, ClearWithoutTracesOnlyResetsTheIndex)
{
    view.ClearTraces();
    EXPECT_EQ(view.RunIndex(), -1);
    EXPECT_TRUE(chart.BottomAxis().Automatic());
    EXPECT_TRUE(chart.LeftAxis().Automatic());
    EXPECT_THROW(view.AppendPoint(0.05, 1), EChartError); // no trace to add to
}

TEST_F(ChartViewTest, StartAfterZoomingBeyondFiftyEndsTheZoomInsteadOfFailing)
{
    Start();
    for (int i = 0; i < 1500; ++i)
        Step();
    chart.ZoomTo({60, 70, -5, 5});
    ASSERT_TRUE(chart.Zoomed());
    EXPECT_NO_THROW(Start());
    EXPECT_FALSE(chart.Zoomed());
    Redraw();
    ExpectTimeAxis(TimeStep, 50);
    EXPECT_EQ(chart.SeriesCount(), 2);
}

} // namespace
} // namespace vlnoska
