/*
 * Holds a chart's state and turns each change into a call to the handler that fits it. Edits to
 * titles, axes, curves or the list of series end in Changed, a series' own edits go to the series
 * handler, and zooming goes to the view handler. Shown ranges come from the series' united extent
 * passed through the axes' range rule. ApplyAxisRanges stores the result in the axes, where
 * VisibleRange reads it, so it must run first; the const queries compute the same bounds and store
 * nothing. A zoom lies over the axes and leaves their bounds alone.
 */
#include "platform/chart/model/chartmodel.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/fastlineseries.h"

namespace vlnoska {

namespace {

// The comparisons are strict, so a range of no width (5..5) fails; the finite checks are needed
// because -inf < inf would pass.
bool ValidRange(const ChartViewRange& r)
{
    return std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin) && std::isfinite(r.yMax)
        && r.xMin < r.xMax && r.yMin < r.yMax;
}

} // namespace

ChartModel::ChartModel()
{
    bottomAxis_.SetChangedHandler([this] { Changed(); });
    leftAxis_.SetChangedHandler([this] { Changed(); });
}

// Defined here, where FastLineSeries is a complete type, as destroying the unique_ptrs requires.
ChartModel::~ChartModel() = default;

void ChartModel::SetTitle(const std::string& title)
{
    title_ = title;
    Changed();
}

void ChartModel::SetDecimalSeparator(const std::string& separator)
{
    decimalSeparator_ = separator.empty() ? std::string(".") : separator;
    Changed();
}

FastLineSeries& ChartModel::AddSeries(TColor color)
{
    auto series = std::make_unique<FastLineSeries>(this, color);
    // The handler keeps the object's address, which stays the same when the unique_ptr moves into
    // the vector or the vector grows.
    const FastLineSeries* added = series.get();
    series->SetChangedHandler([this, added] {
        if (seriesChanged_)
            seriesChanged_(*added);
    });
    series_.push_back(std::move(series));
    Changed();
    return *series_.back();
}

void ChartModel::DeleteSeries(FastLineSeries& series)
{
    const auto it
        = std::find_if(series_.begin(), series_.end(), [&series](const auto& s) { return s.get() == &series; });
    if (it == series_.end())
        return;
    // Erased before the call, so the handler already sees the list without the series.
    series_.erase(it);
    Changed();
}

void ChartModel::SetCurves(std::vector<CurveLine> curves)
{
    if (curves.empty() && curves_.empty())
        return;
    curves_ = std::move(curves);
    Changed();
}

void ChartModel::ApplyAxisRanges()
{
    DataExtent extent;
    for (const auto& s : series_)
        extent.Add(*s);
    bottomAxis_.ApplyDataRange(extent.hasData, extent.xMin, extent.xMax);
    leftAxis_.ApplyDataRange(extent.hasData, extent.yMin, extent.yMax);
}

DataExtent ChartModel::OlderExtent() const
{
    DataExtent extent;
    // Written as i + 1 < size because size() - 1 would wrap round when there are no series.
    for (std::size_t i = 0; i + 1 < series_.size(); ++i)
        extent.Add(*series_[i]);
    return extent;
}

ChartViewRange ChartModel::RangeAfterDataRule(const DataExtent& older) const
{
    if (zoomed_)
        return zoom_;
    // Only the newest series is added here, so `older` must still match the rest.
    DataExtent extent = older;
    if (!series_.empty())
        extent.Add(*series_.back());
    const ChartAxis::Bounds x = bottomAxis_.BoundsAfterDataRange(extent.hasData, extent.xMin, extent.xMax);
    const ChartAxis::Bounds y = leftAxis_.BoundsAfterDataRange(extent.hasData, extent.yMin, extent.yMax);
    return {x.minimum, x.maximum, y.minimum, y.maximum};
}

ChartViewRange ChartModel::UnzoomedRange() const
{
    DataExtent extent;
    for (const auto& s : series_)
        extent.Add(*s);
    const ChartAxis::Bounds x = bottomAxis_.BoundsAfterDataRange(extent.hasData, extent.xMin, extent.xMax);
    const ChartAxis::Bounds y = leftAxis_.BoundsAfterDataRange(extent.hasData, extent.yMin, extent.yMax);
    return {x.minimum, x.maximum, y.minimum, y.maximum};
}

ChartViewRange ChartModel::WholeRange() const
{
    DataExtent extent;
    for (const auto& s : series_)
        extent.Add(*s);
    const ChartViewRange axes = UnzoomedRange();
    DisplayRange x = MakeDisplayRange(axes.xMin, axes.xMax);
    DisplayRange y = MakeDisplayRange(axes.yMin, axes.yMax);
    // Without data the extent has no meaningful bounds to unite. With axes 0..50 and points
    // 10..60, x becomes 0..60.
    if (extent.hasData) {
        x = {std::min(x.minimum, extent.xMin), std::max(x.maximum, extent.xMax)};
        y = {std::min(y.minimum, extent.yMin), std::max(y.maximum, extent.yMax)};
    }
    return {x.minimum, x.maximum, y.minimum, y.maximum};
}

ChartViewRange ChartModel::VisibleRange() const
{
    if (zoomed_)
        return zoom_;
    return {bottomAxis_.Minimum(), bottomAxis_.Maximum(), leftAxis_.Minimum(), leftAxis_.Maximum()};
}

void ChartModel::ZoomTo(const ChartViewRange& range)
{
    if (!ValidRange(range))
        return; // nothing sensible to show: keep the current view
    zoom_ = range;
    zoomed_ = true;
    ViewChanged();
}

void ChartModel::ResetZoom()
{
    if (!zoomed_)
        return;
    // zoom_ keeps its old value, which is read only while zoomed_ is true.
    zoomed_ = false;
    ViewChanged();
}

void ChartModel::Changed()
{
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (changed_)
        changed_();
}

void ChartModel::ViewChanged()
{
    if (viewChanged_)
        viewChanged_();
}

} // namespace vlnoska
