/*
 * Presents one of the chart's runs as rows of computed values by stepping it again from its
 * inputs. Sync picks the run, has Reset rebuild the replay when the run or its points differ, and
 * advances it within the budget; Ready, Row, Rows and Summary then read what it has reached. Row
 * and Rows also compare t and x with the chart's points and throw when they differ, while
 * WriteRows replays without consulting the chart. The chart can change between two Syncs, so
 * Current checks that the run is still the same before its points are read.
 */
#include "view/valuestable.h"

#include <algorithm>
#include <limits>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/errors.h"
#include "sim/exactsolution.h"
#include "sim/runreplay.h"
#include "view/chartview.h"
#include "view/energychart.h"
#include "view/runcolor.h"
#include "view/uitext.h"

namespace vlnoska {

namespace {

// %n: the number of upward zero crossings.
constexpr UiText MeasuredPeriodText
    = VLNOSKA_COUNTED_TEXT("Values", "Period from the run's points: %1 s (%n upward zero crossings)");
constexpr UiText NoMeasuredPeriodText = VLNOSKA_COUNTED_TEXT(
    "Values", "Period from the run's points: not yet (%n upward zero crossings of the two it needs)");
constexpr UiText MethodPeriodText = VLNOSKA_TEXT("Values", "The method's own period 2π·h / arccos(1 − ω²h²/2): %1 s");
constexpr UiText NoMethodPeriodText
    = VLNOSKA_TEXT("Values", "The method's own period: none (ω²h² is not between 0 and 4: it does not oscillate)");
constexpr UiText ExactPeriodText = VLNOSKA_TEXT("Values", "Exact period 2π·√(m/k): %1 s");
constexpr UiText NoExactPeriodText = VLNOSKA_TEXT("Values", "Exact period: none (k/m is not above 0)");
// %n: the number of steps.
constexpr UiText EnergyText
    = VLNOSKA_COUNTED_TEXT("Values", "Energy E/E₀ − 1 over %n steps: from %1 (step %2) to %3 (step %4)");
// Stands in for the range when the start energy is 0, since the ratio would divide by it.
constexpr UiText NoEnergyText = VLNOSKA_TEXT("Values", "Energy E/E₀ − 1: none (E₀ = ½·k·x₀² is 0)");
constexpr UiText EnergyNotYetText = VLNOSKA_TEXT("Values", "Energy E/E₀ − 1: no step yet");

// Text collected before it goes to the sink, bytes.
constexpr std::size_t PieceSize = 64 * 1024;

// A count as Translate takes it. A run on the chart holds 18 bytes a point, so
// it cannot reach 2^31 steps in memory; the cap only keeps the conversion
// defined.
int CountOf(std::uint64_t count)
{
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

std::string Number(double value, std::string_view separator)
{
    std::string text;
    AppendValue(text, value, separator);
    return text;
}

} // namespace

ValuesTable::ValuesTable(const ChartView& chart, ChartModel* energyChart) : chart_(chart)
{
    // Without a model energy_ stays null, and Reset then gives the replay no observer.
    if (energyChart)
        energy_ = std::make_unique<EnergyChart>(*energyChart);
}

// Defined here because the header only forward-declares EnergyChart and RunReplay, and unique_ptr
// needs the complete types to delete them.
ValuesTable::~ValuesTable() = default;

void ValuesTable::FollowNewest()
{
    followNewest_ = true;
}

void ValuesTable::ChooseRun(int run)
{
    // Only notes the wish: the table changes at the next Sync, where a number outside the chart's
    // runs leaves no run shown.
    followNewest_ = false;
    chosen_ = run;
}

std::vector<int> ValuesTable::Runs() const
{
    // Runs without inputs are left out, so the numbers may have gaps, such as 1, 3.
    std::vector<int> runs;
    for (const RunTrace& t : chart_.RunTraces())
        if (t.inputs)
            runs.push_back(t.run);
    return runs;
}

std::optional<RunTrace> ValuesTable::Current() const
{
    // The chart may hold fewer runs than at the last Sync, so the number is checked before it
    // becomes an index (run 1 is trace 0).
    if (run_ == 0 || run_ > chart_.RunIndex() + 1)
        return std::nullopt;
    const RunTrace trace = chart_.RunTraces()[static_cast<std::size_t>(run_ - 1)];
    // After a Clear a new run can bear the same number; the address of its points tells them
    // apart. identity_ is only compared, never read through, as those points may be gone.
    if (trace.t != identity_)
        return std::nullopt;
    return trace;
}

void ValuesTable::Reset(const RunTrace* trace)
{
    // Everything of the old run goes first, so a null trace or one without inputs leaves the table
    // with run 0 and no replay.
    replay_.reset();
    exact_.reset();
    inputs_.reset();
    rows_ = 0;
    lastReady_ = 0;
    run_ = 0;
    identity_ = nullptr;
    if (trace && trace->inputs) {
        run_ = trace->run;
        identity_ = trace->t;
        inputs_ = trace->inputs;
        replay_ = std::make_unique<RunReplay>(inputs_->m, inputs_->k, inputs_->x0);
        exact_ = std::make_unique<ExactSolution>(inputs_->m, inputs_->k, inputs_->x0);
    }
    if (energy_) {
        energy_->Reset(RunColor(run_ > 0 ? run_ - 1 : 0));
        if (replay_) {
            // The observer holds the chart's own address, which stays the same for the table's
            // life. energy_ is declared before replay_ and so is destroyed after it.
            EnergyChart* energy = energy_.get();
            replay_->SetStepObserver([energy](std::uint64_t step, const OscillatorState& s, const RunMeasure& m) {
                energy->Add(step, s.t, m.LastEnergyRatio());
            });
        }
    }
}

ValuesTable::Changes ValuesTable::Sync(std::uint64_t budget)
{
    Changes changes;
    // `wanted` points into this copy, which therefore has to last until the function ends.
    const std::vector<RunTrace> traces = chart_.RunTraces();
    const RunTrace* wanted = nullptr;
    if (followNewest_) {
        if (!traces.empty())
            wanted = &traces.back();
    } else if (chosen_ >= 1 && chosen_ <= static_cast<int>(traces.size())) {
        wanted = &traces[static_cast<std::size_t>(chosen_ - 1)];
    }
    const bool same = wanted && wanted->inputs && wanted->run == run_ && wanted->t == identity_;
    // With no run shown and none to show there is nothing to reset; without this test every Sync
    // would report a changed run.
    if (!same && (run_ != 0 || (wanted && wanted->inputs))) {
        Reset(wanted);
        changes.run = true;
    }
    // Past this point `wanted` is not null: a replay is kept or built only for a wanted run that
    // has inputs.
    if (!replay_)
        return changes;
    // The shorter of the two counts, so that a row always has both its t and its x: 51 times and
    // 50 positions give 50 rows.
    const std::uint64_t count = std::min(wanted->t->Size(), wanted->x->Size());
    if (count != rows_) {
        rows_ = count;
        changes.rows = true;
    }
    replay_->Advance(rows_, budget);
    // Compared with the step reached at the last Sync, so that a shell redraws the measures only
    // when the replay has moved.
    if (replay_->Reached() != lastReady_) {
        lastReady_ = replay_->Reached();
        changes.measures = true;
    }
    return changes;
}

std::uint64_t ValuesTable::Ready() const
{
    return replay_ ? std::min(replay_->Reached(), rows_) : 0;
}

std::optional<StepValues> ValuesTable::Row(std::uint64_t step) const
{
    if (!replay_ || step < 1 || step > Ready())
        return std::nullopt;
    const std::optional<RunTrace> trace = Current();
    if (!trace || step > trace->t->Size())
        return std::nullopt;
    std::optional<StepValues> values;
    // A walk over a single step; `values` stays empty if the step is not delivered, which counts
    // as a failed replay below.
    replay_->Walk(step, step, [&](std::uint64_t n, const OscillatorState& s) { values = ValuesOf(n, s, *exact_); });
    const std::size_t i = static_cast<std::size_t>(step - 1);
    // Steps count from 1 and points from 0. The comparison is exact, with no tolerance, because
    // the same inputs stepped the same way give the same numbers.
    if (!values || values->t != (*trace->t)[i] || values->x != trace->x->Value(i))
        throw Error("The run's values could not be replayed");
    return values;
}

std::vector<StepValues> ValuesTable::Rows(std::uint64_t first, std::uint64_t last) const
{
    std::vector<StepValues> rows;
    // Cutting to Ready() first makes the `first > last` test below also cover a range that is not
    // ready at all, and a table with no rows ready.
    last = std::min(last, Ready());
    const std::optional<RunTrace> trace = Current();
    if (!replay_ || !trace || first < 1 || first > last || last > trace->t->Size())
        return rows;
    rows.reserve(static_cast<std::size_t>(last - first + 1));
    replay_->Walk(first, last, [&](std::uint64_t n, const OscillatorState& s) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (s.t != (*trace->t)[i] || s.x != trace->x->Value(i))
            throw Error("The run's values could not be replayed");
        rows.push_back(ValuesOf(n, s, *exact_));
    });
    return rows;
}

std::string ValuesTable::Cell(const StepValues& v, int column, std::string_view decimalSeparator)
{
    if (column == 0)
        return std::to_string(v.step);
    const double values[] = {v.t, v.x, v.v, v.F, v.a, v.E, v.xExact, v.difference};
    // Column 0 has been answered above, so 1 to 8 map to indices 0 to 7: column 3 gives values[2],
    // the velocity v. Any other column gives an empty text.
    if (column < 1 || column > 8)
        return {};
    return Number(values[column - 1], decimalSeparator);
}

void ValuesTable::WriteRows(std::uint64_t first, std::uint64_t last, const DataLayout& layout,
                            const std::function<void(std::string_view)>& sink) const
{
    std::string text;
    // A piece is handed on only after the row that fills it, so it may run past PieceSize; the
    // extra 512 bytes leave room for that row.
    text.reserve(PieceSize + 512);
    // Written before the replay is looked at, so the header comes out even when no run is shown.
    AppendStepValuesHeader(text, layout.fieldSeparator);
    if (replay_) {
        last = std::min(last, rows_);
        replay_->Walk(std::max<std::uint64_t>(first, 1), last, [&](std::uint64_t n, const OscillatorState& s) {
            AppendStepValues(text, ValuesOf(n, s, *exact_), layout.fieldSeparator, layout.decimalSeparator);
            if (text.size() >= PieceSize) {
                // The buffer is reused after this call, so a sink that keeps the piece must copy
                // it, as RowsText does.
                sink(text);
                text.clear();
            }
        });
    }
    if (!text.empty())
        sink(text);
}

std::string ValuesTable::RowsText(std::uint64_t first, std::uint64_t last, const DataLayout& layout) const
{
    std::string all;
    WriteRows(first, last, layout, [&all](std::string_view piece) { all += piece; });
    return all;
}

std::vector<std::string> ValuesTable::Summary(std::string_view sep) const
{
    std::vector<std::string> lines;
    if (!replay_)
        return lines;
    const RunMeasure& m = replay_->Measure();
    const int crossings = CountOf(m.Crossings());
    // Translate puts the count in for "%n" and leaves "%1", which FillIn then replaces with the
    // period.
    if (const std::optional<double> p = m.MeasuredPeriod())
        lines.push_back(FillIn(Translate(MeasuredPeriodText, crossings), {Number(*p, sep)}));
    else
        lines.push_back(Translate(NoMeasuredPeriodText, crossings));
    if (const std::optional<double> p = exact_->MethodPeriod())
        lines.push_back(FillIn(Translate(MethodPeriodText), {Number(*p, sep)}));
    else
        lines.push_back(Translate(NoMethodPeriodText));
    if (const std::optional<double> p = exact_->Period())
        lines.push_back(FillIn(Translate(ExactPeriodText), {Number(*p, sep)}));
    else
        lines.push_back(Translate(NoExactPeriodText));
    // The values go in as %1 to %4: lowest ratio, its step, highest ratio, its step. Without a
    // range, the start energy decides between "none" and "no step yet".
    if (const std::optional<RunMeasure::EnergyRange> e = m.Energy())
        lines.push_back(FillIn(
            Translate(EnergyText, CountOf(m.Steps())),
            {Number(e->low, sep), std::to_string(e->lowStep), Number(e->high, sep), std::to_string(e->highStep)}));
    else
        lines.push_back(Translate(m.StartEnergy() == 0 ? NoEnergyText : EnergyNotYetText));
    return lines;
}

} // namespace vlnoska
