#include "platform/chart/raster/traceraster.h"

#include <algorithm>
#include <utility>

#include "platform/chart/raster/columncoverage.h"
#include "platform/pixels/integerdivision.h"

namespace vlnoska {

TraceRaster::TraceRaster(const PixelView& pixels, const Rect& clip, std::uint32_t pixel, ColumnCoverage* coverage,
                         int penWidth)
    : bits_(pixels.bits),
      bytesPerLine_(pixels.stride),
      color_(pixel),
      coverage_(coverage),
      penWidth_(std::max(penWidth, 1))
{
    const Rect r = clip.Intersected(Rect{0, 0, pixels.bits ? pixels.width : 0, pixels.bits ? pixels.height : 0});
    left_ = r.left;
    top_ = r.top;
    right_ = r.right - 1;
    bottom_ = r.bottom - 1;
}

TraceRaster::~TraceRaster()
{
    Flush();
}

void TraceRaster::Flush()
{
    if (pending_)
        Paint(pendingColumn_, pendingTop_, pendingBottom_);
    pending_ = false;
}

void TraceRaster::MoveTo(PixelPoint p)
{
    current_ = p;
    hasCurrent_ = true;
}

void TraceRaster::LineTo(PixelPoint p)
{
    if (!hasCurrent_) {
        MoveTo(p);
        return;
    }
    if (p == current_)
        return;
    Segment(current_, p);
    current_ = p;
}

void TraceRaster::ColumnSpan(PixelPoint a, PixelPoint b, int c, int& top, int& bottom)
{
    if (a.x > b.x)
        std::swap(a, b);
    if (a.x == b.x) {
        top = std::min(a.y, b.y);
        bottom = std::max(a.y, b.y);
        return;
    }
    // Coordinates are within +-2^29, so every product below fits in 64 bits.
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const std::int64_t k = std::int64_t{c} - a.x;
    // The line's y at the column's two edges, as numerators over 2 dx, cut
    // at the end points.
    const std::int64_t left = c == a.x ? 0 : dy * (2 * k - 1);
    const std::int64_t right = c == b.x ? 2 * dy * dx : dy * (2 * k + 1);
    const std::int64_t lo = std::min(left, right);
    const std::int64_t hi = std::max(left, right);
    std::int64_t first = CeilDiv(lo, 2 * dx); // rows whose centres lie on it
    std::int64_t last = FloorDiv(hi, 2 * dx);
    // The row nearest the line at the column's centre (ties round down the
    // screen), so shallow stretches keep a pixel in every column.
    const std::int64_t nearest = FloorDiv(2 * dy * k + dx, 2 * dx);
    first = std::min(first, nearest);
    last = std::max(last, nearest);
    top = static_cast<int>(a.y + first);
    bottom = static_cast<int>(a.y + last);
}

void TraceRaster::ColumnTo(PixelPoint p, int rowA, int rowB)
{
    if (!hasCurrent_ || current_.x != p.x) {
        LineTo({p.x, rowA});
        LineTo({p.x, rowB});
        LineTo(p);
        return;
    }
    const int top = std::min(std::min(current_.y, p.y), std::min(rowA, rowB));
    const int bottom = std::max(std::max(current_.y, p.y), std::max(rowA, rowB));
    current_ = p;
    if (top != bottom && p.x >= left_ && p.x <= right_) // all on one pixel: every segment skipped
        FillColumn(p.x, top, bottom);
}

namespace {

// floor(n / d) as a quotient and a remainder in [0, d), advanced by a fixed
// numerator step; d > 0.
struct FloorFraction {
    FloorFraction(std::int64_t n, std::int64_t d) : q(FloorDiv(n, d)), r(n - q * d) { }
    void Advance(std::int64_t stepQ, std::int64_t stepR, std::int64_t d)
    {
        q += stepQ;
        r += stepR;
        if (r >= d) {
            ++q;
            r -= d;
        }
    }
    std::int64_t q;
    std::int64_t r;
};

} // namespace

void TraceRaster::Segment(PixelPoint a, PixelPoint b)
{
    if (a.x > b.x)
        std::swap(a, b);
    const int from = std::max(a.x, left_);
    const int to = std::min(b.x, right_);
    if (from > to)
        return;
    if (a.x == b.x) {
        FillColumn(a.x, std::min(a.y, b.y), std::max(a.y, b.y));
        return;
    }
    if (b.x - a.x == 1) {
        // Neighbouring columns (most segments of a dense trace).
        const NeighbourSplit split = SplitBetweenNeighbours(a.y, b.y);
        if (a.x >= left_)
            FillColumn(a.x, std::min(a.y, split.firstEnds), std::max(a.y, split.firstEnds));
        if (b.x <= right_)
            FillColumn(b.x, std::min(b.y, split.secondStarts), std::max(b.y, split.secondStarts));
        return;
    }
    // ColumnSpan column by column, with its divisions replaced by fractions
    // that advance by 2 dy over 2 dx per column (exact integer arithmetic).
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const std::int64_t d = 2 * dx;
    const std::int64_t stepQ = FloorDiv(2 * dy, d);
    const std::int64_t stepR = 2 * dy - stepQ * d;
    std::int64_t k = std::int64_t{from} - a.x;
    FloorFraction leftEdge(dy * (2 * k - 1), d);  // the line at c - 1/2
    FloorFraction rightEdge(dy * (2 * k + 1), d); // at c + 1/2
    FloorFraction nearest(2 * dy * k + dx, d);    // at c
    for (int c = from; c <= to; ++c, ++k) {
        // The edges cut at the end points: there the line's y is a row.
        const std::int64_t lq = k == 0 ? 0 : leftEdge.q;
        const std::int64_t lr = k == 0 ? 0 : leftEdge.r;
        const std::int64_t rq = k == dx ? dy : rightEdge.q;
        const std::int64_t rr = k == dx ? 0 : rightEdge.r;
        std::int64_t first, last;
        if (dy >= 0) {
            first = lr != 0 ? lq + 1 : lq;
            last = rq;
        } else {
            first = rr != 0 ? rq + 1 : rq;
            last = lq;
        }
        first = std::min(first, nearest.q);
        last = std::max(last, nearest.q);
        FillColumn(c, static_cast<int>(a.y + first), static_cast<int>(a.y + last));
        leftEdge = rightEdge;
        rightEdge.Advance(stepQ, stepR, d);
        nearest.Advance(stepQ, stepR, d);
    }
}

void TraceRaster::StartPending(int c, int top, int bottom)
{
    Flush();
    pending_ = true;
    pendingColumn_ = c;
    pendingTop_ = top;
    pendingBottom_ = bottom;
}

void TraceRaster::Paint(int c, int top, int bottom)
{
    if (penWidth_ == 1) {
        PaintUncovered(c, top, bottom);
        return;
    }
    const int last = std::min(bottom + penWidth_ - 1, bottom_);
    for (int k = 0; k < penWidth_ && c + k <= right_; ++k)
        PaintUncovered(c + k, top, last);
}

void TraceRaster::PaintUncovered(int c, int top, int bottom)
{
    if (coverage_)
        coverage_->Cover(c, top, bottom, [this, c](int from, int to) { PaintRows(c, from, to); });
    else
        PaintRows(c, top, bottom);
}

void TraceRaster::PaintRows(int c, int top, int bottom)
{
    if (spans_ != nullptr)
        spans_->push_back({c, top, bottom, color_});
    if (!write_)
        return;
    // Locals, not members: the pixel stores could alias them otherwise, and
    // each would be read again at every row.
    const std::ptrdiff_t stride = bytesPerLine_;
    const std::uint32_t color = color_;
    std::uint8_t* p = bits_ + top * stride + c * 4;
    for (int rows = bottom - top + 1; rows > 0; --rows, p += stride)
        *reinterpret_cast<std::uint32_t*>(p) = color;
}

} // namespace vlnoska
