#pragma once

#include <cstddef>
#include <vector>

// Draws one line series into a TraceRaster, in one of two ways that give the
// same pixels: every segment in turn (cost grows with the points), or per
// pixel column from the series' min/max index (cost grows with the plot
// width and the logarithm of the points).
namespace vlnoska {

class AscendingSearch;
class AxisMapping;
class FastLineSeries;
class TraceRaster;

class TracePainter {
public:
    // xMapping must increase with the value (left to right).
    TracePainter(const AxisMapping& xMapping, const AxisMapping& yMapping, int clipLeft, int clipRight);

    void DrawEverySegment(const FastLineSeries& series, TraceRaster& raster) const;
    void DrawIndexed(const FastLineSeries& series, TraceRaster& raster) const;

private:
    // Rows a trace can reach at all, top <= bottom.
    struct Reach {
        int top;
        int bottom;
    };
    // Draws columns c, c + 1, ... from point `begin` (which lies in column c)
    // while each holds points and is not hidden; column c - 1 holds the
    // current point, at previousRow. Returns the first point not drawn.
    template <typename RowsOf>
    std::size_t DrawRun(const FastLineSeries& series, const AscendingSearch& search, std::size_t c, std::size_t begin,
                        int previousRow, Reach reach, RowsOf&& rowsOf, TraceRaster& raster) const;

    // How many columns ahead DrawRun starts loading a column boundary.
    static constexpr std::size_t PrefetchColumns = 4;
    // Columns of fewer points than this are left to the processor's own
    // prefetching of nearby memory.
    static constexpr std::size_t PrefetchPoints = 64;

    const AxisMapping& x_;
    const AxisMapping& y_;
    int clipLeft_;  // first plot column, pixels
    int clipRight_; // last plot column, pixels
    // columnStart_[i]: the smallest value whose column is clipLeft_ + i, for
    // i = 0 .. width (the last entry starts the column right of the plot).
    std::vector<double> columnStart_;
};

} // namespace vlnoska
