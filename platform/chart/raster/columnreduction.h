#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/chart/store/ascendingsearch.h"
#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"

// Reduces a trace to what each pixel column of the plot needs from it: the
// rows of the column's first and last point and of its lowest and highest
// value (within one column, consecutive points form vertical segments whose
// union is the run between the extremes, so these four rows draw the same
// pixels as all the column's points). Columns are visited left to right,
// reading the min/max index rather than the points where a column holds many.
//
// Two shortcuts keep this cheap: a column whose every reachable row is
// already covered by newer traces (TraceRaster::Hidden) is passed over
// without reading its points, and once a column's values reach the rows of
// the trace's lowest and highest value, the index below is not read. In long
// runs of neighbouring columns the boundaries a few columns ahead are
// prefetched.
namespace vlnoska {

// The rows of one pixel column's points: its first and last point, and the
// highest and lowest of all of them (top <= bottom).
struct ColumnRows {
    int first;
    int last;
    int top;
    int bottom;
};

// One step of the reduction, in the order of the columns.
struct ColumnStep {
    enum class Kind {
        Column, // the points of `column` have `rows`
        Hidden, // the trace enters hidden `column` at row rows.first and
                // continues, past hidden columns only, from point `resume`
    };
    Kind kind;
    int column; // pixels
    ColumnRows rows;
    // Column: the previous step was the column just left of this one, and
    // this column's first point follows that column's last one.
    bool neighbour;
    PixelPoint resume; // Hidden only
};

class ColumnReduction {
public:
    // columnStart[i]: the smallest value whose column is clipLeft + i, for
    // i = 0 .. width. The raster only answers which columns are hidden.
    // Only the points from `from` on are reduced.
    ColumnReduction(const ChunkedValues& xs, const M4Index& ys, const AxisMapping& x, const AxisMapping& y,
                    const std::vector<double>& columnStart, int clipLeft, const TraceRaster& raster,
                    std::size_t from = 0);

    // The point before the plot's first column, if any (left of the plot
    // only the last point matters): the trace starts there.
    bool Before(PixelPoint& p) const;
    // The next step, false after the last column that holds points.
    bool Next(ColumnStep& step);
    // The first point right of the plot, if any (right of it only the
    // first point matters): the trace ends there.
    bool After(PixelPoint& p) const;

private:
    ColumnRows RowsOf(std::size_t from, std::size_t end);
    PixelPoint PointAt(std::size_t i) const { return {x_.ToPixel(xs_[i]), y_.ToPixel(ys_.Value(i))}; }
    bool HiddenColumn(std::size_t c) const
    {
        return raster_.Hidden(clipLeft_ + static_cast<int>(c), reachTop_, reachBottom_);
    }

    // How many columns ahead a long run starts loading a column boundary:
    // 2 is 5% to 12% slower on 1 trace x 10^7 points and on 64 stacked traces
    // x 10^6 and x 10^7, 8 no faster (chart-bench TRACES POINTS, A/B x 3).
    static constexpr std::size_t PrefetchColumns = 4;

    const ChunkedValues& xs_;
    const M4Index& ys_;
    const AxisMapping& x_;
    const AxisMapping& y_;
    const std::vector<double>& columnStart_;
    int clipLeft_; // pixels
    const TraceRaster& raster_;
    AscendingSearch search_;
    std::size_t columns_;
    std::size_t n_;     // points
    std::size_t from_;  // the first point reduced
    std::size_t first_; // the first point from from_ on in a plot column (or n_)
    std::size_t next_;  // the first point not yet reduced
    // Rows the trace can reach at all.
    int reachTop_ = 0;
    int reachBottom_ = 0;
    M4Index::MinMax all_{0, 0};
    // Values as far out as the rows of the trace's lowest and highest value:
    // once a column's points reach both, the column spans the trace's whole
    // reach and its other points cannot change its rows. Found when a column
    // first reads the index.
    M4Index::MinMax enough_{-HUGE_VAL, HUGE_VAL};
    bool haveEnough_ = false;
    // The previous step: a column (not hidden) and which one.
    bool afterColumn_ = false;
    std::size_t previousColumn_ = 0;
};

} // namespace vlnoska
