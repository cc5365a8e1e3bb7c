/*
 * Answers the chart's query for a stretch of time with the exact solution's extremes.
 */
#include "view/exactcurve.h"

namespace vlnoska {

ChartCurve::Span ExactCurve::Over(double from, double to) const
{
    const ExactSolution::Span span = exact_.Extremes(from, to);
    return {span.start, span.end, span.low, span.high};
}

} // namespace vlnoska
