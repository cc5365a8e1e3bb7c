#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/chart/mapping/extendedmath.h"
#include "platform/core/extended.h"

// Where an axis puts its labelled ticks: round values (1, 2 or 5 times a power
// of ten apart) inside the shown range, at most maxCount intervals apart
// from the first to the last, so at most maxCount + 1 ticks (0, 5, ..., 50
// for 0..50 and a maxCount of 10).
namespace vlnoska {

struct AxisTicks {
    double step = 0;            // axis unit; 0 when there are no ticks
    std::vector<double> values; // ascending, each within [minimum, maximum]
};

// Requires finite bounds; minimum > maximum is treated as the swapped range,
// and minimum == maximum gives that single value as the only tick. Computed
// in Extended, so every processor gives the x87's ticks.
AxisTicks ComputeAxisTicks(double minimum, double maximum, int maxCount);

// The same with the extended format E (Extended, or SoftExtended beside the
// native type in tests).
template <class E>
AxisTicks ComputeAxisTicksWith(double minimum, double maximum, int maxCount)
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
    // In the extended format the width of any double range is finite.
    const E lo = minimum;
    const E hi = maximum;
    const E raw = (hi - lo) / E(maxCount);
    const E magnitude = PowerOfTen<E>(DecimalExponent(raw));
    // A bound within rounding of a round value gets its tick; 10^-9 rounded
    // once, as the x87 reads the literal 1e-9L.
    const E slack = E(1) / E(1000000000);
    const E nearlyRaw = raw * (E(1) - slack);
    E step = magnitude;
    for (const int factor : {1, 2, 5, 10}) {
        step = E(factor) * magnitude;
        if (step >= nearlyRaw)
            break;
    }
    // Ticks are k * step for whole k, computed from k each time so that
    // rounding does not pile up.
    const E first = CeilOf(lo / step - slack);
    const E last = FloorOf(hi / step + slack);
    ticks.step = ToDoubleOf(step);
    // The step is at least the range / maxCount, so there are at most
    // maxCount + 1 multiples of it in the range; the bound on the count only
    // guards against rounding at the ends.
    for (E k = first; k <= last && static_cast<int>(ticks.values.size()) <= maxCount; k = k + E(1)) {
        double v = ToDoubleOf(k * step);
        if (k == E(0))
            v = 0; // never "-0"
        v = std::clamp(v, minimum, maximum);
        if (!ticks.values.empty() && v <= ticks.values.back())
            continue; // steps below the doubles' resolution collapse
        ticks.values.push_back(v);
        if (k + E(1) == k)
            break; // k too large to count on
    }
    return ticks;
}

} // namespace vlnoska
