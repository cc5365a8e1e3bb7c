/*
 * Holds the axis setters and the rule that fits the bounds to the data. A setter writes its value
 * and then calls Changed, while a refused bound throws first, so the old bound stays and no
 * handler runs. ApplyDataRange stores what BoundsAfterDataRange computes and bypasses both the
 * setters' checks and the handler.
 */
#include "platform/chart/model/chartaxis.h"

#include <cmath>

#include "platform/core/errors.h"

namespace vlnoska {

void ChartAxis::SetAutomatic(bool automatic)
{
    automatic_ = automatic;
    automaticMinimum_ = automatic;
    automaticMaximum_ = automatic;
    Changed();
}

void ChartAxis::SetAutomaticMinimum(bool automatic)
{
    // Clearing this has no effect on following while automatic_ is still true, because
    // FollowsDataMinimum accepts either flag.
    automaticMinimum_ = automatic;
    Changed();
}

void ChartAxis::SetAutomaticMaximum(bool automatic)
{
    automaticMaximum_ = automatic;
    Changed();
}

void ChartAxis::SetMinimum(double value)
{
    // NaN compares false with everything, so the order check below would let it through.
    if (!std::isfinite(value))
        throw EChartError("Axis Minimum Value must be a finite number");
    // Equal bounds pass. Moving 0..10 to 20..30 needs the maximum set first, since 20 > 10 is
    // refused here.
    if (value > maximum_)
        throw EChartError("Axis Minimum Value must be <= Maximum");
    minimum_ = value;
    Changed();
}

void ChartAxis::SetMaximum(double value)
{
    if (!std::isfinite(value))
        throw EChartError("Axis Maximum Value must be a finite number");
    if (value < minimum_)
        throw EChartError("Axis Maximum Value must be >= Minimum");
    maximum_ = value;
    Changed();
}

void ChartAxis::SetTitle(const std::string& title)
{
    title_ = title;
    Changed();
}

void ChartAxis::ApplyDataRange(bool hasData, double dataMinimum, double dataMaximum)
{
    // Part of a redraw: writes without scheduling another one.
    const Bounds bounds = BoundsAfterDataRange(hasData, dataMinimum, dataMaximum);
    minimum_ = bounds.minimum;
    maximum_ = bounds.maximum;
}

ChartAxis::Bounds ChartAxis::BoundsAfterDataRange(bool hasData, double dataMinimum, double dataMaximum) const
{
    Bounds bounds{minimum_, maximum_};
    // The bounds are decided separately: if only the maximum follows, stored 2..8 and data 1..5
    // give 2..5.
    if (FollowsDataMaximum())
        bounds.maximum = hasData ? dataMaximum : 0.0;
    if (FollowsDataMinimum())
        bounds.minimum = hasData ? dataMinimum : 0.0;
    return bounds;
}

void ChartAxis::Changed()
{
    if (changed_)
        changed_();
}

} // namespace vlnoska
