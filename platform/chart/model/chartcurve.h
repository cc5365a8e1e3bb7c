#pragma once

#include <memory>

#include "platform/core/color.h"

// A line drawn beneath the traces, thin and dashed, such as the exact
// solution a run approximates: a function of the horizontal value, known to
// the chart only by its values over an interval, so that a column of pixels
// covers every row the function passes there, however fast it turns.
namespace vlnoska {

class ChartCurve {
public:
    virtual ~ChartCurve() = default;

    // Over from <= x <= to: the values at both ends and the lowest and
    // highest value between (ends included). NaN where the curve has no value
    // (nothing is drawn there); infinities are drawn as far as the plot.
    struct Span {
        double start;
        double end;
        double low;
        double high;
    };
    virtual Span Over(double from, double to) const = 0;
};

// A curve on the chart: drawn from the horizontal value `start` on, in its colour.
struct CurveLine {
    std::shared_ptr<const ChartCurve> curve;
    TColor colour = 0;
    double start = 0; // bottom axis unit
};

} // namespace vlnoska
