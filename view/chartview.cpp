#include "view/chartview.h"

#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/errors.h"
#include "platform/core/systemmemory.h"
#include "view/exactcurve.h"
#include "view/runcolor.h"

namespace vlnoska {

ChartView::ChartView(ChartModel& chart) : chart_(chart)
{
    traceRegistry_.reserve(257);
    traceInputs_.reserve(257);
}

void ChartView::ResetTraces()
{
    ClearTraces();
}

void ChartView::PrepareAxes()
{
    // A mouse zoom is a view over the axes; a new run shows the run's axes.
    chart_.ResetZoom();
    chart_.BottomAxis().SetAutomatic(false);
    chart_.LeftAxis().SetAutomatic(false);
    chart_.LeftAxis().SetMaximum(DisplacementLimit);
    chart_.LeftAxis().SetMinimum(-DisplacementLimit);
    chart_.BottomAxis().SetMaximum(TimeAxisLimit);
}

void ChartView::OpenTrace()
{
    const int index = runIndex_ + 1;
    FastLineSeries& trace = chart_.AddSeries(RunColor(index));
    const auto slot = static_cast<std::size_t>(index);
    // The inputs' slot first: growing it again after a failed push_back is a no-op.
    if (traceInputs_.size() <= slot)
        traceInputs_.resize(slot + 1);
    if (slot == traceRegistry_.size())
        traceRegistry_.push_back(&trace);
    else
        traceRegistry_[slot] = &trace;
    traceInputs_[slot].reset();
    runIndex_ = index;
}

void ChartView::SetTraceInputs(double m, double k, double x0)
{
    if (runIndex_ < 0)
        throw EChartError("No trace is open to start a run on");
    traceInputs_[static_cast<std::size_t>(runIndex_)] = RunInputs{m, k, x0};
    if (exactShown_)
        UpdateCurves();
}

void ChartView::ShowExactSolutions(bool shown)
{
    if (shown == exactShown_)
        return;
    exactShown_ = shown;
    if (shown)
        UpdateCurves();
    else
        chart_.SetCurves({});
}

void ChartView::UpdateCurves()
{
    std::vector<CurveLine> curves;
    for (int i = 0; i <= runIndex_; ++i) {
        const std::optional<RunInputs>& in = traceInputs_[static_cast<std::size_t>(i)];
        if (in)
            curves.push_back({std::make_shared<ExactCurve>(in->m, in->k, in->x0), RunColor(i), 0.0});
    }
    chart_.SetCurves(std::move(curves));
}

void ChartView::AppendPoint(double t, double x)
{
    if (runIndex_ < 0)
        throw EChartError("No trace is open to add a point to");
    traceRegistry_[static_cast<std::size_t>(runIndex_)]->AddXY(t, x);
}

void ChartView::RelaxTimeAxis(double t)
{
    if (t > TimeAxisLimit && !chart_.BottomAxis().Automatic())
        chart_.BottomAxis().SetAutomatic(true);
}

void ChartView::ClearTraces()
{
    const int n = chart_.SeriesCount();
    for (int i = 0; i < n && i <= runIndex_; ++i)
        chart_.DeleteSeries(*traceRegistry_[static_cast<std::size_t>(i)]);
    // Series the registry never knew of (none in this program) go too, so
    // that the count matches RunIndex + 1.
    while (chart_.SeriesCount() > 0)
        chart_.DeleteSeries(chart_.Series(chart_.SeriesCount() - 1));
    // No stale references are kept.
    traceRegistry_.clear();
    traceInputs_.clear();
    runIndex_ = -1;
    chart_.SetCurves({});
    // The freed chunks of the traces lie all over the heap: hand their pages
    // back, so that the program shrinks to its size before the runs.
    ReturnFreedMemory();
}

std::optional<TracePoint> ChartView::NewestLastPoint() const
{
    if (runIndex_ < 0)
        return std::nullopt;
    const FastLineSeries& newest = *traceRegistry_[static_cast<std::size_t>(runIndex_)];
    if (newest.Count() == 0)
        return std::nullopt;
    const std::size_t last = newest.Count() - 1;
    return TracePoint{newest.X(last), newest.Y(last)};
}

const FastLineSeries& ChartView::Trace(int i) const
{
    return *traceRegistry_.at(static_cast<std::size_t>(i));
}

std::vector<RunTrace> ChartView::RunTraces() const
{
    std::vector<RunTrace> traces;
    for (int i = 0; i <= runIndex_; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const FastLineSeries& series = *traceRegistry_[slot];
        traces.push_back({i + 1, traceInputs_[slot], &series.XValues(), &series.YIndex()});
    }
    return traces;
}

} // namespace vlnoska
