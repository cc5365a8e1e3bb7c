#pragma once

#include <cstddef>
#include <functional>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/color.h"

// A lightweight line series: append-only points with ascending X, one colour,
// a 1-pixel solid pen. Adding a point never draws; it only calls the change
// handler, through which the chart that owns the series schedules a repaint.
// Created, owned and destroyed by a ChartModel.
namespace vlnoska {

class ChartModel;

class FastLineSeries {
public:
    // chart: the chart that owns the series (only reported by ParentChart).
    FastLineSeries(ChartModel* chart, TColor color);
    FastLineSeries(const FastLineSeries&) = delete;
    FastLineSeries& operator=(const FastLineSeries&) = delete;
    ~FastLineSeries();

    // SeriesColor; setting it also sets the line pen's colour.
    TColor SeriesColor() const { return color_; }
    void SetSeriesColor(TColor color);
    TColor PenColor() const { return color_; }
    static constexpr int PenWidth = 1; // pixels, solid, opaque, no antialiasing

    // Appends a point (x: horizontal value, y: vertical value) and returns its
    // index. X values must not decrease and both must be finite; anything else
    // is refused with EChartError and stores nothing.
    std::size_t AddXY(double x, double y);

    std::size_t Count() const { return xs_.Size(); }
    bool Empty() const { return xs_.Size() == 0; }
    double X(std::size_t i) const { return xs_[i]; }
    double Y(std::size_t i) const { return ys_.Value(i); }
    const ChunkedValues& XValues() const { return xs_; } // ascending
    const M4Index& YIndex() const { return ys_; }

    // Bytes held by this series' points and index (capacity included).
    std::size_t MemoryBytes() const;

    ChartModel* ParentChart() const { return chart_; }

    // Called after every change of the points or the colour.
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void Changed();

    ChartModel* chart_;
    TColor color_;
    ChunkedValues xs_; // horizontal values, ascending
    M4Index ys_;       // vertical values with their min/max index
    std::function<void()> changed_;
};

} // namespace vlnoska
