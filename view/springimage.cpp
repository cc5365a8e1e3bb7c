/*
 * Redraws the spring within a clipped band and finds what changed by comparing the pixels with a
 * snapshot taken just before.
 */
#include "view/springimage.h"

#include <algorithm>

#include "platform/canvas/imagecanvas.h"
#include "view/springfigure.h"

namespace vlnoska {

SpringImage::SpringImage(int width, int height) : pixels_(width, height, 0xFFFFFFFFu)
{
}

void SpringImage::DrawFrame(double x)
{
    const int bottom = FrameBottom(x);
    // Going from x = 14 to 15 the bottom rises from 167 to 157; the band stays 167 so that the old
    // bob is wiped.
    const int band = std::max(bottom, drawnBottom_);
    // Until the frame is complete the band may hold parts of either figure.
    drawnBottom_ = band;
    const PixelView view = pixels_.View();
    before_.Take(view, Rect{FrameLeft, 0, FrameRight, band});
    ImageCanvas canvas(view);
    canvas.SetClipRect(before_.Box());
    const auto changed = [&] { damage_ = damage_.United(before_.ChangedBox(view)); };
    try {
        vlnoska::DrawFrame(canvas, x);
    } catch (...) {
        // drawnBottom_ keeps the whole band, so the next frame wipes any partial figure.
        changed();
        throw;
    }
    changed();
    drawnBottom_ = bottom;
    shown_ = x;
}

Rect SpringImage::TakeDamage()
{
    const Rect damage = damage_;
    damage_ = Rect{};
    return damage;
}

} // namespace vlnoska
