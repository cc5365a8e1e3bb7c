// run-bench: microseconds per step of the real run loop in the real main
// window, on whatever Qt platform it is started with (offscreen, or xcb on an
// X server), as the chart fills with finished traces. Each chart is filled
// through the window's own chart operations (OpenTrace, AppendPoint) with
// traces of their own amplitude, frequency and phase, spread evenly over
// 0 < t <= 50 s; then a run with the default inputs is started by clicking
// Start and stopped by clicking Stop from inside its own event pass. Every
// step from one event pass to the next is timed; the table shows the mean (the
// runs' time over their steps, every paint included, however few steps
// paint: a fast run paints at most once per display frame) and the median,
// for the steps with the time axis manual (t up to 50 s) and for the steps
// after it, where the run extends the automatic time axis at every step (no
// finished trace goes past 50 s). Before each run the
// window's event pump is passed with nothing to paint: the floor under a
// step. The charts are run by turns, so that a slower spell of the machine
// cannot bend the ratios of the last line. `run-bench empty traces1` runs
// only the charts named; `run-bench --values` runs every chart with the
// values view open, following the run (its replay, its rows and its
// energy's chart at every presented frame). Not a test.

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "app/valueswindow.h"
#include "bench/runtiming.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "view/chartview.h"

using namespace vlnoska;

namespace {

constexpr double ManualEnd = ChartView::TimeAxisLimit; // s: the time axis is manual up to here
constexpr int ManualSteps = 1000;                      // steps of 0.05 s up to ManualEnd
constexpr int SettleSteps = 20;                        // first steps left out of the manual figure
constexpr int PumpPasses = 1000;                       // idle passes of the event pump timed per window

// One chart of the table: `traces` finished traces of `points` points each.
struct Chart {
    const char* name;
    const char* label;
    int traces;
    int points;
};

const Chart Charts[] = {
    {"empty", "empty chart", 0, 0},
    {"traces1", "1 trace x 2000 points", 1, 2000},
    {"traces16", "16 traces x 2000 points", 16, 2000},
    {"traces64", "64 traces x 2000 points", 64, 2000},
    {"traces256", "256 traces x 2000 points", 256, 2000},
    {"points1e3", "10^3 points: 10 traces x 100", 10, 100},
    {"points1e6", "10^6 points: 10 traces x 100000", 10, 100000},
};

// Trace k's displacement at t, m: an undamped oscillation of its own
// amplitude (4 to 15 m, inside the manual axis's -16..16 m), angular frequency
// (0.5 to 3 rad/s, as runs with masses and stiffnesses of 0.1 to 10 give)
// and phase. The same spread for any number of traces, so that more traces
// only means more of the same kind.
double Displacement(int k, double t)
{
    const double amplitude = 4.0 + 11.0 * ((k * 7) % 12) / 11.0; // m
    const double omega = 0.5 + 2.5 * ((k * 37) % 64) / 63.0;     // rad/s
    return amplitude * std::cos(omega * t + 0.4 * k);
}

// The step times of all runs of one chart, and its windows' idle pump
// passes, us.
struct Times {
    std::vector<double> manual;
    std::vector<double> automatic;
    std::vector<double> pump;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "run-bench: %s\n", message.c_str());
    std::exit(1);
}

// One run on a new window holding the chart's finished traces: ManualSteps
// steps with the time axis manual, then `autoSteps` that extend it.
void Run(const Chart& chart, int autoSteps, bool values, Times& times)
{
    TForm1 form;
    std::string error;
    form.SetErrorReporter([&error](const std::string& message) {
        if (error.empty())
            error = message;
    });
    for (int k = 0; k < chart.traces; ++k) {
        form.OpenTrace();
        for (int i = 1; i <= chart.points; ++i) {
            const double t = ManualEnd * i / chart.points; // s, the last one at ManualEnd
            form.AppendPoint(t, Displacement(k, t));
        }
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        Fail("the window was never shown");
    if (values && !QTest::qWaitForWindowExposed(&form.OpenValues()))
        Fail("the values view was never shown");
    QApplication::processEvents();
    TimeIdlePumps(form, PumpPasses, times.pump);

    const int firstAuto = ManualSteps + 2; // the first step whose axis is automatic
    const int lastStep = firstAuto + autoSteps;
    const std::vector<double> stamps = StampedRun(form, lastStep); // ns
    if (!error.empty())
        Fail(std::string("the run failed: ") + error);

    // The run went as planned: all its steps, the time axis automatic and
    // following the newest point.
    const ChartView& view = form.GetChartView();
    const int steps = static_cast<int>(stamps.size());
    if (view.RunIndex() != chart.traces || steps != lastStep
        || view.Trace(chart.traces).Count() != static_cast<std::size_t>(lastStep))
        Fail("the run did not take the planned steps");
    if (!form.Chart1->BottomAxis().Automatic())
        Fail("the time axis never turned automatic");
    if (values && form.GetValuesWindow()->Table().RowCount() == 0)
        Fail("the values view did not follow the run");

    // Step s runs from stamp s to stamp s + 1 (stamps[s - 1] to stamps[s]).
    for (int s = SettleSteps; s < ManualSteps; ++s)
        times.manual.push_back((stamps[static_cast<std::size_t>(s)] - stamps[static_cast<std::size_t>(s - 1)]) / 1e3);
    for (int s = firstAuto; s < lastStep; ++s)
        times.automatic.push_back((stamps[static_cast<std::size_t>(s)] - stamps[static_cast<std::size_t>(s - 1)])
                                  / 1e3);
}

int PositiveArgument(const char* text, const char* option)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 100000)
        Fail(std::string("bad value for ") + option + ": '" + text + "'");
    return static_cast<int>(value);
}

