#include "platform/tracepainter.h"

#include <algorithm>

#include "platform/ascendingsearch.h"
#include "platform/axismapping.h"
#include "platform/fastlineseries.h"
#include "platform/traceraster.h"

namespace vlnoska {

TracePainter::TracePainter(const AxisMapping& xMapping, const AxisMapping& yMapping, int clipLeft,
                           int clipRight)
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
    const int reachTop = std::min(y_.ToPixel(all.min), y_.ToPixel(all.max));
    const int reachBottom = std::max(y_.ToPixel(all.min), y_.ToPixel(all.max));
    std::size_t next = 0; // a column known to hold point `begin` (0: not known)
    while (begin < n) {
        // The column of point `begin`: usually the next one; empty columns
        // are skipped. Every value from columnStart_.front() on maps to the
        // plot's first column or further right, so px never lies left of it.
        const int px = next != 0 ? clipLeft_ + static_cast<int>(next) : x_.ToPixel(xs[begin]);
        if (px > clipRight_)
            break;
        const auto c = static_cast<std::size_t>(px - clipLeft_);
        if (raster.Hidden(px, reachTop, reachBottom)) {
            // The segment into this column may show left of it. The points
            // up to the next column that may show something lie in hidden
            // columns, and so do the segments between them: continue there,
            // from the point before it.
            raster.LineTo({px, y_.ToPixel(ys.Value(begin))});
            std::size_t open = c + 1;
            while (open < columns && raster.Hidden(clipLeft_ + static_cast<int>(open), reachTop, reachBottom))
                ++open;
            const std::size_t from = search.LowerBound(columnStart_[open], begin);
            raster.MoveTo({x_.ToPixel(xs[from - 1]), y_.ToPixel(ys.Value(from - 1))});
            begin = from;
            next = 0;
            continue;
        }
        const std::size_t end = search.LowerBound(columnStart_[c + 1], begin);
        // The boundaries a few columns ahead are predictable: start loading
        // them now, so that the memory reads of many columns overlap. The X
        // values are only read at the boundaries, too sparsely for the
        // processor's own prefetching; so are the Y values and their index
        // where columns hold many points (a short column's Y values are all
        // read, in order).
        if (c + PrefetchColumns < columns) {
            const std::size_t ahead = search.Guess(columnStart_[c + PrefetchColumns]);
            xs.Prefetch(ahead);
            if (end - begin >= PrefetchPoints)
                ys.Prefetch(ahead, end - begin);
        }
        const std::size_t last = end - 1;
        const int yBegin = y_.ToPixel(ys.Value(begin));
        int yLast = yBegin;
        int rowA = yBegin;
        int rowB = yBegin;
        if (last != begin) {
            yLast = y_.ToPixel(ys.Value(last));
            rowA = yLast;
            rowB = yLast;
            if (last - begin >= 2) {
                // Extremes of the interior points: the rows only depend on
                // the values, not on where in the column they lie.
                const M4Index::MinMax mm = ys.Range(begin + 1, last - 1);
                rowA = y_.ToPixel(mm.min);
                rowB = y_.ToPixel(mm.max);
            }
        }
        // The first trace point of all (nothing left of the plot) only moves.
        if (begin == 0)
            raster.MoveTo({px, yBegin});
        raster.ColumnFrom({px, yBegin}, rowA, rowB, {px, yLast});
        begin = end;
        next = begin < n && c + 1 < columns && xs[begin] < columnStart_[c + 2] ? c + 1 : 0;
    }
    if (begin < n)
        raster.LineTo({x_.ToPixel(xs[begin]), y_.ToPixel(ys.Value(begin))});
}

} // namespace vlnoska
