#pragma once

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/pixels/rect.h"

// The mappings of a shown range onto a plot [left, right) x [top, bottom) of
// pixels, as the picture draws the traces: t from the left column to the right
// one, x from the bottom row up to the top one, ranges made drawable first.
namespace vlnoska {

inline AxisMapping PlotXMapping(const ChartViewRange& range, const Rect& plot)
{
    const DisplayRange r = MakeDisplayRange(range.xMin, range.xMax);
    return AxisMapping(r.minimum, r.maximum, plot.left, plot.right - 1);
}

inline AxisMapping PlotYMapping(const ChartViewRange& range, const Rect& plot)
{
    const DisplayRange r = MakeDisplayRange(range.yMin, range.yMax);
    return AxisMapping(r.minimum, r.maximum, plot.bottom - 1, plot.top);
}

} // namespace vlnoska
