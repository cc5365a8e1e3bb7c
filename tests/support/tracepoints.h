#pragma once

#include <initializer_list>
#include <utility>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"

namespace vlnoska::test {

// The points of one trace, kept as the chart keeps them: t in s, x in m.
// Example: TracePoints{{0.05, 14.9625}, {0.1, 14.88759375}} holds two points.
struct TracePoints {
    ChunkedValues t;
    M4Index x;
    TracePoints(std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [tv, xv] : points) {
            t.PushBack(tv);
            x.Append(xv);
        }
    }
};

} // namespace vlnoska::test
