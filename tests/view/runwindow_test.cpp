#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"
#include "sim/oscillator.h"
#include "view/runwindow.h"
#include "view/springfigure.h"

// The window core behind both shells, driven as the run controller drives
// its port.
namespace vlnoska {
namespace {

class RunWindowTest : public ::testing::Test {
protected:
    // A Start with the given inputs and `steps` steps of the run loop.
    void Run(double m, double k, double x0, int steps)
    {
        window.PrepareAxes();
        window.OpenTrace();
        window.SetTraceInputs(m, k, x0);
        OscillatorState state;
        InitOscillator(state, m, k, x0);
        for (int i = 0; i < steps; ++i) {
            StepOscillator(state);
            window.AppendPoint(state.t, state.x);
            window.DrawFrame(state.x);
            window.RelaxTimeAxis(state.t);
        }
    }

    ChartModel chart;
    RunWindow window{chart, 129, 673};
};

TEST_F(RunWindowTest, SetsTheChartsTitles)
{
    EXPECT_EQ(chart.Title(), "Graf");
    EXPECT_EQ(chart.BottomAxis().Title(), "t [s]");
    EXPECT_EQ(chart.LeftAxis().Title(), "x [m]");
}

TEST_F(RunWindowTest, DescribesWhatTheChartAndTheSpringShow)
{
    window.ResetTraces();
    EXPECT_EQ(window.Describe(","), (RunWindow::Descriptions{"No run", "No run"}));
    Run(1, 1, 15, 3);
    EXPECT_EQ(window.Describe(","),
              (RunWindow::Descriptions{"1 run: t = 0,15 s, x = 14,7755 m", "Displacement x = 14,7755 m"}));
    // A Start that failed before its first step leaves a trace without points.
    window.PrepareAxes();
    window.OpenTrace();
    EXPECT_EQ(window.Describe(".").chart, "2 runs, the newest without points");
    // Clear empties the chart; the spring keeps its last frame.
    window.ClearTraces();
    EXPECT_EQ(window.Describe("."), (RunWindow::Descriptions{"No run", "Displacement x = 14.7755 m"}));
}

// When a screen reader is told, the same for both shells: after a Start
// (its run ended, by Stop or an error), after Clear and after any error;
// never after a Stop or a toggle that went well.
TEST_F(RunWindowTest, SaysWhatItShowsAfterARunClearAndAnError)
{
    window.ResetTraces();
    Run(1, 1, 15, 1);
    using Handler = RunWindow::Handler;
    const std::string chartText = "1 run: t = 0,05 s, x = 14,9625 m";
    const std::string springText = "Displacement x = 14,9625 m";
    const std::string both = chartText + ". " + springText + ".";
    const struct {
        Handler handler;
        std::optional<std::string> error;
        std::optional<std::string> message; // nothing: no announcement
    } cases[] = {
        {Handler::Start, std::nullopt, both},
        {Handler::Clear, std::nullopt, both},
        {Handler::Stop, std::nullopt, std::nullopt},
        {Handler::SlowMode, std::nullopt, std::nullopt},
        {Handler::Start, "Floating point overflow", "Floating point overflow. " + both},
        {Handler::Stop, "Out of memory", "Out of memory. " + both},
        {Handler::SlowMode, "Done.", "Done. " + both},
    };
    for (const auto& c : cases) {
        const std::optional<RunWindow::Announcement> said = window.Ended(c.handler, c.error, ",");
        ASSERT_EQ(said.has_value(), c.message.has_value()) << static_cast<int>(c.handler) << c.error.value_or("");
        if (!said)
            continue;
        EXPECT_EQ(said->chart, chartText);
        EXPECT_EQ(said->spring, springText);
        EXPECT_EQ(said->message, *c.message);
    }
    // At start-up and for a new separator: the texts, nothing spoken.
    EXPECT_EQ(window.Described("."),
              (RunWindow::Announcement{"1 run: t = 0.05 s, x = 14.9625 m", "Displacement x = 14.9625 m", ""}));
}

TEST_F(RunWindowTest, TheChartHalfReachesTheChartsModel)
{
    window.ResetTraces();
    Run(1, 1, 15, 4);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(window.Chart().RunIndex(), 0);
    EXPECT_EQ(window.Chart().Trace(0).Count(), 4u);
    EXPECT_FALSE(chart.LeftAxis().Automatic());
    EXPECT_EQ(chart.LeftAxis().Maximum(), 16.0);
    window.ClearTraces();
    EXPECT_EQ(chart.SeriesCount(), 0);
}

TEST_F(RunWindowTest, PresentTellsOfEmptiedTracesAndNewPointsOnce)
{
    window.ResetTraces();
    RunWindow::Changes changes = window.Present();
    EXPECT_TRUE(changes.tracesEmptied);
    EXPECT_FALSE(changes.pointsAppended);
    window.PrepareAxes();
    window.OpenTrace();
    changes = window.Present();
    EXPECT_FALSE(changes.tracesEmptied || changes.pointsAppended) << "a trace without points is no data";
    window.AppendPoint(0.05, 1.0);
    window.AppendPoint(0.1, 2.0);
    changes = window.Present();
    EXPECT_TRUE(changes.pointsAppended);
    EXPECT_FALSE(changes.tracesEmptied);
    EXPECT_FALSE(window.Present().pointsAppended);
    window.ClearTraces();
    EXPECT_TRUE(window.Present().tracesEmptied);
}

TEST_F(RunWindowTest, PresentTellsTheSpringsChangesOnceEach)
{
    EXPECT_TRUE(window.Present().spring.Empty()) << "nothing drawn yet";
    window.DrawFrame(15.0);
    const Rect first = window.Present().spring;
    // The figure's columns, from the plate's outline (row 5 less half the
    // pen) down to below the bob (centre row 149, radius 6).
    EXPECT_EQ(first.left, FrameLeft);
    EXPECT_EQ(first.right, FrameRight);
    EXPECT_LE(first.top, 5);
    EXPECT_GE(first.bottom, 155);
    EXPECT_TRUE(window.Present().spring.Empty()) << "already shown";
    window.DrawFrame(15.0);
    EXPECT_TRUE(window.Present().spring.Empty()) << "the same frame again changes no pixel";
    window.DrawFrame(14.0);
    const Rect moved = window.Present().spring;
    EXPECT_FALSE(moved.Empty());
    EXPECT_GT(moved.top, 10) << "the plate did not move";
}

// Only the frame a shell shows is drawn: at each Present the picture equals
// one that drew every frame, and the box it reports holds every pixel that
// changed since the last Present. The runs' bands grow (a long spring after a
// short one) and shrink (the reverse), with frames skipped in between.
TEST_F(RunWindowTest, PresentDrawsOnlyTheNewestFrameWithTheSamePixelsAsEveryFrame)
{
    struct Case {
        const char* name;
        std::vector<double> xs;         // m, one frame per step
        std::vector<bool> presentAfter; // a Present after that step
    };
    const Case cases[] = {
        {"band grows", {25, 10, -5, -20, -40, -41, -60}, {false, false, true, false, false, true, true}},
        {"band shrinks", {-60, -40, -20, 0, 15, 29, 30}, {true, false, false, false, true, false, true}},
        {"grows then shrinks, none shown between", {20, -30, -80, 10, 28}, {false, false, false, false, true}},
        {"the same frame again", {5, 5, 5, -5, 5}, {true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        RunWindow shown{chart, 129, 673};
        SpringImage everyFrame(129, 673);
        PixelBuffer lastShown = shown.Spring().Pixels();
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            shown.DrawFrame(c.xs[i]);
            everyFrame.DrawFrame(c.xs[i]);
            if (!c.presentAfter[i])
                continue;
            const Rect box = shown.Present().spring;
            EXPECT_EQ(shown.Spring().Pixels(), everyFrame.Pixels()) << c.name << ", step " << i;
            EXPECT_EQ(shown.Spring().ShownDisplacement(), c.xs[i]) << c.name;
            const PixelBuffer& now = shown.Spring().Pixels();
            for (int y = 0; y < now.Height(); ++y)
                for (int col = 0; col < now.Width(); ++col)
                    if (now.Pixel(col, y) != lastShown.Pixel(col, y) && !box.Contains(col, y))
                        ADD_FAILURE() << c.name << ", step " << i << ": (" << col << ", " << y << ") outside the box";
            lastShown = now;
        }
    }
}

// A frame that cannot be drawn raises at the step that gave it, after its
// wipe, as when every frame is drawn.
TEST_F(RunWindowTest, AFrameThatCannotBeDrawnRaisesAtItsStep)
{
    SpringImage everyFrame(129, 673);
    window.DrawFrame(15);
    everyFrame.DrawFrame(15);
    window.Present();
    window.DrawFrame(-30);
    everyFrame.DrawFrame(-30);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_ANY_THROW(window.DrawFrame(nan));
    EXPECT_ANY_THROW(everyFrame.DrawFrame(nan));
    window.Present();
    EXPECT_EQ(window.Spring().Pixels(), everyFrame.Pixels());
    EXPECT_EQ(window.Describe(".").spring, "Displacement x = -30 m") << "the last frame drawn whole";
}

} // namespace
} // namespace vlnoska
