#include "platform/chart/raster/tracepainter.h"

#include <algorithm>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/raster/columnreduction.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"

namespace vlnoska {

TracePainter::TracePainter(const AxisMapping& xMapping, const AxisMapping& yMapping, int clipLeft, int clipRight)
    : x_(xMapping), y_(yMapping), clipLeft_(clipLeft), clipRight_(clipRight)
{
    // Shared by every trace of a redraw: the column boundaries as values.
    for (int c = clipLeft_; c <= clipRight_ + 1; ++c)
        columnStart_.push_back(x_.FirstValueAtPixel(c));
}

void TracePainter::DrawEverySegment(const ChunkedValues& xs, const M4Index& ys, TraceRaster& raster,
                                    std::size_t from) const
{
    const std::size_t n = xs.Size();
    for (std::size_t i = from; i < n; ++i) {
        const PixelPoint p{x_.ToPixel(xs[i]), y_.ToPixel(ys.Value(i))};
        if (i == from)
            raster.MoveTo(p);
        else
            raster.LineTo(p);
    }
}

void TracePainter::DrawIndexed(const ChunkedValues& xs, const M4Index& ys, TraceRaster& raster, std::size_t from) const
{
    // A column's first point, its extremes and its last point draw the same
    // pixels as all of its points (see ColumnReduction); segments between
    // columns are drawn as they are.
    ColumnReduction columns(xs, ys, x_, y_, columnStart_, clipLeft_, raster, from);
    PixelPoint p{0, 0};
    if (columns.Before(p))
        raster.MoveTo(p);
    // In a run of neighbouring columns, the segment from one column's last
    // row into the next gives the first column the rows up to the middle and
    // the second the rest, as TraceRaster draws a segment between
    // neighbours. Each column's rows are then one run (its points' rows and
    // both halves meet), held back until the next column adds its half.
    bool pending = false;
    int pendingTop = 0; // rows of lastColumn still to paint
    int pendingBottom = 0;
    int lastColumn = 0; // the previous column and its last point's row
    int lastRow = 0;
    auto endRun = [&] {
        if (!pending)
            return;
        raster.PaintSpan(lastColumn, pendingTop, pendingBottom);
        raster.MoveTo({lastColumn, lastRow});
        pending = false;
    };
    ColumnStep step{};
    while (columns.Next(step)) {
        const ColumnRows& rows = step.rows;
        if (step.kind == ColumnStep::Kind::Column && step.neighbour) {
            const TraceRaster::NeighbourSplit split = TraceRaster::SplitBetweenNeighbours(lastRow, rows.first);
            const int top = pending ? pendingTop : lastRow;
            const int bottom = pending ? pendingBottom : lastRow;
            raster.PaintSpan(lastColumn, std::min(top, split.firstEnds), std::max(bottom, split.firstEnds));
            pending = true;
            pendingTop = std::min(split.secondStarts, rows.top);
            pendingBottom = std::max(split.secondStarts, rows.bottom);
        } else {
            endRun();
            raster.LineTo({step.column, rows.first});
            if (step.kind == ColumnStep::Kind::Hidden) {
                raster.MoveTo(step.resume);
                continue;
            }
            raster.ColumnTo({step.column, rows.last}, rows.top, rows.bottom);
        }
        lastColumn = step.column;
        lastRow = rows.last;
    }
    endRun();
    if (columns.After(p))
        raster.LineTo(p);
}

} // namespace vlnoska
