#include "platform/canvas/imagecanvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/pixels/integerdivision.h"

namespace vlnoska {

namespace {

using i64 = std::int64_t;
using u128 = unsigned __int128;

// The widest pen the rasteriser draws; wider pens draw as this wide, which
// keeps every loop bounded by the image size plus this margin.
constexpr i64 MaxPenWidth = 4096;

// The 32-bit coordinate range that grown boxes are limited to.
constexpr i64 CoordMin = INT32_MIN;
constexpr i64 CoordMax = INT32_MAX;

// Offsets of a pen of width w around the pixel it is centred on: the pen
// covers [p - Before(w), p + After(w)].
i64 Before(i64 w)
{
    return (w - 1) / 2;
}
i64 After(i64 w)
{
    return w / 2;
}

// The pixels of one image, with fills of half-open boxes clipped to the
// canvas's clip rectangle, and the box of every pixel written so far.
class Raster {
public:
    Raster(const PixelView& pixels, const Rect& clip)
        : bits_(pixels.bits),
          stride_(pixels.stride),
          clipLeft_(clip.left),
          clipTop_(clip.top),
          clipRight_(clip.right),
          clipBottom_(clip.bottom)
    {
    }

    // The clip box [ClipLeft, ClipRight) x [ClipTop, ClipBottom), inside the image.
    i64 ClipLeft() const { return clipLeft_; }
    i64 ClipTop() const { return clipTop_; }
    i64 ClipRight() const { return clipRight_; }
    i64 ClipBottom() const { return clipBottom_; }

    // Fills [left, right) x [top, bottom), clipped.
    void Fill(i64 left, i64 top, i64 right, i64 bottom, std::uint32_t pixel)
    {
        left = std::max(left, clipLeft_);
        top = std::max(top, clipTop_);
        right = std::min(right, clipRight_);
        bottom = std::min(bottom, clipBottom_);
        if (left >= right || top >= bottom)
            return;
        for (i64 y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(bits_ + y * stride_);
            std::fill(row + left, row + right, pixel);
        }
        if (writtenLeft_ >= writtenRight_) {
            writtenLeft_ = left, writtenTop_ = top, writtenRight_ = right, writtenBottom_ = bottom;
        } else {
            writtenLeft_ = std::min(writtenLeft_, left);
            writtenTop_ = std::min(writtenTop_, top);
            writtenRight_ = std::max(writtenRight_, right);
            writtenBottom_ = std::max(writtenBottom_, bottom);
        }
    }

    // Fills the pixels [x0, x1] of row y (inclusive), clipped.
    void Span(i64 x0, i64 x1, i64 y, std::uint32_t pixel) { Fill(x0, y, x1 + 1, y + 1, pixel); }

