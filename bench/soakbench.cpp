// soak-bench: the program over long and many runs, in the real main window on
// whatever Qt platform it is started with (QT_QPA_PLATFORM=offscreen). Not a
// test. In order:
//  1. the resident memory of two shown, empty windows: the baseline;
//  2. window A gets a finished trace of 10^3 points and window B one of 10^7,
//     both spread over 0 < t <= 50 s and filled through the window's own
//     chart operations (OpenTrace, AppendPoint) without a paint per point, as
//     run-bench fills its finished traces; the resident memory at 10^6 and
//     10^7 points gives the bytes a point costs;
//  3. real runs of 1,000 steps (Start clicked, Stop clicked from inside the
//     1,000th step's event pass), by turns in A and in B, every step timed
//     from one event pass to the next: all within the manual time axis
//     (t up to 50 s), so both charts are in the same phase of it;
//  4. 256 more such runs in B, printing the µs per step and the resident
//     memory every 32 runs;
//  5. Clear in both windows, and the resident memory again.
// The last line: summary: step_1e7_vs_1e3=… (median step with the 10^7-point
// trace over the one with the 10^3-point trace) runs256_rss_mb=… (after the
// 256 runs) rss_after_clear_mb=… baseline_rss_mb=… bytes_per_point=… (at 10^7).

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/tform1.h"
#include "bench/runtiming.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/store/pointbudget.h"
#include "view/chartview.h"

using namespace vlnoska;

namespace {

constexpr double ManualEnd = ChartView::TimeAxisLimit; // s: the time axis is manual up to here
constexpr int RunSteps = 1000;                         // steps of 0.05 s up to ManualEnd
constexpr int SettleSteps = 20;                        // first steps of a run left out of the timing
constexpr int TimedRuns = 5;                           // runs per window in step 3
constexpr int SoakRuns = 256;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "soak-bench: %s\n", message.c_str());
    std::exit(1);
}

// The process's resident memory, MB (10^6 bytes), from /proc/self/statm.
double ResidentMb()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        Fail("cannot read /proc/self/statm (Linux only)");
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2)
        Fail("cannot read /proc/self/statm");
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// A finished trace of `points` points over 0 < t <= ManualEnd: an
// oscillation of 12 m amplitude and 1 rad/s, inside the manual axis.
void FillTrace(TForm1& form, long points, long reportAt = 0, double* residentAtReport = nullptr)
{
    form.OpenTrace();
    for (long i = 1; i <= points; ++i) {
        const double t = ManualEnd * static_cast<double>(i) / static_cast<double>(points); // s
        form.AppendPoint(t, 12.0 * std::cos(t));
        if (i == reportAt && residentAtReport != nullptr)
            *residentAtReport = ResidentMb();
    }
    QApplication::processEvents(); // one paint of the whole chart
}

// One real run of RunSteps steps; its timed steps' µs go to `times`.
void Run(TForm1& form, std::vector<double>& times)
{
    std::string error;
    form.SetErrorReporter([&error](const std::string& message) {
        if (error.empty())
            error = message;
    });
    const std::vector<double> stamps = StampedRun(form, RunSteps); // ns
    form.SetErrorReporter({});
    if (!error.empty())
        Fail("a run failed: " + error);
    if (static_cast<int>(stamps.size()) != RunSteps)
        Fail("a run did not take its planned steps");
    if (form.Chart1->BottomAxis().Automatic())
        Fail("the time axis turned automatic: the runs must stay within the manual axis");
    for (int s = SettleSteps; s < RunSteps; ++s)
        times.push_back((stamps[static_cast<std::size_t>(s)] - stamps[static_cast<std::size_t>(s - 1)]) / 1e3);
}

void Show(TForm1& form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        Fail("the window was never shown");
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QElapsedTimer wall;
    wall.start();

    TForm1 small; // window A: the 10^3-point trace
    TForm1 large; // window B: the 10^7-point trace
    Show(small);
    Show(large);
    const double baseline = ResidentMb();
    std::printf("soak-bench: platform %s; baseline (two empty windows) %.1f MB resident\n",
                QGuiApplication::platformName().toUtf8().constData(), baseline);

    FillTrace(small, 1000);
    const double beforeFill = ResidentMb();
    double at1e6 = 0;
    FillTrace(large, 10000000, 1000000, &at1e6);
    const double at1e7 = ResidentMb();
    const double bytesPerPoint1e6 = (at1e6 - beforeFill) * 1e6 / 1e6; // MB to bytes, over the points
    const double bytesPerPoint1e7 = (at1e7 - beforeFill) * 1e6 / 1e7;
    std::printf("filled: %.1f MB resident at 10^6 points (%.1f bytes a point), %.1f MB at 10^7 (%.1f bytes a "
                "point), %.1f MB charged to the points' budget; %.0f s so far\n",
                at1e6, bytesPerPoint1e6, at1e7, bytesPerPoint1e7,
                static_cast<double>(PointBudget::Global().HeldBytes()) / 1e6,
                static_cast<double>(wall.elapsed()) / 1e3);

    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (int r = 0; r < TimedRuns; ++r) {
        Run(small, smallTimes);
        Run(large, largeTimes);
    }
    const double step1e3 = Median(smallTimes);
    const double step1e7 = Median(largeTimes);
    std::printf("us per step (median of %d runs by turns, manual time axis): 10^3-point trace %.1f, 10^7-point "
                "trace %.1f; %.1f MB resident\n",
                TimedRuns, step1e3, step1e7, ResidentMb());

    for (int r = 1; r <= SoakRuns; ++r) {
        std::vector<double> times;
        Run(large, times);
        if (r % 32 == 0)
            std::printf("run %3d in the 10^7-point window: %.1f us per step (median), %.1f MB resident\n", r,
                        Median(times), ResidentMb());
    }
    const double afterRuns = ResidentMb();

    small.Button3->click();
    large.Button3->click();
    QApplication::processEvents();
    const double afterClear = ResidentMb();
    std::printf("after Clear: %.1f MB resident (baseline %.1f MB), %.0f bytes charged to the points' budget; %.0f s "
                "in all\n",
                afterClear, baseline, static_cast<double>(PointBudget::Global().HeldBytes()),
                static_cast<double>(wall.elapsed()) / 1e3);
    std::printf("summary: step_1e7_vs_1e3=%.2f runs256_rss_mb=%.1f rss_after_clear_mb=%.1f baseline_rss_mb=%.1f "
                "bytes_per_point=%.1f\n",
                step1e7 / step1e3, afterRuns, afterClear, baseline, bytesPerPoint1e7);
    return 0;
}
