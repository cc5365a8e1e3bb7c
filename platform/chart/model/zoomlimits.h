#pragma once

#include "platform/core/extended.h"

// How far a zoom about a point (the wheel's, a pinch's) may go on one axis.
//
// Out (a factor above 1): no bound moves past the end of the whole range the
// chart can show (ChartModel::WholeRange); a bound already beyond it (after a
// scroll) stays where it is. So zooming out never shows a negative time or
// an ever wider range, and zooming out far enough shows the whole chart.
//
// In (a factor below 1): the axis spans no less than MinimumRelativeSpan of
// its larger bound's magnitude (and no less than SmallestSpan), below which
// its tick labels, written with ten significant digits, would repeat; an
// axis that narrow already stays as it is.
//
// Examples, the whole range 0..50 s: shown 10..20 s, out by 2 about 12 s:
// 8..28 s; shown 0..40 s, out by 1.25 about 30 s: 0..42.5 s, not
// -7.5..42.5 s; shown 0..50 s, out: 0..50 s; shown 49.99999..50.00001 s, in
// by 0.1 about 50 s: 49.9999975..50.0000025 s (5e-6 s = 1e-7 x 50 s), not
// 49.999999..50.000001 s.
namespace vlnoska {

struct AxisSpan {
    double minimum; // axis unit
    double maximum; // axis unit
    friend bool operator==(const AxisSpan&, const AxisSpan&) = default;
};

constexpr double MinimumRelativeSpan = 1e-7;
constexpr double SmallestSpan = 1e-300; // axis unit: far below any run, above the subnormal doubles

// The least span an axis showing `shown` may be zoomed in to, axis unit.
double MinimumSpan(const AxisSpan& shown);

// `shown` zoomed about `centre` (axis unit) by `factor` (each bound's
// distance from the centre times it), within the limits above; computed in
// Extended, each bound rounded once to double.
AxisSpan ZoomAxisWithin(const AxisSpan& shown, const Extended& centre, const Extended& factor, const AxisSpan& whole);

// `span` widened about its middle to MinimumSpan where it is narrower (a
// zoom to a dragged box). Example: 10..10.0000001 s becomes
// 9.99999955..10.00000055 s (1e-6 s, to the last digits' rounding).
AxisSpan AtLeastMinimumSpan(const AxisSpan& span);

} // namespace vlnoska
