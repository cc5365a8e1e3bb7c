#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

// Rasterises a polyline of pixel points into an image, clipped to a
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
// A segment that ends on the pixel where the previous one ended is skipped, so
// a polyline of one point (or of points all on one pixel) shows nothing.
namespace vlnoska {

class ColumnCoverage;

struct PixelPoint {
    int x; // pixels
    int y; // pixels
    bool operator==(const PixelPoint&) const = default;
};

class TraceRaster {
public:
    // image must be 32 bits per pixel; clip is intersected with its rectangle.
    // With a coverage, rows it already holds are left alone (see ColumnCoverage).
    TraceRaster(QImage& image, const QRect& clip, QRgb color, ColumnCoverage* coverage = nullptr);

    void MoveTo(PixelPoint p);
    void LineTo(PixelPoint p);

    // The rows [top, bottom] that the segment a-b covers in column c, which
    // must lie between a.x and b.x; exposed for tests.
    static void ColumnSpan(PixelPoint a, PixelPoint b, int c, int& top, int& bottom);

private:
    void Segment(PixelPoint a, PixelPoint b);
    void FillColumn(int c, int top, int bottom);

    uchar* bits_;
    qsizetype bytesPerLine_;
    int left_, top_, right_, bottom_; // clip, inclusive, pixels
    QRgb color_;
    ColumnCoverage* coverage_;
    std::vector<std::pair<int, int>> uncovered_; // rows still to paint in a column
    PixelPoint current_{0, 0};
    bool hasCurrent_ = false;
};

} // namespace vlnoska
