#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/chart/raster/columncoverage.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// Rasterises a polyline of pixel points into 32-bit pixels, clipped to a
// rectangle, with one rule for every segment so that any two ways of drawing
// the same segments give the same pixels.
//
// The rule (per pixel column): a segment from (x0, y0) to (x1, y1) covers, in
// each column c between x0 and x1, the rows whose centres the ideal line
// passes within that column (from c - 1/2 to c + 1/2, cut at the end points),
// plus the row nearest the line at the column's centre. A vertical segment
// covers its whole run of rows. Both end points are covered; a segment does
// not depend on its direction. Integer arithmetic only.
//
// Example: the segment from (0, 0) to (2, 5) passes y = 1.25 at x = 0.5 and
// y = 3.75 at x = 1.5. Column 0 gets the rows whose centres lie in [0, 1.25]
// (cut at the end point): rows 0 and 1; column 1 those in [1.25, 3.75], rows
// 2 and 3 (the nearest row at its centre, y = 2.5, rounds down the screen to
// 3, already among them); column 2 those in [3.75, 5], rows 4 and 5. A
// shallow segment from (0, 0) to (4, 2) has no row centre within column 1's
// [0.25, 0.75]: there the row nearest y = 0.5 at its centre, row 1, keeps
// the line unbroken; it covers (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
//
// A segment that ends on the pixel where the previous one ended is skipped, so
// a polyline of one point (or of points all on one pixel) shows nothing.
namespace vlnoska {

struct PixelPoint {
    int x; // pixels
    int y; // pixels
    bool operator==(const PixelPoint&) const = default;
};

// A run of rows that a raster paints in one column: rows top..bottom
// (inclusive) of `column`, all of `pixel`.
struct TraceSpan {
    int column; // pixels
    int top;    // pixels
    int bottom; // pixels
    std::uint32_t pixel;
    bool operator==(const TraceSpan&) const = default;
};

class TraceRaster {
public:
    // clip ([left, right) x [top, bottom)) is intersected with the pixels'
    // rectangle; pixel is the 32-bit value written (see PixelView).
    // With a coverage, rows it already holds are left alone (see ColumnCoverage).
    // A pen wider than one pixel paints every pixel of the one-pixel line,
    // clipped, as a square of penWidth x penWidth pixels reaching right and
    // down from it (clipped too): the line of a device pixel ratio above 1.
    // Pixels may be held back until Flush() or the raster's end.
    TraceRaster(const PixelView& pixels, const Rect& clip, std::uint32_t pixel, ColumnCoverage* coverage = nullptr,
                int penWidth = 1);
    TraceRaster(const TraceRaster&) = delete;
    TraceRaster& operator=(const TraceRaster&) = delete;
    ~TraceRaster();

    // Writes every pixel drawn so far into the pixels.
    void Flush();

    // From now on also lists every run of rows it paints (after the pen and
    // the coverage) in `spans`; with `write` false it only lists them and
    // leaves the pixels alone. Null: nothing is listed.
    void Record(std::vector<TraceSpan>* spans, bool write = true)
    {
        spans_ = spans;
        write_ = write;
    }

    void MoveTo(PixelPoint p);
    void LineTo(PixelPoint p);
    // The same pixels as LineTo({p.x, rowA}), LineTo({p.x, rowB}), LineTo(p)
    // from a current point in column p.x: vertical segments within one column
    // cover the rows from the lowest to the highest of their ends.
    void ColumnTo(PixelPoint p, int rowA, int rowB);
    // A segment from row `from` of one column to row `to` of the next covers,
    // in the first column, the rows from `from` to firstEnds (half of the
    // rise, rounded toward zero) and, in the second, the rows from
    // secondStarts to `to` (the rest): what ColumnSpan gives for both.
    struct NeighbourSplit {
        int firstEnds;
        int secondStarts;
    };
    static NeighbourSplit SplitBetweenNeighbours(int from, int to)
    {
        const int dy = to - from;
        const int half = dy / 2; // toward zero
        return {from + half, from + (dy - half)};
    }

    // Paints rows top..bottom of column c (clipped), for a caller that
    // gathers each column's rows itself; painting a column's rows in parts
    // gives the same pixels as at once.
    void PaintSpan(int c, int top, int bottom)
    {
        top = std::max(top, top_);
        bottom = std::min(bottom, bottom_);
        if (c >= left_ && c <= right_ && top <= bottom)
            Paint(c, top, bottom);
    }

    // True when drawing anywhere in rows [top, bottom] of column c would
    // change nothing, because newer traces already cover them there.
    // With a wider pen, the squares of those pixels must be covered.
    bool Hidden(int c, int top, int bottom) const
    {
        if (coverage_ == nullptr)
            return false;
        for (int k = 0; k < penWidth_; ++k)
            if (!coverage_->Covers(c + k, top, bottom + penWidth_ - 1))
                return false;
        return true;
    }

    // The rows [top, bottom] that the segment a-b covers in column c, which
    // must lie between a.x and b.x; exposed for tests.
    static void ColumnSpan(PixelPoint a, PixelPoint b, int c, int& top, int& bottom);

private:
    void Segment(PixelPoint a, PixelPoint b);
    // Paints rows top..bottom of column c (clipped), held back while the
    // next fills of the column overlap or touch them.
    void FillColumn(int c, int top, int bottom)
    {
        top = std::max(top, top_);
        bottom = std::min(bottom, bottom_);
        if (top > bottom)
            return;
        if (pending_ && c == pendingColumn_ && top <= pendingBottom_ + 1 && bottom >= pendingTop_ - 1) {
            pendingTop_ = std::min(pendingTop_, top);
            pendingBottom_ = std::max(pendingBottom_, bottom);
            return;
        }
        StartPending(c, top, bottom);
    }
    void StartPending(int c, int top, int bottom);
    // Paints rows top..bottom of column c (clipped) with the pen.
    void Paint(int c, int top, int bottom);
    // Paints the rows of column c not yet covered.
    void PaintUncovered(int c, int top, int bottom);
    // Paints rows top..bottom of column c, whatever the coverage holds.
    void PaintRows(int c, int top, int bottom);

    std::uint8_t* bits_;
    std::ptrdiff_t bytesPerLine_;
    int left_, top_, right_, bottom_; // clip, inclusive, pixels
    std::uint32_t color_;
    ColumnCoverage* coverage_;
    int penWidth_; // pixels
    std::vector<TraceSpan>* spans_ = nullptr;
    bool write_ = true;
    PixelPoint current_{0, 0};
    bool hasCurrent_ = false;
    // Consecutive fills of one column mostly overlap (a segment ends where
    // the next begins): they are gathered into one run of rows and painted
    // once, which gives the same pixels as painting each.
    bool pending_ = false;
    int pendingColumn_ = 0; // pixels
    int pendingTop_ = 0;    // rows, inclusive
    int pendingBottom_ = 0;
};

} // namespace vlnoska
