#pragma once

#include <cstddef>
#include <vector>

// Draws one trace (its X values and its Y values with their min/max index)
// into a TraceRaster, in one of two ways that give the same pixels: every
// segment in turn (cost grows with the points), or per pixel column from the
// min/max index (cost grows with the plot width and the logarithm of the
// points).
namespace vlnoska {

class AxisMapping;
class ChunkedValues;
class M4Index;
class TraceRaster;

class TracePainter {
public:
    // xMapping must increase with the value (left to right).
    TracePainter(const AxisMapping& xMapping, const AxisMapping& yMapping, int clipLeft, int clipRight);

    // xs ascending, ys of the same length. Only the polyline of the points
    // from `from` on is drawn (its first point only moves).
    void DrawEverySegment(const ChunkedValues& xs, const M4Index& ys, TraceRaster& raster, std::size_t from = 0) const;
    void DrawIndexed(const ChunkedValues& xs, const M4Index& ys, TraceRaster& raster, std::size_t from = 0) const;

private:
    const AxisMapping& x_;
    const AxisMapping& y_;
    int clipLeft_;  // first plot column, pixels
    int clipRight_; // last plot column, pixels
    // columnStart_[i]: the smallest value whose column is clipLeft_ + i, for
    // i = 0 .. width (the last entry starts the column right of the plot).
    std::vector<double> columnStart_;
};

} // namespace vlnoska
