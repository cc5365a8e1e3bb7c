#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "view/resultdescription.h"
#include "view/rundata.h"

// The plot of x over t: one trace per run in the chart, the table of traces
// (TraceRegistry) with the index of the newest (RunIndex), and the axis policy
// of a run. The chart owns the traces; the registry only refers to them, and
// its entries 0..RunIndex are exactly the chart's series in order.
//
// It works on the chart's model, without any display, so that every shell
// (the desktop's widget, the browser's canvases) shares one axis policy and
// one registry.
namespace vlnoska {

class ChartModel;
class FastLineSeries;

class ChartView {
public:
    explicit ChartView(ChartModel& chart);
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    // The empty registry of a new window: RunIndex := -1. Traces already on
    // the chart are destroyed so that the series count stays RunIndex + 1.
    void ResetTraces();

    // Start: ends any mouse zoom, then time axis manual, displacement axis
    // manual at -16..16 m, time axis maximum 50 s (its minimum stays).
    void PrepareAxes();
    // Start: a new, empty trace in the next run colour, appended to the chart.
    void OpenTrace();
    // Start, once the inputs have converted: what the newest trace's run
    // starts with (m in kg, k in N/m, x0 in m), for the data taken out of the
    // window.
    void SetTraceInputs(double m, double k, double x0);
    // One step: the point (t in s, x in m) appended to the newest trace.
    void AppendPoint(double t, double x);
    // End of a step: the time axis turns automatic once t > 50 s.
    void RelaxTimeAxis(double t);
    // Clear: destroys every trace; RunIndex := -1. The axes stay as they are.
    void ClearTraces();

    // The menu's "exact solution": every run whose inputs converted gets its
    // exact solution (ExactCurve, from t = 0 s) as a thin dashed line in the
    // run's colour beneath the traces; off by default, when the chart is the
    // design's.
    void ShowExactSolutions(bool shown);
    bool ExactSolutionsShown() const { return exactShown_; }

    int RunIndex() const { return runIndex_; }
    // The newest trace's last point; empty without a trace or when the newest
    // has no point yet.
    std::optional<TracePoint> NewestLastPoint() const;

    // The trace in registry slot i (0..RunIndex): the page reports the
    // newest one's point count, tests inspect any.
    const FastLineSeries& Trace(int i) const;

    // Every trace in registry order, numbered from 1, with its inputs and its
    // points so far (the running trace's too). Valid until the next change.
    std::vector<RunTrace> RunTraces() const;

    // Time axis limit of a run before it follows the data, s.
    static constexpr double TimeAxisLimit = 50.0;
    // Manual displacement axis bounds, m.
    static constexpr double DisplacementLimit = 16.0;

private:
    // The chart's curves from the runs' inputs, while they are shown.
    void UpdateCurves();

    ChartModel& chart_;
    // Slots 0..runIndex_ refer to the chart's series in order. The table grows
    // past 257 traces instead of refusing a run.
    std::vector<FastLineSeries*> traceRegistry_;
    // The inputs of the run of each slot, once they have converted.
    std::vector<std::optional<RunInputs>> traceInputs_;
    int runIndex_ = -1;
    bool exactShown_ = false;
};

} // namespace vlnoska
