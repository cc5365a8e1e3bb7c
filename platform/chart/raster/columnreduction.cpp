#include "platform/chart/raster/columnreduction.h"

#include <algorithm>

#include "platform/chart/simd.h"

namespace vlnoska {

ColumnReduction::ColumnReduction(const ChunkedValues& xs, const M4Index& ys, const AxisMapping& x, const AxisMapping& y,
                                 const std::vector<double>& columnStart, int clipLeft, const TraceRaster& raster,
                                 std::size_t from)
    : xs_(xs),
      ys_(ys),
      x_(x),
      y_(y),
      columnStart_(columnStart),
      clipLeft_(clipLeft),
      raster_(raster),
      search_(xs),
      columns_(columnStart.size() - 1),
      n_(xs.Size()),
      from_(from)
{
    first_ = from_ >= n_ ? n_ : search_.LowerBound(columnStart_.front(), from_);
    next_ = first_;
    if (first_ >= n_)
        return;
    all_ = ys_.All();
    const int a = y_.ToPixel(all_.min);
    const int b = y_.ToPixel(all_.max);
    reachTop_ = std::min(a, b);
    reachBottom_ = std::max(a, b);
}

bool ColumnReduction::Before(PixelPoint& p) const
{
    if (first_ == from_)
        return false;
    p = PointAt(first_ - 1);
    return true;
}

bool ColumnReduction::After(PixelPoint& p) const
{
    if (next_ >= n_)
        return false;
    p = PointAt(next_);
    return true;
}

bool ColumnReduction::Next(ColumnStep& step)
{
    if (next_ >= n_)
        return false;
    const std::size_t begin = next_;
    // The column of point `begin`; empty columns are skipped. Every value
    // from columnStart_.front() on maps to the plot's first column or
    // further right, so it never lies left of the plot.
    const bool neighbour
        = afterColumn_ && previousColumn_ + 1 < columns_ && xs_[begin] < columnStart_[previousColumn_ + 2];
    std::size_t c = previousColumn_ + 1;
    if (!neighbour) {
        const int px = x_.ToPixel(xs_[begin]);
        if (px - clipLeft_ >= static_cast<int>(columns_))
            return false; // right of the plot
        c = static_cast<std::size_t>(px - clipLeft_);
    }
    const int column = clipLeft_ + static_cast<int>(c);
    if (HiddenColumn(c)) {
        // The points up to the next column that may show something lie in
        // hidden columns, and so do the segments between them: the trace
        // continues there, from the point before it.
        std::size_t open = c + 1;
        while (open < columns_ && HiddenColumn(open))
            ++open;
        const std::size_t from = search_.LowerBound(columnStart_[open], begin);
        const int row = y_.ToPixel(ys_.Value(begin));
        step = {ColumnStep::Kind::Hidden, column, {row, row, row, row}, false, PointAt(from - 1)};
        next_ = from;
        afterColumn_ = false;
        return true;
    }
    const std::size_t end = search_.LowerBound(columnStart_[c + 1], begin);
    if (neighbour && c + PrefetchColumns < columns_) {
        // In a run of neighbouring columns the boundaries a few columns
        // ahead are predictable: start loading them now, so that the memory
        // reads of many columns overlap. The X values are only read at the
        // boundaries, too sparsely for the processor's own prefetching, and
        // so are the Y values where columns hold many points. The X prefetch
        // saves 10% to 24% on 1, 64 and 64 stacked traces x 10^7 points and
        // 64 stacked x 10^6 (chart-bench TRACES POINTS, A/B x 3 against none,
        // CPU time of the redraw); the Y values' gain is written in
        // M4Index::Prefetch. (Leaving short columns' Y values to the
        // processor, below 64 points, saved nothing and was removed.)
        const std::size_t ahead = search_.Guess(columnStart_[c + PrefetchColumns]);
        if (ahead < n_)
            simd::PrefetchLine(xs_.Address(ahead));
        ys_.Prefetch(ahead);
    }
    const ColumnRows rows = RowsOf(begin, end);
    step = {ColumnStep::Kind::Column, column, rows, neighbour, {0, 0}};
    next_ = end;
    afterColumn_ = true;
    previousColumn_ = c;
    return true;
}

ColumnRows ColumnReduction::RowsOf(std::size_t from, std::size_t end)
{
    // Points from..end - 1 (at least one).
    const double first = ys_.Value(from);
    const int firstRow = y_.ToPixel(first);
    if (end - from == 1)
        return ColumnRows{firstRow, firstRow, firstRow, firstRow};
    const double last = ys_.Value(end - 1);
    double low = std::min(first, last);
    double high = std::max(first, last);
    if (end - from > 2) {
        // The rows only depend on the values, not on where in the column
        // they lie.
        if (!haveEnough_ && end - from - 2 >= M4Index::ScanLimit) {
            enough_ = {y_.FarthestOnSamePixel(all_.min, all_.max), y_.FarthestOnSamePixel(all_.max, all_.min)};
            haveEnough_ = true;
        }
        const M4Index::MinMax mm = ys_.Range(from + 1, end - 2, enough_);
        low = std::min(low, mm.min);
        high = std::max(high, mm.max);
    }
    const int a = y_.ToPixel(low);
    const int b = y_.ToPixel(high);
    return ColumnRows{firstRow, y_.ToPixel(last), std::min(a, b), std::max(a, b)};
}

} // namespace vlnoska
