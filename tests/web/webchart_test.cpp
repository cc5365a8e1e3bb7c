#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/zoomboxoverlay.h"
#include "platform/pixels/pixelbuffer.h"
#include "sim/oscillator.h"
#include "tests/support/fixedmeasure.h"
#include "view/chartview.h"
#include "web/webchart.h"

// The browser's chart shell: what the page shows, its lower canvas (the
// decoration) under its upper one (the traces), each copied only where a frame
// says it changed (a canvas of a new size starts transparent), must be the
// desktop chart's whole picture at every frame.
namespace vlnoska {
namespace {

using test::FixedMeasure;

// The page's two canvases, fed as web/page/canvas.js feeds them.
struct Page {
    PixelBuffer lower, upper;

    void Show(const WebChart::Frame& frame, const WebChart& chart)
    {
        if (frame.whole)
            Copy(lower, chart.Decoration(), frame.decorated);
        Copy(upper, chart.Traces(), frame.damage);
    }
    static void Copy(PixelBuffer& canvas, const PixelBuffer& from, const std::vector<Rect>& boxes)
    {
        if (canvas.Width() != from.Width() || canvas.Height() != from.Height())
            canvas = PixelBuffer(from.Width(), from.Height(), 0);
        for (const Rect& box : boxes)
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    canvas.SetPixel(x, y, from.Pixel(x, y));
    }

    // What the browser composes: an upper pixel is opaque or fully transparent.
    PixelBuffer Composed() const
    {
        PixelBuffer out = lower;
        int partlyTransparent = 0;
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x) {
                const std::uint32_t p = upper.Pixel(x, y);
                partlyTransparent += p >> 24 != 0 && p >> 24 != 0xFF;
                if (p >> 24 == 0xFF)
                    out.SetPixel(x, y, p);
            }
        EXPECT_EQ(partlyTransparent, 0);
        return out;
    }
};

// The desktop chart's picture of the same model, drawn whole (without text),
// its traces by the definition every other drawing must match (oldest first,
// segment by segment, plain overdraw), not by the index the page's frames use.
PixelBuffer DesktopPicture(WebChart& chart, const TextMeasure& measure)
{
    ChartModel& model = chart.Model();
    model.ApplyAxisRanges();
    PixelBuffer pixels(ChartPicture::DeviceLength(chart.Width(), chart.DeviceRatio()),
                       ChartPicture::DeviceLength(chart.Height(), chart.DeviceRatio()));
    ChartPicture picture;
    picture.Begin(pixels.View(), model, chart.Width(), chart.Height(), chart.DeviceRatio(), measure);
    picture.DrawTraces(pixels.View(), model, ChartPicture::TraceDrawing::Overdraw);
    return pixels;
}

class WebChartFrames : public ::testing::TestWithParam<double> {
protected:
    WebChartFrames() { chart.SetDeviceRatio(GetParam()); }

    // A run as the controller drives the view, a frame every `frameSteps` steps.
    void Run(const char* name, double m, double k, double x0, int steps, int frameSteps)
    {
        view.PrepareAxes();
        view.OpenTrace();
        OscillatorState state;
        InitOscillator(state, m, k, x0);
        for (int i = 1; i <= steps; ++i) {
            StepOscillator(state);
            view.AppendPoint(state.t, state.x);
            view.RelaxTimeAxis(state.t);
            if (i % frameSteps == 0)
                Frame(std::string(name) + " step " + std::to_string(i));
        }
        Frame(std::string(name) + " end");
    }

    void Frame(const std::string& when)
    {
        page.Show(chart.Render(), chart);
        const PixelBuffer shown = page.Composed();
        ASSERT_TRUE(shown == DesktopPicture(chart, measure)) << when;
        // Not two empty pictures: a run's trace is on them (red, the first
        // run's colour, as long as the first trace is on the chart).
        if (view.RunIndex() >= 0 && view.Trace(0).Count() > 1) {
            ASSERT_GT(std::count(shown.Pixels().begin(), shown.Pixels().end(), 0xFFFF0000u), 0) << when;
        }
    }

