/*
 * Maps boxes between bitmap and widget pixels and enlarges pixels by a whole factor, keeping no
 * state between calls. Shown goes from bitmap to widget and Under goes back; both take their scale
 * from Factor, and Magnify must be given that same factor for the picture to line up with them.
 */
#include "platform/canvas/pixelmagnification.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vlnoska {

int PixelMagnification::Factor(double devicePixelRatio)
{
    // The small addend makes 1.9999999 count as 2; the lower bound of 1 keeps Under from dividing
    // by zero.
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 1e-6)));
}

Rect PixelMagnification::Shown(const Rect& box, double devicePixelRatio)
{
    const double scale = Factor(devicePixelRatio) / devicePixelRatio; // widget pixels per bitmap pixel
    return Rect{static_cast<int>(std::floor(box.left * scale)), static_cast<int>(std::floor(box.top * scale)),
                static_cast<int>(std::ceil(box.right * scale)), static_cast<int>(std::ceil(box.bottom * scale))};
}

Rect PixelMagnification::Under(const Rect& widgetBox, double devicePixelRatio)
{
    const int scale = Factor(devicePixelRatio);
    const double ratio = devicePixelRatio;
    // At ratio 2.5 the factor is 2: a right edge of 2 gives 5 device pixels, then (5 + 1) / 2 = 3
    // bitmap pixels, so a partly covered one is included.
    return Rect{static_cast<int>(std::floor(widgetBox.left * ratio)) / scale,
                static_cast<int>(std::floor(widgetBox.top * ratio)) / scale,
                (static_cast<int>(std::ceil(widgetBox.right * ratio)) + scale - 1) / scale,
                (static_cast<int>(std::ceil(widgetBox.bottom * ratio)) + scale - 1) / scale};
}

namespace {

// Magnify over any source whose row y's first pixel is rowOf(y).
template <class RowOf>
void MagnifyRows(RowOf rowOf, const Rect& box, int factor, const PixelView& to)
{
    for (int y = 0; y < box.Height(); ++y) {
        const std::uint32_t* source = rowOf(box.top + y) + box.left;
        std::uint32_t* first = to.Row(y * factor);
        for (int x = 0; x < box.Width(); ++x)
            std::fill_n(first + x * factor, factor, source[x]);
        // The finished first row is copied to the factor - 1 rows below it; at factor 1 nothing is
        // left to copy.
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(first, box.Width() * factor, to.Row(y * factor + copy));
    }
}

} // namespace

void PixelMagnification::Magnify(const PixelView& from, const Rect& box, int factor, const PixelView& to)
{
    MagnifyRows([&from](int y) { return from.Row(y); }, box, factor, to);
}

void PixelMagnification::Magnify(const PixelBuffer& from, const Rect& box, int factor, const PixelView& to)
{
    MagnifyRows([&from](int y) { return from.Pixels().data() + static_cast<std::ptrdiff_t>(y) * from.Width(); }, box,
                factor, to);
}

} // namespace vlnoska
