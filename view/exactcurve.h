#pragma once

#include "platform/chart/model/chartcurve.h"
#include "sim/exactsolution.h"

// A run's exact solution as a curve of the chart (x in m over t in s), for
// the chart's dashed line beneath the run's trace. Its extremes over a column
// are the exact solution's own (the cosine's turning points included), so
// that the line covers every row it passes even where a column holds many
// periods.
namespace vlnoska {

class ExactCurve : public ChartCurve {
public:
    // The run's inputs: m in kg, k in N/m, x0 in m.
    ExactCurve(double m, double k, double x0) : exact_(m, k, x0) { }

    Span Over(double from, double to) const override;

private:
    ExactSolution exact_;
};

} // namespace vlnoska
