#pragma once

#include <vector>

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
// and minimum == maximum gives that single value as the only tick.
AxisTicks ComputeAxisTicks(double minimum, double maximum, int maxCount);

} // namespace vlnoska
