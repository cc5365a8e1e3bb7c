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
//
// `soak-bench long-work [ROWS]` instead times the long work of the data menu
// beside a fast run, in one shown window:
//  1. a fast run alone for 5 s: its steps a second, and how long such a run
//     takes to fill the points' budget (this machine's, and a classroom PC's
//     2 GiB) at the bytes a point costs;
//  2. Save data as CSV of a finished trace of ROWS points (4,700,000 unless
//     given; the plain CSV, 255 MB) started from inside a fast run's step, the
//     run going on until the save is done: the save's time, the run's steps
//     meanwhile, the longest time between two of the run's event passes (what
//     a click on Stop may wait) and between two paints of the chart;
//  3. the same for Copy data of almost as many rows as a spreadsheet takes
//     (1,048,475 and the run's first), with the resident memory before, after the copy and after
//     the clipboard is emptied again (what the copy itself keeps).
// Its last line: summary: save_s=… save_longest_pass_ms=… save_longest_paint_gap_ms=…
// copy_s=… copy_longest_pass_ms=… copy_longest_paint_gap_ms=… copy_kept_mb=…
// fast_steps_per_s=… budget_fill_s=… budget_2gib_fill_s=….

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/datamenu.h"
#include "app/tform1.h"
#include "bench/runtiming.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/store/pointbudget.h"
#include "platform/core/strtofloat.h"
#include "platform/core/systemmemory.h"
#include "view/chartview.h"
#include "view/spreadsheetlimit.h"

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