    // The smallest box holding every pixel written; empty when none was.
    Rect Written() const
    {
        return Rect{static_cast<std::int32_t>(writtenLeft_), static_cast<std::int32_t>(writtenTop_),
                    static_cast<std::int32_t>(writtenRight_), static_cast<std::int32_t>(writtenBottom_)};
    }

private:
    std::uint8_t* bits_; // the pixels, asked for once per operation
    i64 stride_;         // bytes per row
    i64 clipLeft_;
    i64 clipTop_;
    i64 clipRight_;
    i64 clipBottom_;
    i64 writtenLeft_ = 0; // [left, right) x [top, bottom), empty at first
    i64 writtenTop_ = 0;
    i64 writtenRight_ = 0;
    i64 writtenBottom_ = 0;
};

// The pixels of row y whose centres lie inside the ellipse inscribed in the box
// [left, right) x [top, bottom), as an inclusive span; false when there are none.
// In doubled coordinates the centre of pixel (x, y) is (2x + 1, 2y + 1), the
// ellipse's centre is (left + right, top + bottom) and its semi-axes are the
// box's width W and height H; a pixel is inside when
// u^2 H^2 + v^2 W^2 <= W^2 H^2 with u, v its doubled offsets from the centre.
// The box's sides are below 2^32, so every product fits 128 bits.
bool EllipseSpan(i64 left, i64 top, i64 right, i64 bottom, i64 y, i64& x0, i64& x1)
{
    const i64 w = right - left;
    const i64 h = bottom - top;
    if (w <= 0 || h <= 0)
        return false;
    const i64 v = 2 * y + 1 - (top + bottom);
    const u128 av = static_cast<u128>(v < 0 ? -v : v);
    const u128 uw = static_cast<u128>(w);
    const u128 uh = static_cast<u128>(h);
    if (av > uh)
        return false;
    const u128 limit = uw * uw * (uh * uh - av * av); // below 2^128
    // The largest u in [0, w] with (u h)^2 <= limit, by bisection.
    i64 lo = 0;
    i64 hi = w;
    while (lo < hi) {
        const i64 mid = lo + (hi - lo + 1) / 2;
        const u128 prod = static_cast<u128>(mid) * uh;
        if (prod * prod <= limit)
            lo = mid;
        else
            hi = mid - 1;
    }
    const i64 umax = lo;
    const i64 sum = left + right;
    // |2x + 1 - sum| <= umax
    x0 = CeilDiv(sum - 1 - umax, 2);
    x1 = FloorDiv(sum - 1 + umax, 2);
    return x0 <= x1;
}

// Orders the box's corners; false when the box is empty.
bool Normalise(i64& left, i64& top, i64& right, i64& bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return left < right && top < bottom;
}

} // namespace

ImageCanvas::ImageCanvas(const PixelView& pixels) : ImageCanvas([pixels] { return pixels; })
{
}

ImageCanvas::ImageCanvas(std::function<PixelView()> pixels) : pixels_(std::move(pixels))
{
    const PixelView view = pixels_();
    width_ = view.bits ? std::max(view.width, 0) : 0;
    height_ = view.bits ? std::max(view.height, 0) : 0;
    clip_ = Rect{0, 0, width_, height_};
}

void ImageCanvas::SetChangeHandler(std::function<void(const Rect&)> handler)
{
    changed_ = std::move(handler);
}

void ImageCanvas::SetClipRect(const Rect& rect)
{
    const std::int32_t left = std::clamp(rect.left, 0, width_);
    const std::int32_t top = std::clamp(rect.top, 0, height_);
    clip_ = Rect{left, top, std::clamp(rect.right, left, width_), std::clamp(rect.bottom, top, height_)};
}

void ImageCanvas::SetPenColor(TColor color)
{
    penColor_ = color;
}
void ImageCanvas::SetPenWidth(int width)
{
    penWidth_ = width;
}
void ImageCanvas::SetPenStyle(PenStyle style)
{
    penStyle_ = style;
}
TColor ImageCanvas::GetPenColor() const
{
    return penColor_;
}
int ImageCanvas::GetPenWidth() const
{
    return penWidth_;
}
PenStyle ImageCanvas::GetPenStyle() const
{
    return penStyle_;
}
void ImageCanvas::SetBrushColor(TColor color)
{
    brushColor_ = color;
}
TColor ImageCanvas::GetBrushColor() const
{
    return brushColor_;
}

Rect ImageCanvas::ClipRect() const
{
    return clip_;
}

void ImageCanvas::FillRect(const Rect& rect)
{
    Raster raster(pixels_(), clip_);
    raster.Fill(rect.left, rect.top, rect.right, rect.bottom, OpaquePixel(brushColor_));
    Changed(raster.Written());
}

void ImageCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Raster raster(pixels_(), clip_);
    i64 l = left, t = top, r = right, b = bottom;
    if (Normalise(l, t, r, b)) {
        raster.Fill(l, t, r, b, OpaquePixel(brushColor_));
        if (penStyle_ != PenStyle::Clear) {
            const i64 w = EffectivePenWidth();
            const std::uint32_t pen = OpaquePixel(penColor_);
            // The pen's square stamped along the edges of the pixel box
            // [l, r - 1] x [t, b - 1]: four bands of the ring around it.
            const i64 ol = l - Before(w), ot = t - Before(w);
            const i64 orr = r + After(w), ob = b + After(w); // exclusive
            const i64 il = l + After(w) + 1, it = t + After(w) + 1;
            const i64 ir = r - 1 - Before(w), ib = b - 1 - Before(w); // exclusive
            if (il >= ir || it >= ib) {
                raster.Fill(ol, ot, orr, ob, pen);
            } else {
                raster.Fill(ol, ot, orr, it, pen);
                raster.Fill(ol, ib, orr, ob, pen);
                raster.Fill(ol, it, il, ib, pen);
                raster.Fill(ir, it, orr, ib, pen);
            }
        }
    }
    Changed(raster.Written());
}

void ImageCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Raster raster(pixels_(), clip_);
    i64 l = left, t = top, r = right, b = bottom;
    if (Normalise(l, t, r, b)) {
        const std::uint32_t brush = OpaquePixel(brushColor_);
        const bool outline = penStyle_ != PenStyle::Clear;
        const i64 w = EffectivePenWidth();
        // The outline is the ring between the ellipse of the box grown and the
        // one of the box shrunk as for Rectangle; boxes stay in 32-bit range.
        const i64 ol = std::max(l - Before(w), CoordMin), ot = std::max(t - Before(w), CoordMin);
        const i64 orr = std::min(r + After(w), CoordMax), ob = std::min(b + After(w), CoordMax);
        const i64 il = l + After(w) + 1, it = t + After(w) + 1;
        const i64 ir = r - 1 - Before(w), ib = b - 1 - Before(w);
        const i64 yFrom = std::max(ot, raster.ClipTop());
        const i64 yTo = std::min(ob, raster.ClipBottom()); // exclusive
        for (i64 y = yFrom; y < yTo; ++y) {
            i64 x0 = 0, x1 = 0;
            if (EllipseSpan(l, t, r, b, y, x0, x1))
                raster.Span(x0, x1, y, brush);
            if (!outline || !EllipseSpan(ol, ot, orr, ob, y, x0, x1))
                continue;
            i64 ix0 = 0, ix1 = 0;
            const std::uint32_t pen = OpaquePixel(penColor_);
            if (EllipseSpan(il, it, ir, ib, y, ix0, ix1)) {
                raster.Span(x0, ix0 - 1, y, pen);
                raster.Span(ix1 + 1, x1, y, pen);
            } else {
                raster.Span(x0, x1, y, pen);
            }
        }
    }
    Changed(raster.Written());
}

void ImageCanvas::MoveTo(int x, int y)
{
    currentX_ = x;
    currentY_ = y;
}

void ImageCanvas::LineTo(int x, int y)
{
    const i64 x0 = currentX_, y0 = currentY_;
    currentX_ = x;
    currentY_ = y;
    Raster raster(pixels_(), clip_);
    if (penStyle_ != PenStyle::Clear) {
        const i64 dx = x - x0, dy = y - y0;
        const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const bool xMajor = adx >= ady;
        const i64 steps = std::max(adx, ady); // pixels drawn: the end point is left out
        const i64 major0 = xMajor ? x0 : y0;
        const i64 minor0 = xMajor ? y0 : x0;
        const i64 majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const i64 minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
        const i64 aminor = xMajor ? ady : adx;
        const i64 w = EffectivePenWidth();
        // Only the steps whose pen square can reach the clip box along the
        // major axis are visited: major0 + i * majorStep in
        // [clip start - After(w), clip end + Before(w)).
        i64 iFrom = 0, iTo = steps; // [iFrom, iTo)
        const i64 lowMajor = (xMajor ? raster.ClipLeft() : raster.ClipTop()) - After(w);
        const i64 highMajor = (xMajor ? raster.ClipRight() : raster.ClipBottom()) + Before(w) - 1;
        if (majorStep > 0) {
            iFrom = std::max(iFrom, lowMajor - major0);
            iTo = std::min(iTo, highMajor - major0 + 1);
        } else {
            iFrom = std::max(iFrom, major0 - highMajor);
            iTo = std::min(iTo, major0 - lowMajor + 1);
        }
        const std::uint32_t pen = OpaquePixel(penColor_);
        for (i64 i = iFrom; i < iTo; ++i) {
            // Minor offset: i * aminor / steps rounded to nearest, halves away
            // from the start point, the pixels Bresenham's algorithm picks.
            const i64 offset
                = static_cast<i64>((static_cast<u128>(2 * i) * static_cast<u128>(aminor) + static_cast<u128>(steps))
                                   / (2 * static_cast<u128>(steps)));
            const i64 major = major0 + i * majorStep;
            const i64 minor = minor0 + offset * minorStep;
            const i64 px = xMajor ? major : minor;
            const i64 py = xMajor ? minor : major;
            raster.Fill(px - Before(w), py - Before(w), px + After(w) + 1, py + After(w) + 1, pen);
        }
    }
    Changed(raster.Written());
}

i64 ImageCanvas::EffectivePenWidth() const
{
    return std::clamp<i64>(penWidth_, 1, MaxPenWidth);
}

void ImageCanvas::Changed(const Rect& written)
{
    if (changed_ && written.left < written.right)
        changed_(written);
}

} // namespace vlnoska
