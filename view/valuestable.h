#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/stepvalues.h"
#include "view/rundata.h"

// The values view behind both shells, without any toolkit: every step of one
// run as the blackboard's table has it (step n, t, x, v, F, a, E, x_exact,
// x - x_exact), the run's measures (its periods, its energy's range) and the
// small chart of its energy, for the newest run or a run chosen. The values
// are the run's own: a RunReplay steps the run again from its inputs, checked
// step by step against the chart's t and x.
//
// A shell calls Sync once per frame it shows: the table follows the chart
// (a new run, a Clear, the running run's new steps) and replays, in order, at
// most the budget of steps it is given, so that following a run costs a few
// steps' work per frame and never holds the run up; rows beyond what the
// replay has reached are not ready yet (Ready). The rows shown are the
// shell's choice: it asks for the rows of its window of them.
//
// Example: after a run of 1000 steps with the defaults, Sync(10000) makes
// RowCount() 1000, Row(1).E 112.219453125 J, and Summary(".")[0]
// "Period from the run's points: 6.282531222607576 s (8 upward zero crossings)".
namespace vlnoska {

class ChartView;
class ChartModel;
class EnergyChart;
class RunReplay;

class ValuesTable {
public:
    // Follows the chart view's runs; an energy chart's model when the shell
    // shows the small chart (nullptr: none). Both outlive the table.
    explicit ValuesTable(const ChartView& chart, ChartModel* energyChart = nullptr);
    ~ValuesTable();
    ValuesTable(const ValuesTable&) = delete;
    ValuesTable& operator=(const ValuesTable&) = delete;

    // Which run: the newest (the default; a new run takes its place), or a
    // run by its number (1 for the chart's first, as Copy data numbers them).
    void FollowNewest();
    void ChooseRun(int run);
    bool FollowsNewest() const { return followNewest_; }
    // The run shown (its number), 0 when there is none (no run, or the run
    // chosen has no inputs because they never converted).
    int Run() const { return run_; }
    // The numbers of the runs that have values, for the shell's choice.
    std::vector<int> Runs() const;

    // What Sync found changed since the last Sync.
    struct Changes {
        bool run = false;      // another run (or none): everything anew
        bool rows = false;     // RowCount grew
        bool measures = false; // the replay went on: Summary and the energy chart
    };
    // Brings the table up to the chart and replays up to `budget` more steps.
    Changes Sync(std::uint64_t budget);

    // Rows of the run shown: one per step of its trace so far.
    std::uint64_t RowCount() const { return rows_; }
    // The replay in order has reached this step: rows up to it are ready.
    std::uint64_t Ready() const;
    // Step `step` (1 .. Ready()); none beyond, or when the chart no longer
    // holds the run (a Clear since the last Sync). An error if the replay's
    // t or x were not the chart's (which the run's determinism rules out).
    std::optional<StepValues> Row(std::uint64_t step) const;
    // Steps first .. last of those ready, in one pass of the replay (what a
    // view shows); fewer or none where they are not ready or the chart no
    // longer holds the run.
    std::vector<StepValues> Rows(std::uint64_t first, std::uint64_t last) const;
    // Its cells as the view shows them: column 0 the step, 1 .. 8 the values
    // (StepValueNames' order), numbers with the separator given.
    static std::string Cell(const StepValues& values, int column, std::string_view decimalSeparator);

    // The header and the rows first .. last (1 .. RowCount(), ready or not:
    // they are stepped anew) as text, each line ended by "\n", in pieces of
    // a few dozen KiB: the same lines as `vlnoska-sim --values` writes for
    // PlainCsvLayout().
    void WriteRows(std::uint64_t first, std::uint64_t last, const DataLayout& layout,
                   const std::function<void(std::string_view)>& sink) const;
    std::string RowsText(std::uint64_t first, std::uint64_t last, const DataLayout& layout) const;

    // The measures of the steps replayed so far, one line each, in the
    // user's language with the separator given: the period from the run's
    // points, the method's own period, the exact period, the energy's range.
    std::vector<std::string> Summary(std::string_view decimalSeparator) const;

    // The chart's view of the run shown, when there is one.
    const RunReplay* Replay() const { return replay_.get(); }

private:
    void Reset(const RunTrace* trace);
    // The chart's trace of the run shown, while it is still the same.
    std::optional<RunTrace> Current() const;

    const ChartView& chart_;
    std::unique_ptr<EnergyChart> energy_;
    bool followNewest_ = true;
    int chosen_ = 0;                 // the run asked for, when not following
    int run_ = 0;                    // the run shown
    const void* identity_ = nullptr; // the run's points in the chart, to tell a new run of the same number
    std::optional<RunInputs> inputs_;
    std::unique_ptr<RunReplay> replay_;
    std::unique_ptr<ExactSolution> exact_;
    std::uint64_t rows_ = 0;
    std::uint64_t lastReady_ = 0;
};

} // namespace vlnoska
