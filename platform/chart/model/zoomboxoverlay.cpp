/*
 * Draws a box outline into a picture while saving each overwritten pixel, so that Erase can
 * restore them from that list.
 */
#include "platform/chart/model/zoomboxoverlay.h"

namespace vlnoska {

Rect ZoomBoxOverlay::Draw(const PixelView& pixels, const Rect& box, double ratio)
{
    // The old outline goes first; otherwise its black pixels could be saved as if they were
    // picture.
    Erase(pixels);
    if (pixels.Empty())
        return {};
    const std::uint32_t black = OpaquePixel(Colour);
    Rect drawn;
    ForEachDashPixel(box, ratio, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
            return;
        std::uint32_t& pixel = pixels.Row(y)[x];
        saved_.push_back({x, y, pixel});
        pixel = black;
        drawn = drawn.United(Rect{x, y, x + 1, y + 1});
    });
    bounds_ = drawn;
    // Set even when the whole outline fell outside the view and nothing was saved.
    shown_ = true;
    box_ = box;
    ratio_ = ratio;
    return drawn;
}

Rect ZoomBoxOverlay::Erase(const PixelView& pixels)
{
    // Backwards, so that a pixel covered twice gets its first value back.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        if (it->x < pixels.width && it->y < pixels.height)
            pixels.Row(it->y)[it->x] = it->pixel;
    const Rect erased = bounds_;
    // Emptying the list makes a second Erase harmless: it writes nothing and returns an empty box.
    Forget();
    return erased;
}

void ZoomBoxOverlay::Forget()
{
    saved_.clear();
    bounds_ = {};
    shown_ = false;
}

} // namespace vlnoska
