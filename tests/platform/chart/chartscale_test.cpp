#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "tests/platform/chart/charttestsupport.h"

// The chart on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set in
// main below): what it paints, whole or damaged, is Render's picture at that
// ratio, with twice the pixels each way.
namespace vlnoska {
namespace {

TEST(ChartAtRatioTwo, PaintsRendersPictureAtDevicePixels)
{
    ChartWidget chart;
    chart.resize(400, 300);
    chart.SetTitle("Graf");
    test::SetRunAxes(chart);
    FastLineSeries& older = chart.AddSeries(0x0000FF);
    for (int i = 1; i <= 1000; ++i)
        older.AddXY(i * 0.05, 10 * std::cos(i * 0.05));
    ASSERT_EQ(chart.devicePixelRatioF(), 2.0);

    const QImage grabbed = chart.grab().toImage();
    EXPECT_EQ(grabbed.size(), QSize(800, 600));
    QImage rendered;
    chart.Render(rendered);
    EXPECT_EQ(rendered.size(), QSize(800, 600));
    EXPECT_TRUE(test::SameImages(grabbed.convertToFormat(QImage::Format_RGB32), "painted", rendered, "rendered"));

    // A run on screen: damaged repaints of the new segments only. The
    // offscreen platform's window grab at this ratio yields the window's
    // first width x height device pixels (its top-left quarter), so the run
    // stays there: t below 15 s, x above 2 m.
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    FastLineSeries& run = chart.AddSeries(0xFF0000);
    QApplication::processEvents();
    for (int i = 1; i <= 290; ++i) {
        run.AddXY(i * 0.05, 8 + 6 * std::sin(i * 0.2));
        QApplication::processEvents();
        if (i % 10 == 0) {
            chart.Render(rendered, ChartWidget::TraceDrawing::Overdraw);
            const QImage shown = chart.screen()->grabWindow(chart.winId()).toImage();
            ASSERT_FALSE(shown.isNull());
            ASSERT_TRUE(test::SameImages(shown.convertToFormat(QImage::Format_RGB32), "painted",
                                         rendered.copy(QRect(QPoint(0, 0), shown.size())), "rendered"))
                << "point " << i;
        }
    }
}

} // namespace
} // namespace vlnoska
