#include "platform/chart/model/fastlineseries.h"

#include <cmath>

#include "platform/core/errors.h"

namespace vlnoska {

FastLineSeries::FastLineSeries(ChartModel* chart, TColor color) : chart_(chart), color_(color)
{
}

FastLineSeries::~FastLineSeries() = default;

void FastLineSeries::SetSeriesColor(TColor color)
{
    color_ = color;
    Changed();
}

std::size_t FastLineSeries::AddXY(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        throw EChartError("Series point must be a finite number");
    if (xs_.Size() > 0 && x < xs_.Back())
        throw EChartError("Series X values must not decrease");
    // Each store either takes the value or throws having changed nothing;
    // X and Y stay the same length either way.
    xs_.PushBack(x);
    try {
        ys_.Append(y);
    } catch (...) {
        xs_.PopBack();
        throw;
    }
    Changed();
    return xs_.Size() - 1;
}

void FastLineSeries::Changed()
{
    if (changed_)
        changed_();
}

std::size_t FastLineSeries::MemoryBytes() const
{
    return sizeof(*this) - sizeof(xs_) - sizeof(ys_) + xs_.MemoryBytes() + ys_.MemoryBytes();
}

} // namespace vlnoska