// Notes when the chart is painted, ns on `clock`.
class PaintStamps : public QObject {
public:
    explicit PaintStamps(const QElapsedTimer& clock) : clock_(clock) { }
    std::vector<double> stamps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            stamps.push_back(static_cast<double>(clock_.nsecsElapsed()));
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

// The longest time between two stamps, ms.
double LongestGapMs(const std::vector<double>& stamps)
{
    double longest = 0;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        longest = std::max(longest, (stamps[i] - stamps[i - 1]) / 1e6);
    return longest;
}

struct WorkTimes {
    double seconds = 0;
    long steps = 0;          // of the run while the work went on
    double longestPass = 0;  // ms between two of the run's event passes
    double longestPaint = 0; // ms between two paints of the chart
};

// A fast run in `form`, whose first step starts `start` (a copy or save of
// the data menu); the run is stopped in the first step after the work is done.
WorkTimes WorkBesideARun(TForm1& form, const std::function<void()>& start)
{
    QElapsedTimer clock;
    PaintStamps paints(clock);
    form.Chart1->installEventFilter(&paints);
    std::vector<double> passes; // ns
    bool started = false;
    double end = 0;
    clock.start();
    form.SetStepObserver([&] {
        passes.push_back(static_cast<double>(clock.nsecsElapsed()));
        if (!started) {
            started = true;
            start();
        } else if (!form.GetDataMenu().Busy() && end == 0) {
            end = static_cast<double>(clock.nsecsElapsed());
            form.Button2->click();
        }
    });
    form.Button1->click();
    form.SetStepObserver({});
    form.Chart1->removeEventFilter(&paints);
    // The paints while the work went on.
    std::vector<double> during;
    for (const double p : paints.stamps)
        if (p <= end)
            during.push_back(p);
    return {end / 1e9, static_cast<long>(passes.size()), LongestGapMs(passes), LongestGapMs(during)};
}

int LongWork(long rows)
{
    QElapsedTimer wall;
    wall.start();
    TForm1 form;
    Show(form);
    std::string error;
    form.SetErrorReporter([&error](const std::string& message) {
        if (error.empty())
            error = message;
    });
    std::printf("soak-bench long-work: platform %s; %.1f MB resident with the window\n",
                QGuiApplication::platformName().toUtf8().constData(), ResidentMb());

    // 1. A fast run alone.
    const double before = ResidentMb();
    QElapsedTimer run;
    long steps = 0;
    form.SetStepObserver([&] {
        ++steps;
        if ((steps & 1023) == 0 && run.elapsed() >= 5000)
            form.Button2->click();
    });
    run.start();
    form.Button1->click();
    form.SetStepObserver({});
    const double perSecond = static_cast<double>(steps) * 1e3 / static_cast<double>(run.elapsed());
    const double bytesPerPoint = (ResidentMb() - before) * 1e6 / static_cast<double>(steps);
    const double budget = static_cast<double>(PointBudget::Global().LimitBytes());
    const double perPoint = std::max(bytesPerPoint, 16.0); // a point's two doubles at the least
    std::printf("a fast run alone: %ld steps in %.1f s, %.0f steps a second, %.1f bytes a point resident; it fills "
                "this machine's points' budget of %.2f GB in %.0f s, a classroom PC's 2 GiB in %.0f s\n",
                steps, static_cast<double>(run.elapsed()) / 1e3, perSecond, bytesPerPoint, budget / 1e9,
                budget / perPoint / perSecond, 2147483648.0 / perPoint / perSecond);
    form.Button3->click();
    QApplication::processEvents();

    // 2. A save of `rows` rows beside a fast run.
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail("no temporary folder");
    const QString path = QDir(folder.path()).filePath(QStringLiteral("rows.csv"));
    SetDecimalSeparator(","); // the plain CSV is then not a spreadsheet's: no question before it
    DataMenu& menu = form.GetDataMenu();
    menu.SetFileChooser([&path](DataMenu::FileKind) { return DataMenu::FileChoice{path, true}; });
    FillTrace(form, rows);
    menu.PointAdded(); // as the window's presenting tells it
    const WorkTimes save = WorkBesideARun(form, [&menu] { menu.SaveDataAction()->trigger(); });
    if (!error.empty())
        Fail("the save failed: " + error);
    if (QFileInfo(path).size() == 0)
        Fail("no file was saved");
    std::printf("save data as CSV, %ld rows (%.0f MB) beside a fast run: %.2f s, %ld steps of the run meanwhile, "
                "the longest %.1f ms between two of its event passes and %.1f ms between two paints of the chart\n",
                rows, static_cast<double>(QFileInfo(path).size()) / 1e6, save.seconds, save.steps, save.longestPass,
                save.longestPaint);
    form.Button3->click();
    QApplication::processEvents();

    // 3. A copy of a spreadsheet's rows beside a fast run.
    // Room left for the run's first steps (its trace is copied too).
    FillTrace(form, static_cast<long>(SpreadsheetLimit::DataRows) - 100);
    menu.PointAdded();
    const double beforeCopy = ResidentMb();
    const WorkTimes copy = WorkBesideARun(form, [&menu] { menu.CopyDataAction()->trigger(); });
    if (!error.empty())
        Fail("the copy failed: " + error);
    const double afterCopy = ResidentMb();
    const qsizetype copied = QGuiApplication::clipboard()->text().size();
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    ReturnFreedMemory();
    const double afterClipboard = ResidentMb();
    std::printf("copy data, %zu rows (%lld characters) beside a fast run: %.2f s, %ld steps meanwhile, the longest "
                "%.1f ms between two event passes and %.1f ms between two paints; resident %.1f MB before, %.1f MB "
                "with the clipboard holding the copy, %.1f MB once it is emptied\n",
                SpreadsheetLimit::DataRows - 100, static_cast<long long>(copied), copy.seconds, copy.steps,
                copy.longestPass, copy.longestPaint, beforeCopy, afterCopy, afterClipboard);
    std::printf("summary: save_s=%.2f save_longest_pass_ms=%.1f save_longest_paint_gap_ms=%.1f copy_s=%.2f "
                "copy_longest_pass_ms=%.1f copy_longest_paint_gap_ms=%.1f copy_kept_mb=%.1f fast_steps_per_s=%.0f "
                "budget_fill_s=%.0f budget_2gib_fill_s=%.0f (%.0f s in all)\n",
                save.seconds, save.longestPass, save.longestPaint, copy.seconds, copy.longestPass, copy.longestPaint,
                afterClipboard - beforeCopy, perSecond, budget / perPoint / perSecond,
                2147483648.0 / perPoint / perSecond, static_cast<double>(wall.elapsed()) / 1e3);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "long-work") {
        long rows = 4'700'000;
        if (argc >= 3) {
            char* end = nullptr;
            rows = std::strtol(argv[2], &end, 10);
            if (end == argv[2] || *end != '\0' || rows < 1 || rows > 100'000'000)
                Fail(std::string("bad number of rows: '") + argv[2] + "'");
        }
        return LongWork(rows);
    }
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
