#include "platform/traceraster.h"

#include <algorithm>
#include <utility>

#include "platform/columncoverage.h"

namespace vlnoska {

namespace {

// Floor and ceiling of n / d for d > 0.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    if (n % d != 0 && n > 0)
        ++q;
    return q;
}

} // namespace

TraceRaster::TraceRaster(QImage& image, const QRect& clip, QRgb color, ColumnCoverage* coverage)
    : bits_(image.bits()), bytesPerLine_(image.bytesPerLine()), color_(color), coverage_(coverage)
{
    const QRect r = clip.intersected(image.rect());
    left_ = r.left();
    top_ = r.top();
    right_ = r.right();
    bottom_ = r.bottom();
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
    std::int64_t first = CeilDiv(lo, 2 * dx);  // rows whose centres lie on it
    std::int64_t last = FloorDiv(hi, 2 * dx);
    // The row nearest the line at the column's centre (ties round down the
    // screen), so shallow stretches keep a pixel in every column.
    const std::int64_t nearest = FloorDiv(2 * dy * k + dx, 2 * dx);
    first = std::min(first, nearest);
    last = std::max(last, nearest);
    top = static_cast<int>(a.y + first);
    bottom = static_cast<int>(a.y + last);
}

void TraceRaster::Segment(PixelPoint a, PixelPoint b)
{
    if (a.x > b.x)
        std::swap(a, b);
    const int from = std::max(a.x, left_);
    const int to = std::min(b.x, right_);
    for (int c = from; c <= to; ++c) {
        int top = 0;
        int bottom = 0;
        ColumnSpan(a, b, c, top, bottom);
        FillColumn(c, top, bottom);
    }
}

void TraceRaster::FillColumn(int c, int top, int bottom)
{
    top = std::max(top, top_);
    bottom = std::min(bottom, bottom_);
    if (top > bottom)
        return;
    auto paint = [this, c](int from, int to) {
        uchar* p = bits_ + from * bytesPerLine_ + c * 4;
        for (int y = from; y <= to; ++y, p += bytesPerLine_)
            *reinterpret_cast<QRgb*>(p) = color_;
    };
    if (!coverage_) {
        paint(top, bottom);
        return;
    }
    coverage_->Cover(c, top, bottom, uncovered_);
    for (const auto& [from, to] : uncovered_)
        paint(from, to);
}

} // namespace vlnoska