    FixedMeasure measure;
    WebChart chart{753, 690, measure};
    ChartView view{chart.Model()};
    Page page;
};

TEST_P(WebChartFrames, ThePageShowsTheDesktopsPictureAtEveryFrame)
{
    view.ResetTraces();
    Frame("empty");
    // Past 50 s the time axis follows the data: every frame draws anew.
    Run("first run", 1, 1, 15, 1100, 100);
    // Within 50 s only the newest trace's new segments are drawn.
    Run("second run", 0.37, 3, -9, 400, 40);
    // A wheel zoom in the plot, then more of a run under it.
    PointerEvent wheel;
    wheel.phase = PointerPhase::Wheel;
    wheel.x = wheel.y = 300;
    wheel.wheelDelta = 240;
    chart.Pointer().Handle(wheel, chart.Width(), chart.Height());
    Frame("zoomed");
    Run("third run", 2, 5, 4, 30, 3);
    view.ClearTraces();
    Frame("cleared");
}

TEST_P(WebChartFrames, AFrameWithNothingNewChangesNothing)
{
    view.PrepareAxes();
    view.OpenTrace();
    view.AppendPoint(0.05, 1);
    EXPECT_TRUE(chart.Render().whole);
    EXPECT_FALSE(chart.Render().Changed());
    view.AppendPoint(0.1, 2);
    const WebChart::Frame next = chart.Render();
    EXPECT_FALSE(next.whole);
    EXPECT_FALSE(next.damage.empty());
    // A new ratio draws everything anew at its device pixels.
    chart.SetDeviceRatio(GetParam() + 1);
    const WebChart::Frame anew = chart.Render();
    EXPECT_TRUE(anew.whole);
    EXPECT_EQ(anew.damage, (std::vector<Rect>{Rect{0, 0, chart.Traces().Width(), chart.Traces().Height()}}));
    EXPECT_EQ(chart.Traces().Width(), ChartPicture::DeviceLength(753, GetParam() + 1));
}

TEST_P(WebChartFrames, TheZoomBoxOfADragLiesOverThePictureAndLeavesItAsItWas)
{
    // A run goes on while the left button drags a box over its trace: each
    // frame shows the desktop's picture with the box's dashes over it (new
    // segments go under them), and when the drag ends without a zoom the
    // picture is the desktop's again, the segments under the dashes too.
    auto press = [this](PointerPhase phase, int x, int y) {
        PointerEvent e;
        e.phase = phase;
        e.x = x;
        e.y = y;
        e.button = phase == PointerPhase::Move ? PointerButton::None : PointerButton::Left;
        e.buttons = phase == PointerPhase::Up ? 0 : ButtonBit(PointerButton::Left);
        chart.Pointer().Handle(e, chart.Width(), chart.Height());
    };
    view.PrepareAxes();
    view.OpenTrace();
    OscillatorState state;
    InitOscillator(state, 1, 1, 15);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            StepOscillator(state);
            view.AppendPoint(state.t, state.x);
            view.RelaxTimeAxis(state.t);
        }
    };
    steps(20);
    page.Show(chart.Render(), chart);
    press(PointerPhase::Down, 80, 60);
    int dashes = 0;
    for (const int corner : {400, 300, 160}) {
        press(PointerPhase::Move, corner, corner);
        steps(40);
        page.Show(chart.Render(), chart);
        PixelBuffer expected = DesktopPicture(chart, measure);
        Rect box;
        ASSERT_TRUE(chart.Pointer().ZoomBox(box));
        ZoomBoxOverlay().Draw(expected.View(), box, chart.DeviceRatio());
        ASSERT_TRUE(page.Composed() == expected) << "box to " << corner;
        dashes = static_cast<int>(std::count(expected.Pixels().begin(), expected.Pixels().end(), 0xFF000000u));
    }
    EXPECT_GT(dashes, 100);
    press(PointerPhase::Move, 82, 61);
    press(PointerPhase::Up, 82, 61); // shorter than MinimumDrag: no zoom
    ASSERT_FALSE(chart.Model().Zoomed());
    const WebChart::Frame last = chart.Render();
    EXPECT_FALSE(last.whole) << "only the box's pixels are put back";
    page.Show(last, chart);
    EXPECT_TRUE(page.Composed() == DesktopPicture(chart, measure));
}

INSTANTIATE_TEST_SUITE_P(Ratios, WebChartFrames, ::testing::Values(1.0, 1.5, 2.0));

} // namespace
} // namespace vlnoska
