#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart/model/chartaxis.h"
#include "platform/chart/model/chartcurve.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/chart/model/dataextent.h"
#include "platform/core/color.h"

// What the chart shows, without any display: a title, a bottom and a left
// axis, the line series in the order they were added, the decimal separator
// of the tick labels, and the view over the axes that the mouse zooms and
// scrolls without ever rewriting the axes' stored bounds.
//
// Every change calls one of three handlers, through which a shell schedules
// its repaints: Changed (the whole picture must be drawn anew), SeriesChanged
// (points or the colour of one series changed; the picture may keep what it
// has) and ViewChanged (the zoom or scroll view changed).
namespace vlnoska {

class FastLineSeries;

class ChartModel {
public:
    ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;
    ~ChartModel();

    ChartAxis& BottomAxis() { return bottomAxis_; }
    const ChartAxis& BottomAxis() const { return bottomAxis_; }
    ChartAxis& LeftAxis() { return leftAxis_; }
    const ChartAxis& LeftAxis() const { return leftAxis_; }

    // UTF-8.
    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }

    // The decimal separator of the tick labels (UTF-8; "." unless set, and
    // for an empty one).
    void SetDecimalSeparator(const std::string& separator);
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    // Series. AddSeries creates a series in the given colour, owned by the
    // chart and appended last (drawn on top); DeleteSeries destroys it (the
    // reference is dead afterwards). Deleting a series not on this chart is a
    // no-op.
    FastLineSeries& AddSeries(TColor color);
    void DeleteSeries(FastLineSeries& series);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    FastLineSeries& Series(int index) { return *series_.at(static_cast<std::size_t>(index)); }
    const FastLineSeries& Series(int index) const { return *series_.at(static_cast<std::size_t>(index)); }
    // The newest series, or nullptr.
    const FastLineSeries* Newest() const { return series_.empty() ? nullptr : series_.back().get(); }

    // The curves drawn beneath the traces (see ChartCurve), the last on top;
    // none unless set.
    void SetCurves(std::vector<CurveLine> curves);
    const std::vector<CurveLine>& Curves() const { return curves_; }

    // The range rule of a redraw: writes the automatic bounds back into the
    // axes from all series that have points.
    void ApplyAxisRanges();
    // The data range of every series but the newest.
    DataExtent OlderExtent() const;
    // The range a redraw would show if the older series had the extent
    // `older` and the newest were as it is now (the zoom view while one is
    // active), without writing the axes.
    ChartViewRange RangeAfterDataRule(const DataExtent& older) const;

    // The range a redraw shows without a zoom (the axes' range rule applied
    // to every series' points now, without writing the axes).
    ChartViewRange UnzoomedRange() const;
    // Everything the chart can show, the limits of a zoom out: the range a
    // redraw shows without a zoom, united with every series' points, each
    // axis drawable (as MakeDisplayRange makes it). Example: axes 0..50 s and
    // -16..16 m with a trace to 20 m: 0..50 s, -16..20 m.
    ChartViewRange WholeRange() const;

    // The range shown: the axes' bounds (after ApplyAxisRanges), or the
    // mouse zoom/scroll view while one is active.
    ChartViewRange VisibleRange() const;
    bool Zoomed() const { return zoomed_; }
    // Enters the view override; a range that is not finite and increasing on
    // both axes is ignored (the view stays as it is).
    void ZoomTo(const ChartViewRange& range);
    void ResetZoom(); // ends any zoom or scroll

    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    void SetSeriesChangedHandler(std::function<void(const FastLineSeries&)> handler)
    {
        seriesChanged_ = std::move(handler);
    }
    void SetViewChangedHandler(std::function<void()> handler) { viewChanged_ = std::move(handler); }

private:
    void Changed();
    void ViewChanged();

    ChartAxis bottomAxis_;
    ChartAxis leftAxis_;
    std::string title_;
    std::string decimalSeparator_ = ".";
    std::vector<std::unique_ptr<FastLineSeries>> series_;
    std::vector<CurveLine> curves_;
    bool zoomed_ = false;
    ChartViewRange zoom_;
    std::function<void()> changed_;
    std::function<void(const FastLineSeries&)> seriesChanged_;
    std::function<void()> viewChanged_;
};

} // namespace vlnoska
