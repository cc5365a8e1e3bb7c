/*
 * Holds a chart axis's bounds, title and automatic flags. Each setter stores its value and then
 * notifies through Changed, while ApplyDataRange overwrites the bounds that follow the data and
 * stays silent.
 */
#include "platform/chart/control/chartaxis.h"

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
    // Must come before the order check, which NaN would pass because every ordered comparison with
    // it is false.
    if (!std::isfinite(value))
        throw EChartError("Axis Minimum Value must be a finite number");
    // Compares with the stored maximum, so moving 0..10 to 20..30 must set the maximum first.
    // Equal bounds pass.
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

void ChartAxis::SetTitle(const QString& title)
{
    title_ = title;
    Changed();
}

void ChartAxis::ApplyDataRange(bool hasData, double dataMinimum, double dataMaximum)
{
    // Part of a redraw: writes without scheduling another one.
    if (FollowsDataMaximum())
        maximum_ = hasData ? dataMaximum : 0.0;
    if (FollowsDataMinimum())
        minimum_ = hasData ? dataMinimum : 0.0;
}

void ChartAxis::Changed()
{
    if (changed_)
        changed_();
}

} // namespace vlnoska
