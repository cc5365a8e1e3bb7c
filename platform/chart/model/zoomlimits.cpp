/*
 * Computes the new bounds of one axis for a zoom and keeps them within limits. MinimumSpan gives
 * the narrowest span, which both the zoom about a point and the widening of a narrow span use.
 */
#include "platform/chart/model/zoomlimits.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/mapping/extendedmath.h"

namespace vlnoska {

double MinimumSpan(const AxisSpan& shown)
{
    // For 0..0 the magnitude is 0, and SmallestSpan keeps the result above zero.
    const double magnitude = std::max(std::fabs(shown.minimum), std::fabs(shown.maximum));
    return std::max(MinimumRelativeSpan * magnitude, SmallestSpan);
}

AxisSpan ZoomAxisWithin(const AxisSpan& shown, const Extended& centre, const Extended& factor, const AxisSpan& whole)
{
    // A bound's distance from the centre times f, rounded once (infinite
    // where it leaves the doubles).
    auto scaled
        = [&centre](double bound, const Extended& f) { return ToDoubleOf(centre + (Extended(bound) - centre) * f); };
    if (factor > Extended(1)) {
        const double low = scaled(shown.minimum, factor);
        const double high = scaled(shown.maximum, factor);
        // Shown -5..20, whole 0..50, out by 2 about 10: low -20 is held at -5, high becomes 30.
        return {std::max(low, std::min(shown.minimum, whole.minimum)),
                std::min(high, std::max(shown.maximum, whole.maximum))};
    }
    if (factor < Extended(1)) {
        const double span = shown.maximum - shown.minimum;
        const double least = MinimumSpan(shown);
        // Written as a negation so that a NaN span also returns the axis unchanged.
        if (!(span > least))
            return shown;
        // The factor that leaves the least span, where the zoom would go below it.
        const Extended f = Extended(span) * factor < Extended(least) ? Extended(least) / Extended(span) : factor;
        return {scaled(shown.minimum, f), scaled(shown.maximum, f)};
    }
    return shown;
}

AxisSpan AtLeastMinimumSpan(const AxisSpan& span)
{
    const double least = MinimumSpan(span);
    if (span.maximum - span.minimum >= least)
        return span;
    const Extended middle = (Extended(span.minimum) + Extended(span.maximum)) / Extended(2);
    const Extended half = Extended(least) / Extended(2);
    return {ToDoubleOf(middle - half), ToDoubleOf(middle + half)};
}

} // namespace vlnoska
