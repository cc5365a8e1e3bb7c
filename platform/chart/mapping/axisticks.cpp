#include "platform/chart/mapping/axisticks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vlnoska {

AxisTicks ComputeAxisTicks(double minimum, double maximum, int maxCount)
{
    AxisTicks ticks;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || maxCount < 1)
        return ticks;
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (minimum == maximum) {
        ticks.values.push_back(minimum);
        return ticks;
    }
    // Extended arithmetic: the width of any double range is finite here.
    const long double lo = minimum;
    const long double hi = maximum;
    const long double raw = (hi - lo) / maxCount;
    long double magnitude = std::pow(10.0L, std::floor(std::log10(raw)));
    long double step = magnitude;
    for (const long double factor : {1.0L, 2.0L, 5.0L, 10.0L}) {
        step = factor * magnitude;
        if (step >= raw * (1 - 1e-9L))
            break;
    }
    // Ticks are k * step for whole k, computed from k each time so that
    // rounding does not pile up.
    // A bound within rounding of a round value gets its tick.
    constexpr long double slack = 1e-9L;
    const long double first = std::ceil(lo / step - slack);
    const long double last = std::floor(hi / step + slack);
    ticks.step = static_cast<double>(step);
    // The step is at least the range / maxCount, so there are at most
    // maxCount + 1 multiples of it in the range; the bound on the count only
    // guards against rounding at the ends.
    for (long double k = first; k <= last && static_cast<int>(ticks.values.size()) <= maxCount; k += 1) {
        double v = static_cast<double>(k * step);
        if (k == 0)
            v = 0; // never "-0"
        v = std::clamp(v, minimum, maximum);
        if (!ticks.values.empty() && v <= ticks.values.back())
            continue; // steps below the doubles' resolution collapse
        ticks.values.push_back(v);
        if (k + 1 == k)
            break; // k too large to count on
    }
    return ticks;
}

} // namespace vlnoska