std::string Format(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// a / b, or "n/a" when a chart of the two was not run.
std::string Ratio(double a, double b)
{
    return a > 0 && b > 0 ? Format("%.2f", a / b) : "n/a";
}

// The index of the chart with the name, or the number of charts.
std::size_t At(const char* name)
{
    for (std::size_t c = 0; c < std::size(Charts); ++c)
        if (std::strcmp(Charts[c].name, name) == 0)
            return c;
    return std::size(Charts);
}

} // namespace

int main(int argc, char** argv)
{
    int reps = 3; // runs per chart
    // Steps timed in the automatic phase of each run: enough for a fast run's
    // tenths of a second, many display frames, so that the mean holds its
    // share of the paints (a run paints at most once a frame).
    int autoSteps = 50000;
    bool values = false;
    std::vector<bool> chosen(std::size(Charts), false);
    bool anyChosen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
            reps = PositiveArgument(argv[++i], "--reps");
            continue;
        }
        if (std::strcmp(argv[i], "--values") == 0) {
            values = true;
            continue;
        }
        if (std::strcmp(argv[i], "--auto-steps") == 0 && i + 1 < argc) {
            autoSteps = PositiveArgument(argv[++i], "--auto-steps");
            continue;
        }
        const std::size_t c = At(argv[i]);
        if (c == std::size(Charts)) {
            std::fprintf(stderr, "usage: run-bench [--reps N] [--auto-steps N] [--values] [CHART...]\nCHART:");
            for (const Chart& chart : Charts)
                std::fprintf(stderr, " %s", chart.name);
            std::fprintf(stderr, " (all when none is named)\n");
            return 2;
        }
        chosen[c] = true;
        anyChosen = true;
    }
    if (!anyChosen)
        chosen.assign(std::size(Charts), true);

    QApplication app(argc, argv);
    std::vector<Times> times(std::size(Charts));
    for (int rep = 0; rep < reps; ++rep)
        for (std::size_t c = 0; c < std::size(Charts); ++c)
            if (chosen[c])
                Run(Charts[c], autoSteps, values, times[c]);

    // Means: a step's cost to the run, its share of the paints included.
    std::vector<double> manual(std::size(Charts));
    std::vector<double> automatic(std::size(Charts));
    std::vector<double> pumps;
    std::printf("run-bench: us per step of the run loop (mean: the runs' time over their steps, paints included; "
                "median), platform %s, device pixel ratio %g, %d run(s) per chart, %d manual and %d automatic steps "
                "timed per run%s\n",
                QGuiApplication::platformName().toUtf8().constData(), app.devicePixelRatio(), reps,
                ManualSteps - SettleSteps, autoSteps, values ? ", the values view open" : "");
    std::printf("%-34s %24s %24s\n", "", "manual axis", "automatic");
    std::printf("%-34s %12s %11s %12s %11s\n", "finished traces on the chart", "mean", "median", "mean", "median");
    for (std::size_t c = 0; c < std::size(Charts); ++c) {
        if (!chosen[c])
            continue;
        manual[c] = Mean(times[c].manual);
        automatic[c] = Mean(times[c].automatic);
        pumps.insert(pumps.end(), times[c].pump.begin(), times[c].pump.end());
        std::printf("%-34s %12.1f %11.1f %12.1f %11.1f\n", Charts[c].label, manual[c], Median(times[c].manual),
                    automatic[c], Median(times[c].automatic));
    }
    const double pump = Mean(pumps);
    std::printf("%-34s %12.1f %11.1f   (%zu passes on the windows above)\n", "event pump pass, nothing to paint", pump,
                Median(pumps), pumps.size());
    const std::size_t empty = At("empty");
    std::printf("summary: traces256_vs_1=%s points1e6_vs_1e3=%s auto_vs_manual=%s step_us=%s pump_us=%s "
                "step_vs_pump=%s\n",
                Ratio(manual[At("traces256")], manual[At("traces1")]).c_str(),
                Ratio(manual[At("points1e6")], manual[At("points1e3")]).c_str(),
                Ratio(automatic[At("traces64")], manual[At("traces64")]).c_str(),
                chosen[empty] ? Format("%.1f", manual[empty]).c_str() : "n/a", Format("%.1f", pump).c_str(),
                Ratio(manual[At("traces1")], pump).c_str());
    return 0;
}
