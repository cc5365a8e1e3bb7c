#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "tests/platform/chart/charttestsupport.h"

// The chart keeps its picture between paints and draws only the newest
// trace's new segments over it, repainting only their columns: what it shows
// must stay the picture drawn from scratch, every trace in order.
namespace vlnoska {
namespace {

// Remembers the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// A run as the program makes it: an undamped oscillation of its own
// amplitude and frequency, one point every 0.05 s.
struct TestRun {
    FastLineSeries* trace = nullptr;
    double amplitude = 0; // m
    double omega = 0;     // rad/s
    int points = 0;

    void Append(int count)
    {
        for (int i = 0; i < count; ++i, ++points) {
            const double t = (points + 1) * 0.05; // s
            trace->AddXY(t, amplitude * std::cos(omega * t));
        }
    }
};

class ChartFrame : public ::testing::Test {
protected:
    ChartFrame()
    {
        chart.resize(400, 300);
        PrepareAxes();
    }
    // What the chart view does at a Start.
    void PrepareAxes()
    {
        chart.ResetZoom();
        test::SetRunAxes(chart);
    }
    TestRun Open(std::mt19937_64& rng)
    {
        static const TColor colors[] = {0x0000FF, 0x008000, 0xFF0000, 0x000000, 0x00A5FF, 0x800080};
        std::uniform_real_distribution<double> unit(0, 1);
        TestRun run;
        run.trace = &chart.AddSeries(colors[static_cast<std::size_t>(chart.SeriesCount()) % std::size(colors)]);
        run.amplitude = 2 + 14 * unit(rng);
        run.omega = 0.3 + 3 * unit(rng);
        return run;
    }
    ChartWidget chart;
};

TEST_F(ChartFrame, KeptPictureEqualsDrawingEveryTraceAfterEveryStep)
{
    // Random sequences of runs (point by point and in bursts), stops, clears,
    // zooms, resizes and axis switches; after every step the painted picture
    // (through the kept one) must be the one drawn from scratch.
    std::mt19937_64 rng(17);
    std::uniform_int_distribution<int> action(0, 19);
    std::uniform_real_distribution<double> unit(0, 1);
    TestRun run = Open(rng);
    for (int step = 0; step < 600; ++step) {
        const int a = action(rng);
        if (a < 11) {
            run.Append(1); // a step of the run
        } else if (a == 11) {
            run.Append(1 + static_cast<int>(unit(rng) * 3000)); // a burst
        } else if (a == 12) {
            run = Open(rng); // the run stopped, the next one starts
            PrepareAxes();
        } else if (a == 13 && unit(rng) < 0.3) {
            while (chart.SeriesCount() > 0) // Clear
                chart.DeleteSeries(chart.Series(0));
            run = Open(rng);
        } else if (a == 14) {
            const double x0 = unit(rng) * 40;
            const double y0 = unit(rng) * 20 - 16;
            chart.ZoomTo({x0, x0 + 1 + unit(rng) * 20, y0, y0 + 1 + unit(rng) * 10});
        } else if (a == 15) {
            chart.ResetZoom();
        } else if (a == 16) {
            chart.resize(200 + static_cast<int>(unit(rng) * 400), 150 + static_cast<int>(unit(rng) * 300));
        } else if (a == 17) {
            chart.BottomAxis().SetAutomatic(!chart.BottomAxis().Automatic()); // the time axis follows the run
        } else if (a == 18) {
            chart.LeftAxis().SetAutomatic(!chart.LeftAxis().Automatic());
        } else {
            run.trace->SetSeriesColor(run.trace->SeriesColor() ^ 0x404040);
        }
        QImage reference;
        chart.Render(reference, ChartWidget::TraceDrawing::Overdraw);
        ASSERT_TRUE(test::SameImages(chart.grab().toImage().convertToFormat(QImage::Format_RGB32), "shown", reference,
                                     "reference"))
            << "step " << step << ", action " << a;
    }
}

TEST_F(ChartFrame, DamagedRepaintsShowTheWholePicture)
{
    // On screen, a step with the axes still asks Qt to repaint only the
    // columns of the new segment; what the window shows must be the picture
    // drawn from scratch after every step, and the repaints must be small.
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    std::mt19937_64 rng(29);
    TestRun older = Open(rng);
    older.Append(2000); // a finished trace under the new one
    TestRun run = Open(rng);
    QApplication::processEvents();
    PaintRecorder recorder;
    chart.installEventFilter(&recorder);
    auto shown = [this] { return chart.screen()->grabWindow(chart.winId()).toImage(); };
    const int wholeArea = chart.width() * chart.height();
    int smallRepaints = 0;
    for (int step = 0; step < 1200; ++step) {
        run.Append(1);
        if (step == 900)
            chart.BottomAxis().SetAutomatic(true); // past the manual phase: the axis grows every step
        recorder.regions.clear();
        QApplication::processEvents();
        for (const QRegion& r : recorder.regions) {
            int area = 0;
            for (const QRect& rect : r)
                area += rect.width() * rect.height();
            smallRepaints += area < wholeArea / 10;
        }
        if (step % 7 == 0 || step > 895) {
            QImage reference;
            chart.Render(reference, ChartWidget::TraceDrawing::Overdraw);
            ASSERT_TRUE(
                test::SameImages(shown().convertToFormat(QImage::Format_RGB32), "shown", reference, "reference"))
                << "step " << step;
        }
    }
    // Every step of the manual phase whose segment lies in the plot.
    EXPECT_GT(smallRepaints, 800);
}

TEST_F(ChartFrame, HeldRepaintsPaintNothingUntilReleasedAndLoseNoDamage)
{
    // A window holds the chart's repaints between the display frames of a
    // fast run: no paint while held, however many points arrive (new
    // segments' boxes, or a time axis that grows at every point), and when
    // released the screen shows the picture drawn from scratch. A paint Qt
    // makes of part of the chart meanwhile (an expose) does not lose the
    // damage outside it.
    struct Case {
        const char* name;
        bool automaticTime; // the time axis grows at every point
        bool partialPaint;  // Qt repaints a corner of the chart while held
    };
    const Case cases[] = {
        {"new segments", false, false},
        {"new segments, a corner exposed", false, true},
        {"growing axis", true, false},
        {"growing axis, a corner exposed", true, true},
    };
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    auto shown
        = [this] { return chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
    std::mt19937_64 rng(31);
    for (const Case& c : cases) {
        PrepareAxes();
        chart.BottomAxis().SetAutomatic(c.automaticTime);
        TestRun run = Open(rng);
        run.Append(10);
        QApplication::processEvents();
        PaintRecorder recorder;
        chart.installEventFilter(&recorder);
        chart.HoldRepaints(true);
        for (int step = 0; step < 40; ++step) {
            run.Append(1);
            QApplication::processEvents();
        }
        EXPECT_TRUE(recorder.regions.empty()) << c.name;
        if (c.partialPaint) {
            chart.repaint(QRect(0, 0, 8, 8));
            run.Append(1);
            QApplication::processEvents();
        }
        chart.HoldRepaints(false);
        QApplication::processEvents();
        chart.removeEventFilter(&recorder);
        EXPECT_FALSE(recorder.regions.empty()) << c.name;
        QImage reference;
        chart.Render(reference, ChartWidget::TraceDrawing::Overdraw);
        EXPECT_TRUE(test::SameImages(shown(), "shown", reference, "reference")) << c.name;
    }
}

} // namespace
} // namespace vlnoska
