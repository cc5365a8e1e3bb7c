// chart-bench: redraw cost of the chart control as the number of points grows,
// compared with drawing every point as one QPainter polyline (and with
// QCustomPlot's adaptive sampling where that library was found at build time).
// Prints a table and a last summary line; not a test.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/axismapping.h"
#include "platform/chartwidget.h"
#include "platform/fastlineseries.h"

#ifdef VLNOSKA_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

using namespace vlnoska;

namespace {

constexpr int ChartWidth = 753;  // pixels, Chart1 at 96 dpi
constexpr int ChartHeight = 690; // pixels
constexpr double Step = 0.05;    // s between points, as in a run

// Milliseconds per call of f, repeated until about budgetMs have passed (at
// least minReps times, at most maxReps).
template <typename F>
double MsPerCall(F&& f, double budgetMs, int minReps = 3, int maxReps = 1000)
{
    f(0); // warm up
    QElapsedTimer timer;
    timer.start();
    int reps = 0;
    while (reps < minReps || (reps < maxReps && timer.nsecsElapsed() < budgetMs * 1e6)) {
        f(reps + 1);
        ++reps;
    }
    return timer.nsecsElapsed() / 1e6 / reps;
}

// x of trace k at point i: an undamped oscillation, m, as a run produces it.
double Displacement(int k, std::size_t i)
{
    const double t = (i + 1) * Step;
    return (4 + 12 * ((k * 7) % 10) / 10.0) * std::cos(t * (0.7 + 0.05 * k));
}

// The time axis of redraw r: 0 .. a little more or less of the longest run.
double TimeAxisMaximum(double tMax, int r)
{
    static const double factor[] = {1.0, 0.97, 1.03, 0.91, 1.0, 0.995};
    return tMax * factor[r % 6];
}

struct Row {
    int traces;
    std::size_t points;
    double ours;        // ms per redraw
    double naive;       // ms per redraw
    double qcustomplot; // ms per redraw, < 0 when not measured
    double appendNs;    // ns per appended point
    double bytesPerPoint;
};

Row Measure(int traces, std::size_t total)
{
    Row row{traces, total, 0, 0, -1, 0, 0};
    const std::size_t perTrace = total / static_cast<std::size_t>(traces);
    const double tMax = perTrace * Step; // s

    auto chart = std::make_unique<ChartWidget>();
    chart->resize(ChartWidth, ChartHeight);
    chart->show(); // appends schedule repaints as on screen (coalesced, never run here)
    chart->BottomAxis().SetAutomatic(false);
    chart->LeftAxis().SetAutomatic(false);
    chart->LeftAxis().SetMaximum(16);
    chart->LeftAxis().SetMinimum(-16);

    // Appending: the store, the index and the repaint request of every point.
    std::vector<FastLineSeries*> series;
    for (int k = 0; k < traces; ++k)
        series.push_back(&chart->AddSeries(static_cast<TColor>(0x0000FF << (8 * (k % 3)))));
    std::vector<double> ys(perTrace);
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < traces; ++k) {
        for (std::size_t i = 0; i < perTrace; ++i)
            ys[i] = Displacement(k, i);
        const qint64 before = timer.nsecsElapsed();
        FastLineSeries& s = *series[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < perTrace; ++i)
            s.AddXY((i + 1) * Step, ys[i]);
        row.appendNs += static_cast<double>(timer.nsecsElapsed() - before);
    }
    row.appendNs /= static_cast<double>(perTrace * traces);
    std::size_t bytes = 0;
    for (const FastLineSeries* s : series)
        bytes += s->MemoryBytes();
    row.bytesPerPoint = static_cast<double>(bytes) / static_cast<double>(perTrace * traces);

    // Our redraw, the time axis changing between redraws.
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    row.ours = MsPerCall(
        [&](int r) {
            chart->BottomAxis().SetMaximum(TimeAxisMaximum(tMax, r));
            chart->Render(image);
        },
        400);

