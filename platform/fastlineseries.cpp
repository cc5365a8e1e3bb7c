/*
 * Appends a line's points, X and Y in parallel arrays of equal length, and tells the chart, if
 * there is one, of each change.
 */
#include "platform/fastlineseries.h"

#include <cmath>

#include "platform/chartwidget.h"
#include "platform/errors.h"

namespace vlnoska {

FastLineSeries::FastLineSeries(ChartWidget* chart, TColor color) : chart_(chart), color_(color) {}

FastLineSeries::~FastLineSeries() = default;

void FastLineSeries::SetSeriesColor(TColor color)
{
    color_ = color;
    if (chart_)
        chart_->SeriesChanged();
}

std::size_t FastLineSeries::AddXY(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        throw EChartError("Series point must be a finite number");
    // Equal X values pass: after 1, 2 another 2 is accepted, 1.5 throws.
    if (!xs_.empty() && x < xs_.back())
        throw EChartError("Series X values must not decrease");
    xs_.push_back(x);
    try {
        ys_.Append(y);
    } catch (...) {
        xs_.pop_back(); // keep X and Y the same length
        throw;
    }
    if (chart_)
        chart_->SeriesChanged();
    return xs_.size() - 1;
}

std::size_t FastLineSeries::MemoryBytes() const
{
    // ys_ counts its own object too, which sizeof(*this) already holds, so it is subtracted once.
    return sizeof(*this) + xs_.capacity() * sizeof(double) + ys_.MemoryBytes() - sizeof(ys_);
}

} // namespace vlnoska
