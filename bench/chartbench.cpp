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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart/control/chartwidget.h"
#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/fastlineseries.h"
#include "view/windowdesign.h"

#ifdef VLNOSKA_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

using namespace vlnoska;

namespace {

constexpr int ChartWidth = WindowDesign::ChartWidth;   // pixels, Chart1 at 96 dpi
constexpr int ChartHeight = WindowDesign::ChartHeight; // pixels
constexpr double Step = 0.05;                          // s between points, as in a run

// Milliseconds per call of f: the median of calls repeated until about
// budgetMs have passed (at least minReps, at most maxReps). The median keeps
// a call slowed down by the rest of the machine from moving the figure.
template <typename F>
double MsPerCall(F&& f, double budgetMs, int minReps = 3, int maxReps = 1000)
{
    f(0); // warm up
    std::vector<double> ms;
    QElapsedTimer total;
    total.start();
    while (static_cast<int>(ms.size()) < minReps
           || (static_cast<int>(ms.size()) < maxReps && static_cast<double>(total.nsecsElapsed()) < budgetMs * 1e6)) {
        QElapsedTimer one;
        one.start();
        f(static_cast<int>(ms.size()) + 1);
        ms.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

// How the traces of a chart lie over one another.
enum class Layout {
    Overlaid, // all about x = 0, as runs are: newer traces hide parts of older ones
    Stacked,  // each in a band of its own, so that no trace hides another
};

// x of trace k (of traces) at point i: an undamped oscillation, m, as a run
// produces it.
double Displacement(Layout layout, int k, int traces, std::size_t i)
{
    const double t = static_cast<double>(i + 1) * Step;
    const double omega = 0.7 + 0.05 * k; // rad/s
    if (layout == Layout::Stacked) {
        const double band = 32.0 / traces; // m
        return -16 + (k + 0.5) * band + 0.4 * band * std::cos(t * omega);
    }
    return (4 + 12 * ((k * 7) % 10) / 10.0) * std::cos(t * omega);
}

// The time axis of redraw r: 0 .. a little more or less of the longest run.
double TimeAxisMaximum(double tMax, int r)
{
    static const double factor[] = {1.0, 0.97, 1.03, 0.91, 1.0, 0.995};
    return tMax * factor[r % 6];
}

struct Row {
    Layout layout;
    int traces;
    std::size_t points;
    double ours;        // ms per redraw
    double naive;       // ms per redraw
    double qcustomplot; // ms per redraw, < 0 when not measured
    double appendNs;    // ns per appended point
    double bytesPerPoint;
};

// One chart of the benchmark, built and filled.
struct Case {
    Row row;
    std::unique_ptr<ChartWidget> chart;
    std::vector<FastLineSeries*> series;
    std::size_t perTrace = 0; // points
    double tMax = 0;          // s
    std::vector<double> redrawMs;
};

Case Build(Layout layout, int traces, std::size_t total)
{
    Case c;
    c.row = Row{layout, traces, total, 0, 0, -1, 0, 0};
    c.perTrace = total / static_cast<std::size_t>(traces);
    c.tMax = static_cast<double>(c.perTrace) * Step;

    c.chart = std::make_unique<ChartWidget>();
    ChartWidget* chart = c.chart.get();
    chart->resize(ChartWidth, ChartHeight);
    chart->show(); // appends schedule repaints as on screen (coalesced, never run here)
    chart->BottomAxis().SetAutomatic(false);
    chart->LeftAxis().SetAutomatic(false);
    chart->LeftAxis().SetMaximum(16);
    chart->LeftAxis().SetMinimum(-16);

    // Appending: the store, the index and the repaint request of every point.
    for (int k = 0; k < traces; ++k)
        c.series.push_back(&chart->AddSeries(static_cast<TColor>(0x0000FF << (8 * (k % 3)))));
    std::vector<double> ys(c.perTrace);
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < traces; ++k) {
        for (std::size_t i = 0; i < c.perTrace; ++i)
            ys[i] = Displacement(layout, k, traces, i);
        const qint64 before = timer.nsecsElapsed();
        FastLineSeries& s = *c.series[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < c.perTrace; ++i)
            s.AddXY(static_cast<double>(i + 1) * Step, ys[i]);
        c.row.appendNs += static_cast<double>(timer.nsecsElapsed() - before);
    }
    c.row.appendNs /= static_cast<double>(c.perTrace * static_cast<std::size_t>(traces));
    std::size_t bytes = 0;
    for (const FastLineSeries* s : c.series)
        bytes += s->MemoryBytes();
    c.row.bytesPerPoint
        = static_cast<double>(bytes) / static_cast<double>(c.perTrace * static_cast<std::size_t>(traces));
    return c;
}

// Our redraw of each chart, the time axis changing between redraws: the
// charts take turns, one redraw each, so that a slower spell of the machine
// falls on all of them alike and their ratios hold. Each gets the median of
// its redraws; with rounds > 0 exactly that many (for counting instructions).
void MeasureOurs(std::vector<Case>& cases, int rounds = 0)
{
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    auto redraw = [&image](Case& c, int r) {
        c.chart->BottomAxis().SetMaximum(TimeAxisMaximum(c.tMax, r));
        c.chart->Render(image);
    };
    for (Case& c : cases)
        redraw(c, 0); // warm up
    QElapsedTimer total;
    total.start();
    const double budgetMs = 400.0 * static_cast<double>(cases.size());
    for (int r = 1; rounds > 0 ? r <= rounds
                               : (r <= 5 || (r <= 1000 && static_cast<double>(total.nsecsElapsed()) < budgetMs * 1e6));
         ++r) {
        for (Case& c : cases) {
            QElapsedTimer one;
            one.start();
            redraw(c, r);
            c.redrawMs.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
        }
    }
    for (Case& c : cases) {
        std::vector<double>& ms = c.redrawMs;
        std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
        c.row.ours = ms[ms.size() / 2];
    }
}

// The same data drawn naively and, where available, by QCustomPlot.
void MeasureOthers(Case& c)
{
    Row& row = c.row;
    const std::size_t perTrace = c.perTrace;
    const double tMax = c.tMax;
    const std::size_t total = row.points;
    ChartWidget* chart = c.chart.get();
    const std::vector<FastLineSeries*>& series = c.series;
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);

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
        for (int k = 0; k < row.traces; ++k) {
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
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::size_t sizes[] = {1000, 100000, 1000000, 10000000};
    // Warm up: fonts, glyph caches, the allocator (a fixed amount of work
    // when counting instructions).
    {
        std::vector<Case> warm;
        warm.push_back(Build(Layout::Overlaid, 1, 1000));
        MeasureOurs(warm, argc == 4 ? 1 : 0);
    }
    if (argc == 3 || argc == 4) {
        // One chart only and only our redraw, for a profiler:
        // chart-bench TRACES POINTS [REDRAWS], TRACESs for stacked traces; with
        // REDRAWS, exactly that many redraws after the first (for counting
        // instructions).
        char* rest = nullptr;
        const long traces = std::strtol(argv[1], &rest, 10);
        const Layout layout = *rest == 's' ? Layout::Stacked : Layout::Overlaid;
        const long long points = std::atoll(argv[2]);
        const int redraws = argc == 4 ? std::atoi(argv[3]) : 0;
        if (redraws < 0 || redraws > 100000 || traces < 1 || traces > 100000 || points < traces
            || (*rest != 0 && std::strcmp(rest, "s") != 0)) {
            std::fprintf(stderr, "usage: chart-bench [TRACES[s] POINTS [REDRAWS]]\n");
            return 2;
        }
        std::vector<Case> one;
        one.push_back(Build(layout, static_cast<int>(traces), static_cast<std::size_t>(points)));
        MeasureOurs(one, redraws);
        std::printf("%s, %lld points: %.3f ms/redraw\n", argv[1], points, one[0].row.ours);
        return 0;
    }
    struct Chart {
        Layout layout;
        int traces;
        const char* name;
    };
    const Chart charts[] = {{Layout::Overlaid, 1, "1"}, {Layout::Overlaid, 64, "64"}, {Layout::Stacked, 64, "64s"}};
    std::vector<Row> rows;
    std::printf("%6s %10s %12s %10s %10s %12s %10s %8s\n", "traces", "points", "ms/redraw", "vs 1e3", "naive/us",
                "qcp/us", "append ns", "B/point");
    for (const Chart& chart : charts) {
        // All sizes of one chart are built first and redrawn by turns.
        std::vector<Case> cases;
        for (const std::size_t total : sizes)
            cases.push_back(Build(chart.layout, chart.traces, total));
        MeasureOurs(cases);
        const double base = cases.front().row.ours;
        for (Case& c : cases) {
            MeasureOthers(c);
            const Row& r = c.row;
            rows.push_back(r);
            char qcp[32];
            if (r.qcustomplot >= 0)
                std::snprintf(qcp, sizeof qcp, "%.1f", r.qcustomplot / r.ours);
            else
                std::snprintf(qcp, sizeof qcp, "n/a");
            std::printf("%6s %10zu %12.3f %10.2f %10.1f %12s %10.1f %8.1f\n", chart.name, r.points, r.ours,
                        r.ours / base, r.naive / r.ours, qcp, r.appendNs, r.bytesPerPoint);
            std::fflush(stdout);
        }
    }

    // Ratios of one chart, and the worse of two.
    struct Figures {
        double growth = 0, naive = 1e300, qcustomplot = 1e300, appendNs = 0, bytes = 0;
        bool haveQcp = true;
    };
    auto figuresOf = [&](const Chart& chart, Figures& f) {
        const Row* small = nullptr;
        for (const Row& r : rows) {
            if (r.traces != chart.traces || r.layout != chart.layout)
                continue;
            if (r.points == sizes[0])
                small = &r;
            if (r.points == 10000000 && small)
                f.growth = std::max(f.growth, r.ours / small->ours);
            if (r.points == 1000000) {
                f.naive = std::min(f.naive, r.naive / r.ours);
                if (r.qcustomplot < 0)
                    f.haveQcp = false;
                else
                    f.qcustomplot = std::min(f.qcustomplot, r.qcustomplot / r.ours);
            }
            f.appendNs = std::max(f.appendNs, r.appendNs);
            f.bytes = std::max(f.bytes, r.bytesPerPoint);
        }
    };
    auto qcpText = [](const Figures& f) {
        char text[32];
        if (f.haveQcp)
            std::snprintf(text, sizeof text, "%.1f", f.qcustomplot);
        else
            std::snprintf(text, sizeof text, "n/a");
        return std::string(text);
    };
    // The summary takes the worse of the 1-trace and 64-trace charts; the
    // stacked chart, where nothing is hidden, is printed on a line of its own.
    Figures summary;
    figuresOf(charts[0], summary);
    figuresOf(charts[1], summary);
    Figures stacked;
    figuresOf(charts[2], stacked);
    std::printf("stacked: growth=%.2f naive=%.1f qcustomplot=%s\n", stacked.growth, stacked.naive,
                qcpText(stacked).c_str());
    std::printf("summary: growth=%.2f naive=%.1f qcustomplot=%s append_ns=%.1f bytes_per_point=%.1f\n", summary.growth,
                summary.naive, qcpText(summary).c_str(), summary.appendNs, summary.bytes);
    return 0;
}
