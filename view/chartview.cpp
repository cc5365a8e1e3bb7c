#include "view/chartview.h"

#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/errors.h"
#include "view/runcolor.h"

namespace vlnoska {

ChartView::ChartView(ChartWidget& chart) : chart_(chart)
{
    traceRegistry_.reserve(257);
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
    if (static_cast<std::size_t>(index) == traceRegistry_.size())
        traceRegistry_.push_back(&trace);
    else
        traceRegistry_[static_cast<std::size_t>(index)] = &trace;
    runIndex_ = index;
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
    runIndex_ = -1;
}

const FastLineSeries& ChartView::Trace(int i) const
{
    return *traceRegistry_.at(static_cast<std::size_t>(i));
}

} // namespace vlnoska
