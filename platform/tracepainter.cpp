#include "platform/tracepainter.h"

#include <algorithm>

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
    // first point, its extremes (in index order) and its last point draw the
    // same pixels as all of its points. Segments between columns are drawn
    // as they are. Left of the plot only the last point matters, right of it
    // only the first.
    const M4Index& xIndex = series.XIndex();
    const ChunkedValues& xs = xIndex.Values();
    const M4Index& ys = series.YIndex();
    const std::size_t n = xs.Size();
    if (n == 0)
        return;
    bool started = false;
    auto pass = [&](std::size_t i) {
        const PixelPoint p{x_.ToPixel(xs[i]), y_.ToPixel(ys.Value(i))};
        if (started)
            raster.LineTo(p);
        else
            raster.MoveTo(p);
        started = true;
    };

    std::size_t begin = xIndex.LowerBound(columnStart_.front(), 0);
    if (begin > 0)
        pass(begin - 1);
    std::size_t c = 0;
    while (c + 1 < columnStart_.size() && begin < n) {
        // Skip the empty columns: go straight to the column of point `begin`.
        if (xs[begin] >= columnStart_[c + 1])
            c = static_cast<std::size_t>(std::upper_bound(columnStart_.begin() + static_cast<std::ptrdiff_t>(c),
                                                          columnStart_.end(), xs[begin]) -
                                         columnStart_.begin()) - 1;
        if (c + 1 >= columnStart_.size())
            break; // right of the plot
        const std::size_t end = xIndex.LowerBound(columnStart_[c + 1], begin);
        ++c;
        const std::size_t last = end - 1;
        pass(begin);
        if (last - begin >= 2) {
            // Extremes of the interior points, in index order.
            const M4Index::MinMax mm = ys.Range(begin + 1, last - 1);
            // The pixel rows only depend on the values, so any index holding
            // the extreme will do; place them between first and last.
            const int yMin = y_.ToPixel(mm.min);
            const int yMax = y_.ToPixel(mm.max);
            const int col = x_.ToPixel(xs[begin]);
            raster.LineTo({col, yMin});
            raster.LineTo({col, yMax});
        }
        if (last != begin)
            pass(last);
        begin = end;
    }
    if (begin < n)
        pass(begin);
}

} // namespace vlnoska
