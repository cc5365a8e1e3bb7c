#include "platform/chart/raster/tracepainter.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/control/fastlineseries.h"
#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/chart/store/ascendingsearch.h"

namespace vlnoska {

TracePainter::TracePainter(const AxisMapping& xMapping, const AxisMapping& yMapping, int clipLeft, int clipRight)
    : x_(xMapping), y_(yMapping), clipLeft_(clipLeft), clipRight_(clipRight)
{
    // Shared by every series of a redraw: the column boundaries as values.
    for (int c = clipLeft_; c <= clipRight_ + 1; ++c)
        columnStart_.push_back(x_.FirstValueAtPixel(c));
}

void TracePainter::DrawEverySegment(const FastLineSeries& series, TraceRaster& raster) const
{
    const std::size_t n = series.Count();
    for (std::size_t i = 0; i < n; ++i) {
        const PixelPoint p{x_.ToPixel(series.X(i)), y_.ToPixel(series.Y(i))};
        if (i == 0)
            raster.MoveTo(p);
        else
            raster.LineTo(p);
    }
}

namespace {

// The rows of one pixel column's points: its first and last point, and the
// highest and lowest of all of them.
struct ColumnRows {
    int first;
    int last;
    int top;
    int bottom;
};

} // namespace

void TracePainter::DrawIndexed(const FastLineSeries& series, TraceRaster& raster) const
{
    // Within one pixel column, consecutive points form vertical segments whose
    // union is the run from the highest to the lowest of them; so a column's
    // first point, its extremes and its last point draw the same pixels as
    // all of its points. Segments between columns are drawn as they are.
    // Left of the plot only the last point matters, right of it only the
    // first.
    const ChunkedValues& xs = series.XValues();
    const M4Index& ys = series.YIndex();
    const std::size_t n = xs.Size();
    if (n == 0)
        return;
    const AscendingSearch search(xs);
    const std::size_t columns = columnStart_.size() - 1;
    std::size_t begin = search.LowerBound(columnStart_.front(), 0);
    if (begin > 0)
        raster.MoveTo({x_.ToPixel(xs[begin - 1]), y_.ToPixel(ys.Value(begin - 1))});
    // Every row the trace can reach: where newer traces already cover these
    // rows of a column, nothing of this trace would show there, and the
    // column is passed over without reading its points.
    const M4Index::MinMax all = ys.All();
    const Reach reach{std::min(y_.ToPixel(all.min), y_.ToPixel(all.max)),
                      std::max(y_.ToPixel(all.min), y_.ToPixel(all.max))};
    // Values as far out as the rows of the trace's lowest and highest value:
    // once a column's points reach both, the column spans the trace's whole
    // reach and its other points cannot change its rows. Found when a
    // column first reads the index.
    M4Index::MinMax enough{-HUGE_VAL, HUGE_VAL};
    bool haveEnough = false;
    auto rowsOf = [this, &ys, &all, &enough, &haveEnough](std::size_t from, std::size_t end) {
        // Points from..end - 1 (at least one).
        const double first = ys.Value(from);
        const int firstRow = y_.ToPixel(first);
        if (end - from == 1)
            return ColumnRows{firstRow, firstRow, firstRow, firstRow};
        const double last = ys.Value(end - 1);
        double low = std::min(first, last);
        double high = std::max(first, last);
        if (end - from > 2) {
            // The rows only depend on the values, not on where in the column
            // they lie.
            if (!haveEnough && end - from - 2 >= M4Index::ScanLimit) {
                enough = {y_.FarthestOnSamePixel(all.min, all.max), y_.FarthestOnSamePixel(all.max, all.min)};
                haveEnough = true;
            }
            const M4Index::MinMax mm = ys.Range(from + 1, end - 2, enough);
            low = std::min(low, mm.min);
            high = std::max(high, mm.max);
        }
        const int a = y_.ToPixel(low);
        const int b = y_.ToPixel(high);
        return ColumnRows{firstRow, y_.ToPixel(last), std::min(a, b), std::max(a, b)};
    };
    while (begin < n) {
        // The column of point `begin`; empty columns are skipped. Every value
        // from columnStart_.front() on maps to the plot's first column or
        // further right, so px never lies left of it.
        const int px = x_.ToPixel(xs[begin]);
        if (px > clipRight_)
            break;
        const auto c = static_cast<std::size_t>(px - clipLeft_);
        if (raster.Hidden(px, reach.top, reach.bottom)) {
            // The segment into this column may show left of it. The points
            // up to the next column that may show something lie in hidden
            // columns, and so do the segments between them: continue there,
            // from the point before it.
            raster.LineTo({px, y_.ToPixel(ys.Value(begin))});
            std::size_t open = c + 1;
            while (open < columns && raster.Hidden(clipLeft_ + static_cast<int>(open), reach.top, reach.bottom))
                ++open;
            const std::size_t from = search.LowerBound(columnStart_[open], begin);
            raster.MoveTo({x_.ToPixel(xs[from - 1]), y_.ToPixel(ys.Value(from - 1))});
            begin = from;
            continue;
        }
        // The segment from wherever the previous point lies, then the
        // column's own rows.
        const std::size_t end = search.LowerBound(columnStart_[c + 1], begin);
        const ColumnRows rows = rowsOf(begin, end);
        if (begin == 0)
            raster.MoveTo({px, rows.first}); // the first point of all only moves
        raster.LineTo({px, rows.first});
        raster.ColumnTo({px, rows.last}, rows.top, rows.bottom);
        begin = end;
        // A dense trace holds points in the next columns too: those are
        // drawn column after column without the general segment machinery.
        if (begin < n && c + 1 < columns && xs[begin] < columnStart_[c + 2])
            begin = DrawRun(series, search, c + 1, begin, rows.last, reach, rowsOf, raster);
    }
    if (begin < n)
        raster.LineTo({x_.ToPixel(xs[begin]), y_.ToPixel(ys.Value(begin))});
}

template <typename RowsOf>
std::size_t TracePainter::DrawRun(const FastLineSeries& series, const AscendingSearch& search, std::size_t c,
                                  std::size_t begin, int previousRow, Reach reach, RowsOf&& rowsOf,
                                  TraceRaster& raster) const
{
    // Column c - 1 holds the current point, at previousRow, and has its own
    // rows drawn; the segment from there into column c gives column c - 1
    // the rows from previousRow to the middle and column c the rest, as
    // TraceRaster draws a segment between neighbouring columns. Each
    // column's rows are one run (its points' rows and both halves meet),
    // painted once.
    const ChunkedValues& xs = series.XValues();
    const M4Index& ys = series.YIndex();
    const std::size_t n = xs.Size();
    const std::size_t columns = columnStart_.size() - 1;
    bool pending = false; // rows of column c - 1 still to paint (after the first)
    int pendingTop = 0;
    int pendingBottom = 0;
    bool spansReach = false;
    for (;;) {
        const int px = clipLeft_ + static_cast<int>(c);
        if (raster.Hidden(px, reach.top, reach.bottom))
            break; // the caller passes over hidden columns
        const std::size_t end = search.LowerBound(columnStart_[c + 1], begin);
        // The boundaries a few columns ahead are predictable: start loading
        // them now, so that the memory reads of many columns overlap. The X
        // values are only read at the boundaries, too sparsely for the
        // processor's own prefetching; so are the Y values and their index
        // where columns hold many points (a short column's Y values are all
        // read, in order). Where columns span the trace's whole reach, the
        // index is read only near its top, which stays cached.
        if (c + PrefetchColumns < columns) {
            const std::size_t ahead = search.Guess(columnStart_[c + PrefetchColumns]);
            xs.Prefetch(ahead);
            if (end - begin >= PrefetchPoints)
                ys.Prefetch(ahead, spansReach ? 0 : end - begin);
        }
        const ColumnRows rows = rowsOf(begin, end);
        // A column that spans the trace's whole reach seldom needs the
        // index below its top levels, nor will the next one.
        spansReach = rows.top == reach.top && rows.bottom == reach.bottom;
        const TraceRaster::NeighbourSplit split = TraceRaster::SplitBetweenNeighbours(previousRow, rows.first);
        const int middle = split.firstEnds; // column c - 1's share ends here
        if (pending)
            raster.PaintSpan(px - 1, std::min(pendingTop, middle), std::max(pendingBottom, middle));
        else
            raster.PaintSpan(px - 1, std::min(previousRow, middle), std::max(previousRow, middle));
        pending = true;
        pendingTop = std::min(split.secondStarts, rows.top);
        pendingBottom = std::max(split.secondStarts, rows.bottom);
        previousRow = rows.last;
        begin = end;
        ++c;
        if (begin >= n || c >= columns || !(xs[begin] < columnStart_[c + 1]))
            break;
    }
    const int lastColumn = clipLeft_ + static_cast<int>(c) - 1;
    if (pending)
        raster.PaintSpan(lastColumn, pendingTop, pendingBottom);
    raster.MoveTo({lastColumn, previousRow});
    return begin;
}

} // namespace vlnoska
