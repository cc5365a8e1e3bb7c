#pragma once

#include "platform/pixels/pixelbuffer.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// How a bitmap is shown on a screen of more than one device pixel per widget
// pixel: every bitmap pixel becomes Factor x Factor device pixels, without
// smoothing, so the picture stays exactly the bitmap's.
//
// Example: at a device pixel ratio of 2.5 the factor is 2, so a widget pixel
// holds 2.5 device pixels and a bitmap pixel 2 / 2.5 = 0.8 widget pixels; the
// bitmap's box [10, 20) x [0, 5) shows in the widget's [8, 16) x [0, 4).
namespace vlnoska {

struct PixelMagnification {
    // Device pixels per bitmap pixel: the whole part of the ratio, at least 1
    // (a ratio a rounding error below a whole number counts as that number).
    static int Factor(double devicePixelRatio);
    // The widget pixels that show the bitmap's box, rounded outwards.
    static Rect Shown(const Rect& box, double devicePixelRatio);
    // The bitmap pixels under the widget's box [left, right) x [top, bottom),
    // rounded outwards (not limited to the bitmap).
    static Rect Under(const Rect& widgetBox, double devicePixelRatio);
    // Writes the box of `from` (within it) with every pixel repeated
    // factor x factor times, nearest neighbour, so that no colour appears that
    // `from` does not have: pixel (x, y) of the box fills the square at
    // (x * factor, y * factor) of `to`, counted from `to`'s top-left corner,
    // which must hold box.Width() * factor x box.Height() * factor pixels.
    // Example: factor 2, the box [3, 5) x [0, 1) -> `to`'s [0, 4) x [0, 2).
    static void Magnify(const PixelView& from, const Rect& box, int factor, const PixelView& to);
    static void Magnify(const PixelBuffer& from, const Rect& box, int factor, const PixelView& to);
};

} // namespace vlnoska
