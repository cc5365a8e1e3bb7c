#pragma once

// The range shown on the two axes, in axis units.
namespace vlnoska {

struct ChartViewRange {
    double xMin = 0; // bottom axis unit
    double xMax = 0;
    double yMin = 0; // left axis unit
    double yMax = 0;
    bool operator==(const ChartViewRange&) const = default;
};

} // namespace vlnoska
