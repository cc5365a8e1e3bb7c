#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// The box of a left drag (ChartPointer::ZoomBox) drawn over a kept picture
// and taken off again: Draw puts its dashed outline into the pixels and
// keeps what lay under it, Erase puts that back, so the picture itself is
// never changed for good.
//
// The outline is the one a one-pixel QPen(Qt::DashLine) strokes for a QRect
// of the box's size: the columns box.left and box.right and the rows box.top
// and box.bottom (one past the box's last column and row), dashes of 4
// pixels and gaps of 2 along the path from the top-left corner, clockwise.
// The pixel at path position s (1 for the one right of the corner, up to
// the corner itself at the perimeter P = 2 (W + H)) is drawn when
// (s - 1) mod 6 < 4. At a device pixel ratio r the lines are w = round(r)
// device pixels wide (as the chart's frame), start where the widget pixel
// starts, and the dashes and gaps are 4w and 2w device pixels.
//
// Example (ratio 1): the box [3, 5) x [4, 6) draws (3..5, 4), (5, 5), (5, 6)
// and (3, 5); the pixels (4, 6) and (3, 6), at s = 5 and 6, are a gap.
namespace vlnoska {

class ZoomBoxOverlay {
public:
    static constexpr TColor Colour = 0x000000;

    // Calls f(x, y) for each device pixel of the outline's dashes (any
    // order, none twice); box in widget pixels.
    template <class F>
    static void ForEachDashPixel(const Rect& box, double ratio, F&& f);

    // Draws the outline of `box` (widget pixels) into the pixels at the
    // ratio (within them), keeping what it covers; an outline already drawn
    // is erased first. Returns the box of the device pixels drawn.
    Rect Draw(const PixelView& pixels, const Rect& box, double ratio);
    // Puts back what the last Draw covered. Returns the box of the device
    // pixels put back (empty when nothing was drawn).
    Rect Erase(const PixelView& pixels);
    // The pixels were drawn anew: there is nothing to put back.
    void Forget();
    bool Shown() const { return shown_; }
    // The outline of `box` at the ratio is what is drawn now.
    bool Shows(const Rect& box, double ratio) const { return shown_ && box == box_ && ratio == ratio_; }

private:
    struct Saved {
        int x; // device pixels
        int y;
        std::uint32_t pixel;
    };
    std::vector<Saved> saved_;
    Rect bounds_; // device pixels of saved_
    bool shown_ = false;
    Rect box_;         // widget pixels, as drawn
    double ratio_ = 0; // as drawn
};

template <class F>
void ZoomBoxOverlay::ForEachDashPixel(const Rect& box, double ratio, F&& f)
{
    const int w = ChartLayout::LineWidth(ratio);
    const int left = ChartLayout::ToDevice(box.left, ratio), top = ChartLayout::ToDevice(box.top, ratio);
    const int right = ChartLayout::ToDevice(box.right, ratio), bottom = ChartLayout::ToDevice(box.bottom, ratio);
    const long long width = right - left, height = bottom - top;
    const long long perimeter = 2 * (width + height);
    const long long period = 6LL * w, dash = 4LL * w;
    auto on = [&](long long s) {
        if (s < 1)
            s += perimeter;
        const long long phase = (s - 1) % period;
        return (phase < 0 ? phase + period : phase) < dash;
    };
    // Each pixel of the ring once: the top edge its whole width, the right
    // edge below it, the bottom edge left of the right one, the left edge
    // between the top and the bottom.
    for (int x = left; x < right + w; ++x)
        if (on(x - left))
            for (int y = top; y < top + w; ++y)
                f(x, y);
    for (int y = top + w; y < bottom + w; ++y)
        if (on(width + (y - top)))
            for (int x = right; x < right + w; ++x)
                f(x, y);
    for (int x = left; x < right; ++x)
        if (on(width + height + (right - x)))
            for (int y = std::max(bottom, top + w); y < bottom + w; ++y)
                f(x, y);
    for (int y = top + w; y < bottom; ++y)
        if (on(2 * width + height + (bottom - y)))
            for (int x = left; x < std::min(left + w, right); ++x)
                f(x, y);
}

} // namespace vlnoska
