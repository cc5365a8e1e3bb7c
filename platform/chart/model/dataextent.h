#pragma once

#include <algorithm>

#include "platform/chart/model/fastlineseries.h"

// The range of the points of some series, in axis units: what the axes'
// range rule follows.
namespace vlnoska {

struct DataExtent {
    bool hasData = false;
    double xMin = 0; // bottom axis unit
    double xMax = 0;
    double yMin = 0; // left axis unit
    double yMax = 0;

    void Add(const FastLineSeries& s)
    {
        if (s.Empty())
            return;
        const double first = s.XValues().Front();
        const double last = s.XValues().Back();
        const M4Index::MinMax ys = s.YIndex().All();
        if (!hasData) {
            xMin = first;
            xMax = last;
            yMin = ys.min;
            yMax = ys.max;
            hasData = true;
        } else {
            xMin = std::min(xMin, first);
            xMax = std::max(xMax, last);
            yMin = std::min(yMin, ys.min);
            yMax = std::max(yMax, ys.max);
        }
    }
};

} // namespace vlnoska
