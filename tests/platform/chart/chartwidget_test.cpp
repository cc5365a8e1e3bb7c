/*
 * Drives the chart widget as a user and a program would: points go in through its series, mouse,
 * wheel and touch events are sent to it, and the outcome is read from its view range, its axes and
 * its pixels. Most tests run on one fixture, which gives each a new chart with fixed axes and a
 * paint counter; those that need real events or paints on screen call Show first. References come
 * from Qt itself, such as its number format, centred text and dashed pen. The failure tests swap
 * in text measures or view handlers that throw, then put working ones back before they go on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPointingDevice>
#include <QString>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/control/charttextmeasure.h"
#include "platform/chart/control/charttextpainter.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/color.h"
#include "platform/core/errors.h"
#include "tests/platform/chart/charttestsupport.h"
#include "tests/support/modalboxpoller.h"

namespace vlnoska {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Starts from zero when the filter is installed, so the paints of the first exposure are not
    // in it.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False hands the event on to the widget. With true the paint would be counted but never
        // carried out.
        return false;
    }
};

// Each test gets its own chart of 753 x 690 pixels with manual axes, 0..50 s and -16..16 m. It
// stays hidden until a test calls Show, since grab and Render need no window on the screen.
class ChartWidgetTest : public ::testing::Test {
protected:
    ChartWidgetTest()
    {
        chart.resize(753, 690);
        test::SetRunAxes(chart);
    }
    // The order matters: the window must be exposed and its pending events handled before the
    // counter is installed, or the paints that come with showing it would be counted as the test's
    // own.
    void Show()
    {
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        QApplication::processEvents();
        chart.installEventFilter(&counter);
    }
    // Declared before the counter, so it is destroyed after it; Qt drops an event filter by itself
    // when the filter object goes.
    ChartWidget chart;
    PaintCounter counter;
};

TEST_F(ChartWidgetTest, SeriesAreAddedInOrderAndDeletedOneByOne)
{
    EXPECT_EQ(chart.SeriesCount(), 0);
    // Red is the low byte of these colours, so 0x0000FF is red and 0xFF0000 is blue, the reverse
    // of Qt's QRgb.
    FastLineSeries& a = chart.AddSeries(0x0000FF);
    FastLineSeries& b = chart.AddSeries(0x008000);
    EXPECT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(&chart.Series(0), &a);
    EXPECT_EQ(&chart.Series(1), &b);
    EXPECT_EQ(a.ParentChart(), &chart.Model());
    EXPECT_EQ(b.PenColor(), 0x008000u);
    // One colour serves both the series and its pen: setting the first must change the second.
    b.SetSeriesColor(0xFF0000);
    EXPECT_EQ(b.SeriesColor(), 0xFF0000u);
    EXPECT_EQ(b.PenColor(), 0xFF0000u);
    // The later series moves down: b, at index 1 until now, must answer at index 0.
    chart.DeleteSeries(a);
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(&chart.Series(0), &b);
    // A second chart with a series of its own shows that DeleteSeries goes by the object and not
    // by an index: both charts have a series at index 0, and neither may lose it.
    ChartWidget other;
    FastLineSeries& foreign = other.AddSeries(0);
    chart.DeleteSeries(foreign); // not ours: nothing happens
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(other.SeriesCount(), 1);
}

TEST_F(ChartWidgetTest, PointsMustBeFiniteAndInTimeOrder)
{
    FastLineSeries& s = chart.AddSeries(0);
    // AddXY returns the index of the point it added, so the first point gives 0 and the second 1.
    EXPECT_EQ(s.AddXY(1, 2), 0u);
    EXPECT_EQ(s.AddXY(1, 3), 1u); // equal X is fine
    // 0.5 comes before the last X, which is 1. The order is checked against the last point, and
    // NAN and infinities are refused in either coordinate.
    EXPECT_THROW(s.AddXY(0.5, 0), EChartError);
    EXPECT_THROW(s.AddXY(NAN, 0), EChartError);
    EXPECT_THROW(s.AddXY(2, INFINITY), EChartError);
    // A refused point must leave the series as it was: still two points, the last of them (1, 3).
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_EQ(s.X(1), 1.0);
    EXPECT_EQ(s.Y(1), 3.0);
}

TEST_F(ChartWidgetTest, ChangesOnlyScheduleOneRepaint)
{
    Show();
    FastLineSeries& s = chart.AddSeries(0x0000FF);
    // X runs from 0.05 to 50 and Y through 0..15: a thousand changes, each of which asks for a
    // repaint.
    for (int i = 1; i <= 1000; ++i)
        s.AddXY(i * 0.05, i % 16);
    chart.BottomAxis().SetAutomatic(true);
    chart.SetTitle("Graf");
    EXPECT_EQ(counter.paints, 0) << "nothing is drawn before the events are processed";
    // Qt merges the waiting update requests into one paint event, so all the changes above cost a
    // single frame.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    // A second pass with no changes in between must paint nothing; a paint that itself asked for
    // an update would show up here.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(ChartWidgetTest, PaintAppliesTheAxesRangeRule)
{
    FastLineSeries& s = chart.AddSeries(0);
    s.AddXY(0.05, 3);
    s.AddXY(60, -2);
    // Only the time axis follows the data. The displacement axis stays manual, to show that a
    // paint leaves such an axis alone.
    chart.BottomAxis().SetAutomatic(true);
    // grab paints at once, even a hidden widget. The automatic range is worked out in that paint,
    // so the axis may be read only after it.
    chart.grab();
    // The range is that of the data exactly, with no rounding to ticks and no start at zero.
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.05);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 60.0);
    EXPECT_EQ(chart.LeftAxis().Minimum(), -16.0); // manual: untouched
    chart.DeleteSeries(s);
    chart.grab();
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0); // no points: 0
    EXPECT_EQ(chart.BottomAxis().Maximum(), 0.0);
}

TEST_F(ChartWidgetTest, OddAxisStatesPaintWithoutFault)
{
    // A fault while painting is swallowed and leaves an incomplete frame:
    // the frame and the trace (drawn last) must be in the picture that paint
    // shows, and it must be the picture Render draws.
    const QRgb red = qRgb(255, 0, 0);
    // Converted to one format because QImage's == compares formats as well as pixels, and the
    // pixels are read as plain opaque colours.
    auto painted = [this] { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        bool automaticTime;
        // A lower bound only: it proves that the trace was drawn without fixing its exact shape.
        int minimumRed; // trace pixels at least
    };
    // In the first case the length of the range, DBL_MAX - (-DBL_MAX), overflows a double to
    // infinity, so a mapping that simply subtracts the limits would lose the trace.
    const Case cases[] = {
        // The widest ranges there are: a diagonal across the plot.
        {"extreme values", {{-DBL_MAX, DBL_MAX}, {DBL_MAX, -DBL_MAX}}, true, 400},
        // The maximum follows the data below the stored minimum of 10: an
        // inverted range, shown swapped; the trace touches its bottom row.
        {"inverted range", {{0, -3}, {25, 8}, {50, -3}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the first series until none is left, so a case never sees the trace of the one
        // before it.
        while (chart.SeriesCount() > 0)
            chart.DeleteSeries(chart.Series(0));
        FastLineSeries& s = chart.AddSeries(0x0000FF);
        for (const auto& [x, y] : c.points)
            s.AddXY(x, y);
        // Both axes are set again for each case, as the case before leaves its own settings on the
        // shared chart.
        chart.BottomAxis().SetAutomatic(c.automaticTime);
        chart.LeftAxis().SetAutomatic(true);
        if (!c.automaticTime) {
            chart.BottomAxis().SetMinimum(0);
            chart.BottomAxis().SetMaximum(50);
            chart.LeftAxis().SetAutomatic(false);
            chart.LeftAxis().SetMaximum(16);
            chart.LeftAxis().SetMinimum(10);
            // The other limits stay manual. The highest point is 8 and the minimum is 10, so the
            // range becomes 10..8 and is drawn as 8..10; of the trace only the peak at (25, 8)
            // reaches into it.
            chart.LeftAxis().SetAutomaticMaximum(true);
        }
        // At this size there is no room for a plot, so all 1200 pixels must have the background's
        // colour.
        chart.resize(40, 30); // smaller than the margins: the background only
        const QImage small = painted();
        ASSERT_EQ(small.size(), QSize(40, 30));
        EXPECT_EQ(test::CountColour(small, OpaquePixel(ChartWidget::BackgroundColor)), 40 * 30);

        chart.resize(753, 690);
        const QImage shown = painted();
        QImage rendered;
        chart.Render(rendered);
        ASSERT_EQ(shown.size(), rendered.size());
        EXPECT_TRUE(shown == rendered);
        const QRect plot = chart.PlotRect();
        // The frame runs one pixel outside the plot, so its corners lie diagonally next to the
        // plot's own corner pixels. QRect's right and bottom are the last pixels inside, hence the
        // +1 on the next line.
        EXPECT_EQ(shown.pixel(plot.left() - 1, plot.top() - 1), qRgb(0, 0, 0)); // the frame
        EXPECT_EQ(shown.pixel(plot.right() + 1, plot.bottom() + 1), qRgb(0, 0, 0));
        EXPECT_GE(test::CountColour(shown, red), c.minimumRed);
        if (!c.automaticTime) {
            // 25 s is the middle of 0..50 s, so the peak is in the centre column, and its value 8
            // is the lower end of the swapped range, the bottom row.
            EXPECT_EQ(shown.pixel(plot.center().x(), plot.bottom()), red) << "the peak";
        }
    }
}

TEST_F(ChartWidgetTest, LeftDragDownRightZoomsAndUpLeftUndoesWithoutTouchingTheAxes)
{
    Show();
    const QRect plot = chart.PlotRect();
    // A quarter of the way in from the top left is 12.5 s and 16 - 32 / 4 = 8 m; halfway is 25 s
    // and 0 m. These are the limits expected below.
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
    const QPoint to = plot.topLeft() + QPoint(plot.width() / 2, plot.height() / 2);
    QTest::mousePress(&chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
    ASSERT_TRUE(chart.Zoomed());
    const ChartViewRange r = chart.VisibleRange();
    // The mouse moves in whole pixels, so the limits are met only to within about a pixel's worth
    // of the axis.
    EXPECT_NEAR(r.xMin, 12.5, 0.2);
    EXPECT_NEAR(r.xMax, 25, 0.2);
    EXPECT_NEAR(r.yMin, 0, 0.2);
    EXPECT_NEAR(r.yMax, 8, 0.2);
    // The zoom is a view laid over the axes: their limits and their manual state stay as set,
    // which is what lets the undo return to them.
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 50.0);
    EXPECT_FALSE(chart.BottomAxis().Automatic());

    // No move is sent in between: the release's own position, up and to the left of the press, is
    // enough to undo the zoom.
    QTest::mousePress(&chart, Qt::LeftButton, {}, to);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, from);
    EXPECT_FALSE(chart.Zoomed());
    const ChartViewRange back = chart.VisibleRange();
    // Compared exactly, because the undo goes back to the axes' own limits and does not reverse
    // the zoom by arithmetic.
    EXPECT_EQ(back.xMin, 0.0);
    EXPECT_EQ(back.xMax, 50.0);

    // A click is not a zoom.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, from);
    EXPECT_FALSE(chart.Zoomed());
}

TEST_F(ChartWidgetTest, RightDragScrollsAndDoubleClickRestores)
{
    Show();
    const QRect plot = chart.PlotRect();
    const QPoint from = plot.center();
    // A fifth of the width is 10 s. Dragging to the left brings later times into view, so 0..50
    // becomes 10..60.
    const QPoint to = from + QPoint(-plot.width() / 5, 0); // drag the data left
    QTest::mousePress(&chart, Qt::RightButton, {}, from);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, Qt::RightButton, {}, to);
    ASSERT_TRUE(chart.Zoomed());
    const ChartViewRange r = chart.VisibleRange();
    EXPECT_NEAR(r.xMin, 10, 0.2); // the view moved right by a fifth
    EXPECT_NEAR(r.xMax, 60, 0.2);
    // The drag was level, so the displacement range may not move even by a pixel's worth; the
    // tolerance covers rounding only.
    EXPECT_NEAR(r.yMin, -16, 1e-9);
    EXPECT_NEAR(r.yMax, 16, 1e-9);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 50.0);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, from);
    EXPECT_FALSE(chart.Zoomed());
}

TEST_F(ChartWidgetTest, WheelZoomsAboutTheCursor)
{
    Show();
    const QRect plot = chart.PlotRect();
    const QPoint at = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 2);
    // An angle of 120 is one notch of a common mouse wheel, turned away from the user, which zooms
    // in.
    QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    ASSERT_TRUE(chart.Zoomed());
    const ChartViewRange r = chart.VisibleRange();
    // 0..50 around 12.5 by 0.8: 2.5..42.5.
    EXPECT_NEAR(r.xMin, 2.5, 0.1);
    // The cursor's time stays where it is: 12.5 - 12.5 * 0.8 = 2.5 and 12.5 + 37.5 * 0.8 = 42.5.
    EXPECT_NEAR(r.xMax, 42.5, 0.1);
    // Only the length is checked here: 32 m * 0.8 = 25.6 m.
    EXPECT_NEAR(r.yMax - r.yMin, 32 * 0.8, 0.1);
    chart.ResetZoom();
    EXPECT_FALSE(chart.Zoomed());
}

TEST_F(ChartWidgetTest, TitlesAppearInThePicture)
{
    // The same chart is drawn without and with titles, so any pixel that differs comes from them.
    QImage blank;
    chart.Render(blank);
    chart.SetTitle("Graf");
    chart.BottomAxis().SetTitle("t [s]");
    chart.LeftAxis().SetTitle("x [m]");
    QImage titled;
    chart.Render(titled);
    const QRect plot = chart.PlotRect();
    // True as soon as one pixel differs. The area must lie inside both pictures; the loops include
    // QRect's bottom and right, as those are its last pixels.
    auto differs = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (blank.pixel(x, y) != titled.pixel(x, y))
                    return true;
        return false;
    };
    // Each area keeps clear of the frame and tick labels, so a title has to be in its own margin
    // to be found. This one ends above the frame.
    EXPECT_TRUE(differs(QRect(0, 0, chart.width(), plot.top() - 2)));
    // Starts 20 rows below the plot and goes down to the widget's last row.
    EXPECT_TRUE(differs(QRect(plot.left(), plot.bottom() + 20, plot.width(), chart.height() - plot.bottom() - 20)));
    EXPECT_TRUE(differs(QRect(0, plot.top(), 40, plot.height()))); // left of the labels
    EXPECT_FALSE(differs(plot));                                   // no legend or anything else inside the plot
}

TEST(ChartTickLabel, WritesWhatQtWritesWithTenSignificantDigits)
{
    // The labels the chart always had: QString::number(value, 'g', 10).
    std::vector<double> values = {0,
                                  0.25,
                                  -15,
                                  0.1 + 0.2,
                                  1e-05,
                                  1e-4,
                                  123456789,
                                  1234567890,
                                  12345678901.0,
                                  1e21,
                                  -1.5e300,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  4.9e-324,
                                  0.000123456789012345,
                                  99999.99999};
    // A fixed seed, so a failure comes back on the next run with the same library.
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Rounding to three decimals gives short numbers such as 3.142e-07, where the zeros after the
    // last digit have to be dropped.
    for (int i = 0; i < 5000; ++i)
        values.push_back(std::round(mantissa(rng) * 1000) / 1000 * std::pow(10.0, exponent(rng)));
    // QString::number ignores the user's locale, so the labels are asked for with a point as the
    // decimal sign. Ten digits turn 0.1 + 0.2 into 0.3, and the eleven digits of 12345678901 into
    // 1.23456789e+10.
    for (const double v : values)
        ASSERT_EQ(QString::fromStdString(TickLabel(v, ".")), QString::number(v, 'g', 10)) << v;
}

// Measures that fail: every paint of the chart then fails.
class FailingMeasure : public TextMeasure {
public:
    int Advance(FontRole, std::string_view) const override { throw EChartError("Text cannot be measured"); }
    int Ascent(FontRole) const override { throw EChartError("Text cannot be measured"); }
    int Height(FontRole) const override { throw EChartError("Text cannot be measured"); }
};

TEST_F(ChartWidgetTest, AFaultWhilePaintingShowsTheErrorBoxOncePerRunOfFailingPaints)
{
    Show();
    // Made before the first fault, so that it is already watching when the box opens.
    test::ModalBoxPoller poller;
    chart.SetTextMeasure(std::make_unique<FailingMeasure>());
    // Four failing paints in a row may show one box only; otherwise a lasting fault would bring up
    // a new box with every repaint.
    for (int i = 0; i < 4; ++i) {
        chart.repaint();
        QApplication::processEvents();
    }
    ASSERT_EQ(poller.Seen().size(), 1u);
    EXPECT_TRUE(poller.Seen().front().text.startsWith(QStringLiteral("Text cannot be measured")));
    // This good paint ends the run of failures, which is why the next fault is reported again.
    chart.SetTextMeasure(nullptr); // the fonts again: the next paint succeeds
    chart.repaint();
    QApplication::processEvents();
    EXPECT_EQ(poller.Seen().size(), 1u);
    chart.SetTextMeasure(std::make_unique<FailingMeasure>());
    chart.repaint();
    QApplication::processEvents();
    EXPECT_EQ(poller.Seen().size(), 2u) << "a new fault after a good paint shows the box again";
    chart.SetTextMeasure(nullptr);
}

// Measures whose memory runs out: every paint of the chart fails so.
class ExhaustedMeasure : public TextMeasure {
public:
    // Not an EChartError, so a handler that caught only the program's own errors would let it
    // through. The user gets a fixed text in place of the exception's own.
    int Advance(FontRole, std::string_view) const override { throw std::bad_alloc(); }
    int Ascent(FontRole) const override { throw std::bad_alloc(); }
    int Height(FontRole) const override { throw std::bad_alloc(); }
};

// The ways the chart's own handlers meet a failed allocation: a wheel zoom, a
// left drag's zoom (the view change each reports throws), and a paint.
struct FailingHandler {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*provoke)(ChartWidget& chart);
};

// Takes the place of the handler in the model, so whoever calls this must set a working one before
// using the chart further.
void ThrowOnViewChange(ChartWidget& chart)
{
    chart.Model().SetViewChangedHandler([] { throw std::bad_alloc(); });
}

const FailingHandler FailingHandlers[] = {
    {"wheel",
     [](ChartWidget& chart) {
         ThrowOnViewChange(chart);
         const QPoint at = chart.PlotRect().center();
         QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         QApplication::sendEvent(&chart, &wheel);
     }},
    {"left drag",
     [](ChartWidget& chart) {
         ThrowOnViewChange(chart);
         const QRect plot = chart.PlotRect();
         // Goes down and to the right, the direction that zooms; the other way would undo a zoom
         // instead.
         QTest::mousePress(&chart, Qt::LeftButton, {}, plot.topLeft() + QPoint(20, 20));
         QTest::mouseMove(&chart, plot.center());
         QTest::mouseRelease(&chart, Qt::LeftButton, {}, plot.center());
     }},
    {"paint",
     [](ChartWidget& chart) {
         chart.SetTextMeasure(std::make_unique<ExhaustedMeasure>());
         // repaint paints within the call, so the failure has happened by the time this returns,
         // though it is not yet shown.
         chart.repaint();
     }},
};

TEST_F(ChartWidgetTest, AnAllocationFailureInAHandlerShowsOutOfMemory)
{
    Show();
    for (const FailingHandler& handler : FailingHandlers) {
        // A new poller for each handler, so the list holds this handler's box alone and must be
        // exactly one text long.
        test::ModalBoxPoller poller;
        handler.provoke(chart);
        QApplication::processEvents(); // a paint's fault is shown once the loop is back
        EXPECT_EQ(poller.Texts(), QStringList{QStringLiteral("Out of memory.")}) << handler.name;
        chart.SetTextMeasure(nullptr);
        // Set before ResetZoom, because that changes the view too: a handler that still threw
        // could throw into the test itself.
        chart.Model().SetViewChangedHandler([this] { chart.update(); });
        chart.ResetZoom();
    }
}

TEST_F(ChartWidgetTest, AnErrorSinkReceivesTheErrorsInPlaceOfTheBox)
{
    Show();
    std::vector<std::string> reported;
    chart.SetErrorSink([&reported](const std::string& message) { reported.push_back(message); });
    test::ModalBoxPoller poller;
    for (const FailingHandler& handler : FailingHandlers) {
        reported.clear();
        handler.provoke(chart);
        QApplication::processEvents();
        // The sink gets the bare message. The full stop seen in the box's text is not part of it.
        EXPECT_EQ(reported, std::vector<std::string>{"Out of memory"}) << handler.name;
        chart.SetTextMeasure(nullptr);
        chart.Model().SetViewChangedHandler([this] { chart.update(); });
        chart.ResetZoom();
        // Lets the chart paint well once before the next handler, so that a failing paint starts a
        // new run and is reported.
        QApplication::processEvents();
    }
    chart.SetTextMeasure(std::make_unique<FailingMeasure>()); // the program's own error, whole
    chart.repaint();
    QApplication::processEvents();
    EXPECT_EQ(reported.back(), "Text cannot be measured");
    // Covers the whole test: with a sink set, none of the faults above may open a box.
    EXPECT_TRUE(poller.Seen().empty());
    chart.SetTextMeasure(nullptr);
}

TEST_F(ChartWidgetTest, ARightClickAsksForAContextMenuAndARightDragScrolls)
{
    Show();
    std::vector<QPoint> clicks;
    QObject::connect(&chart, &ChartWidget::ContextClicked, [&clicks](QPoint at) { clicks.push_back(at); });
    const QPoint centre = chart.PlotRect().center();
    QTest::mouseClick(&chart, Qt::RightButton, {}, centre);
    ASSERT_EQ(clicks.size(), 1u);
    // The signal carries the position in the widget's own coordinates, the same point that was
    // clicked.
    EXPECT_EQ(clicks[0], centre);
    EXPECT_FALSE(chart.Zoomed());
    // Moves shorter than the platform's drag distance still make a click;
    // one of the distance scrolls.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    // Makes sure that 1, 3 and distance - 1 are all below the drag distance, as the loop needs.
    ASSERT_GT(distance, 3);
    std::size_t expected = clicks.size();
    for (int move : {1, 3, distance - 1}) {
        QTest::mousePress(&chart, Qt::RightButton, {}, centre);
        QTest::mouseMove(&chart, centre + QPoint(move, 0));
        QTest::mouseRelease(&chart, Qt::RightButton, {}, centre + QPoint(move, 0));
        // Each short move must add one click, so the count goes 2, 3, 4.
        EXPECT_EQ(clicks.size(), ++expected) << move;
        EXPECT_FALSE(chart.Zoomed()) << move;
    }
    QTest::mousePress(&chart, Qt::RightButton, {}, centre);
    QTest::mouseMove(&chart, centre + QPoint(distance, 0));
    QTest::mouseRelease(&chart, Qt::RightButton, {}, centre + QPoint(distance, 0));
    // Still four, one click and three short moves: a drag that scrolls must not ask for the menu
    // as well.
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_TRUE(chart.Zoomed());
}

TEST(ChartTextInQt, TheLayoutsPointsAreWhereQtCentredTheTextInItsBox)
{
    // The reference: each centred text as the widget drew it before the
    // core gave points, Qt's drawText in its box with Qt::AlignCenter (the
    // title over the widget, the bottom title over the plot, the left title
    // upwards on it). At 1 and 2 device pixels per pixel the run drawn at its
    // point must be those pixels exactly.
    const ChartTextMeasure measure;
    const QStringList titles = {QStringLiteral("Graf"), QStringLiteral("t [s]"), QStringLiteral("x [m]")};
    // Odd and even sizes are both used because centring halves the space left over, and the half
    // pixel must be rounded as Qt does it.
    for (const double ratio : {1.0, 2.0})
        for (const int width : {753, 754, 400})
            for (const int height : {690, 691}) {
                SCOPED_TRACE(QStringLiteral("%1 x %2 at %3").arg(width).arg(height).arg(ratio).toStdString());
                const Rect device = ChartLayout::DevicePlot(ChartLayout::PlotRect(width, height), ratio);
                // The right and bottom of a Rect lie just outside it, so the last column is right
                // - 1. The vertical axis starts at the bottom row, as values grow upwards and rows
                // downwards.
                const AxisMapping x(0, 50, device.left, device.right - 1), y(-16, 16, device.bottom - 1, device.top);
                const ChartDecoration d
                    = LayoutDecoration(width, height, ratio, x, y, "Graf", "t [s]", "x [m]", ".", measure);
                const Rect plot = ChartLayout::PlotRect(width, height);
                const int line = measure.Height(FontRole::Label);
                int labelWidth = 0;
                // The texts come as the title, the tick labels, then the two axis titles, so this
                // visits the labels only. The widest of those that start left of the plot decides
                // how far out the left title goes.
                for (std::size_t i = 1; i + 2 < d.texts.size(); ++i)
                    if (d.texts[i].x < plot.left)
                        labelWidth = std::max(labelWidth, measure.Advance(FontRole::Label, d.texts[i].text));
                auto image = [&] {
                    QImage i(ChartLayout::ToDevice(width, ratio), ChartLayout::ToDevice(height, ratio),
                             QImage::Format_RGB32);
                    i.fill(0xF0F0F0);
                    // With the ratio set, the painter takes widget coordinates, and the same boxes
                    // serve both ratios.
                    i.setDevicePixelRatio(ratio);
                    return i;
                };
                // What the widget drew: Qt's own centring in each box.
                QImage expected = image();
                {
                    // The painter lives in a block of its own, so it has finished before the image
                    // is compared.
                    QPainter p(&expected);
                    p.setFont(ChartTextMeasure::Font(FontRole::Title));
                    p.drawText(QRect(0, 0, width, ChartLayout::MarginTop), Qt::AlignCenter, titles[0]);
                    p.setFont(ChartTextMeasure::Font(FontRole::Label));
                    // The box lies below the tick marks and one line of tick labels; bottom - 1 is
                    // the plot's last row.
                    p.drawText(
                        QRect(plot.left, plot.bottom - 1 + 2 + ChartLayout::TickLength + line, plot.Width(), line + 4),
                        Qt::AlignCenter, titles[1]);
                    // After the turn the text's box covers the columns from line pixels left of
                    // this origin up to it, so an origin of at least line keeps the title inside
                    // the widget when wide labels push it out.
                    p.translate(std::max(line, plot.left - 2 - ChartLayout::TickLength - 3 - labelWidth - 6),
                                (plot.top + plot.bottom - 1) / 2);
                    p.rotate(-90);
                    // Turned by -90 degrees, x runs up the screen, so a box as long as the plot is
                    // high and centred on the origin centres the title on the plot.
                    p.drawText(QRect(-plot.Height() / 2, -line, plot.Height(), line), Qt::AlignCenter, titles[2]);
                }
                QImage shown = image();
                DrawTextRuns(shown, {d.texts.front(), d.texts[d.texts.size() - 2], d.texts.back()});
                EXPECT_TRUE(test::SameImages(shown, "at the points", expected, "Qt's centring"));
            }
}

TEST_F(ChartWidgetTest, TheZoomBoxIsTheDashedBoxQtsDashLinePenDraws)
{
    // The reference: the chart's picture with the box drawn over it by Qt,
    // a QRect of the box's size stroked with a one-pixel QPen(Qt::DashLine),
    // as the widget drew it before the chart's core did.
    Show();
    FastLineSeries& s = chart.AddSeries(0x0000FF);
    for (int i = 0; i <= 1000; ++i)
        s.AddXY(i * 0.05, 12 * std::sin(i * 0.05));
    QApplication::processEvents();
    // A box pulled down right, one pulled up left, and one of a few pixels, where the dashes meet
    // the corners almost at once.
    const QPoint corners[][2] = {{{100, 80}, {400, 300}}, {{500, 500}, {230, 130}}, {{300, 300}, {305, 306}}};
    for (const auto& corner : corners) {
        QTest::mousePress(&chart, Qt::LeftButton, {}, corner[0]);
        // The button stays down, as the box is there only during the drag.
        QTest::mouseMove(&chart, corner[1]);
        const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected;
        // Render draws the chart without the box even during a drag, so it can serve as the ground
        // for Qt's box.
        chart.Render(expected);
        {
            QPainter p(&expected);
            p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            const QPoint& a = corner[0];
            const QPoint& b = corner[1];
            // The smaller corner and the absolute distance make a valid rectangle of either drag
            // direction. Corners at 100 and 400 give a width of 301, whose one-pixel outline
            // covers columns 100 to 401.
            p.drawRect(QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()) + 1,
                             std::abs(a.y() - b.y()) + 1));
        }
        EXPECT_TRUE(test::SameImages(shown, "shown", expected, "Qt's dashed box"))
            << corner[0].x() << ", " << corner[0].y();
        QTest::mouseMove(&chart, corner[0]); // back: no zoom
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, corner[0]);
        // The view must be the full one again, or the next box would be drawn over a different
        // picture.
        EXPECT_FALSE(chart.Zoomed());
    }
    // Released, the box is gone.
    QImage rendered;
    chart.Render(rendered);
    EXPECT_TRUE(
        test::SameImages(chart.grab().toImage().convertToFormat(QImage::Format_RGB32), "shown", rendered, "rendered"));
}

TEST_F(ChartWidgetTest, ATouchScreensFingersPinchScrollAndLongPressAsOnThePage)
{
    Show();
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice()); // ours to delete
    QPointingDevice* screen = device.get();
    std::vector<QPoint> menus;
    QObject::connect(&chart, &ChartWidget::ContextClicked, [&menus](QPoint at) { menus.push_back(at); });
    const QPoint centre = chart.PlotRect().center();
    // Two fingers twice as far apart: half the time axis's range.
    QTest::touchEvent(&chart, screen).press(0, centre - QPoint(20, 0)).press(1, centre + QPoint(20, 0));
    // A touch sequence is sent when the temporary dies at the end of its statement. The resting
    // finger is listed too, so the event holds both.
    QTest::touchEvent(&chart, screen).stationary(0).move(1, centre + QPoint(60, 0));
    QTest::touchEvent(&chart, screen).release(0, centre - QPoint(20, 0)).release(1, centre + QPoint(60, 0));
    ASSERT_TRUE(chart.Zoomed());
    // The fingers go from 40 to 80 pixels apart, so 50 s becomes 25 s. The scale is their ratio,
    // without rounding to pixels, hence the narrow tolerance.
    EXPECT_NEAR(chart.VisibleRange().xMax - chart.VisibleRange().xMin, 25, 1e-9);
    // One finger scrolls (the data follows it).
    const ChartViewRange pinched = chart.VisibleRange();
    QTest::touchEvent(&chart, screen).press(0, centre);
    QTest::touchEvent(&chart, screen).move(0, centre + QPoint(40, 0));
    QTest::touchEvent(&chart, screen).release(0, centre + QPoint(40, 0));
    // The finger moved right and took the data with it, so earlier times came into view.
    EXPECT_LT(chart.VisibleRange().xMin, pinched.xMin);
    EXPECT_TRUE(menus.empty()) << "no tap or swipe opens the menu";
    // A finger held still opens the chart's menu where it went down.
    chart.ResetZoom();
    QTest::touchEvent(&chart, screen).press(0, centre);
    // Handles events while it waits, so the long press can take effect; it goes on as soon as the
    // menu is asked for and gives up after five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(menus.size(), std::size_t{1}, 5000);
    EXPECT_EQ(menus[0], centre);
    // The same finger is still down. Once it has opened the menu, its moves and its release belong
    // to the long press.
    QTest::touchEvent(&chart, screen).move(0, centre + QPoint(50, 0));
    QTest::touchEvent(&chart, screen).release(0, centre + QPoint(50, 0));
    EXPECT_FALSE(chart.Zoomed()) << "the long press's finger scrolls nothing";
    EXPECT_EQ(menus.size(), 1u);
}

} // namespace
} // namespace vlnoska