    // Naive: every point through one QPainter polyline per trace.
    const QRect plot = chart->PlotRect();
    QPolygonF polygon(static_cast<qsizetype>(perTrace));
    const double naiveBudget = total >= 10000000 ? 0 : 600;
    row.naive = MsPerCall(
        [&](int r) {
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setClipRect(plot);
            const AxisMapping xm(0, TimeAxisMaximum(tMax, r), plot.left(), plot.right());
            const AxisMapping ym(-16, 16, plot.bottom(), plot.top());
            for (const FastLineSeries* s : series) {
                for (std::size_t i = 0; i < perTrace; ++i)
                    polygon[static_cast<qsizetype>(i)] = QPointF(xm.ToPixel(s->X(i)), ym.ToPixel(s->Y(i)));
                p.setPen(QPen(QColor(Qt::red), 1));
                p.drawPolyline(polygon);
            }
        },
        naiveBudget, total >= 10000000 ? 1 : 2, 50);

#ifdef VLNOSKA_HAVE_QCUSTOMPLOT
    {
        QCustomPlot plotWidget;
        plotWidget.resize(ChartWidth, ChartHeight);
        QVector<double> keys(static_cast<qsizetype>(perTrace));
        QVector<double> values(static_cast<qsizetype>(perTrace));
        for (int k = 0; k < traces; ++k) {
            for (std::size_t i = 0; i < perTrace; ++i) {
                keys[static_cast<qsizetype>(i)] = (i + 1) * Step;
                values[static_cast<qsizetype>(i)] = series[static_cast<std::size_t>(k)]->Y(i);
            }
            QCPGraph* graph = plotWidget.addGraph();
            graph->setAdaptiveSampling(true);
            graph->setData(keys, values, true);
        }
        plotWidget.yAxis->setRange(-16, 16);
        QImage qcpImage(ChartWidth, ChartHeight, QImage::Format_RGB32);
        row.qcustomplot = MsPerCall(
            [&](int r) {
                plotWidget.xAxis->setRange(0, TimeAxisMaximum(tMax, r));
                qcpImage.fill(Qt::white);
                QCPPainter painter(&qcpImage);
                plotWidget.toPainter(&painter, ChartWidth, ChartHeight);
            },
            400, 3, 200);
    }
#endif
    return row;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::size_t sizes[] = {1000, 100000, 1000000, 10000000};
    Measure(1, 1000); // warm up: fonts, glyph caches, the allocator
    std::vector<Row> rows;
    std::printf("%6s %10s %12s %10s %10s %12s %10s %8s\n", "traces", "points", "ms/redraw", "vs 1e3",
                "naive/us", "qcp/us", "append ns", "B/point");
    for (const int traces : {1, 64}) {
        double base = 0;
        for (const std::size_t total : sizes) {
            const Row r = Measure(traces, total);
            if (total == sizes[0])
                base = r.ours;
            rows.push_back(r);
            char qcp[32];
            if (r.qcustomplot >= 0)
                std::snprintf(qcp, sizeof qcp, "%.1f", r.qcustomplot / r.ours);
            else
                std::snprintf(qcp, sizeof qcp, "n/a");
            std::printf("%6d %10zu %12.3f %10.2f %10.1f %12s %10.1f %8.1f\n", traces, total, r.ours,
                        r.ours / base, r.naive / r.ours, qcp, r.appendNs, r.bytesPerPoint);
            std::fflush(stdout);
        }
    }

    // The summary takes the worse of the 1-trace and 64-trace charts.
    double growth = 0, naive = 1e300, qcustomplot = 1e300, appendNs = 0, bytes = 0;
    bool haveQcp = true;
    for (const int traces : {1, 64}) {
        const Row* small = nullptr;
        for (const Row& r : rows) {
            if (r.traces != traces)
                continue;
            if (r.points == sizes[0])
                small = &r;
            if (r.points == 10000000 && small)
                growth = std::max(growth, r.ours / small->ours);
            if (r.points == 1000000) {
                naive = std::min(naive, r.naive / r.ours);
                if (r.qcustomplot < 0)
                    haveQcp = false;
                else
                    qcustomplot = std::min(qcustomplot, r.qcustomplot / r.ours);
            }
            appendNs = std::max(appendNs, r.appendNs);
            bytes = std::max(bytes, r.bytesPerPoint);
        }
    }
    char qcp[32];
    if (haveQcp)
        std::snprintf(qcp, sizeof qcp, "%.1f", qcustomplot);
    else
        std::snprintf(qcp, sizeof qcp, "n/a");
    std::printf("summary: growth=%.2f naive=%.1f qcustomplot=%s append_ns=%.1f bytes_per_point=%.1f\n", growth,
                naive, qcp, appendNs, bytes);
    return 0;
}
