#include "web/webspring.h"

#include <algorithm>

#include "platform/canvas/imagecanvas.h"
#include "view/springfigure.h"

namespace vlnoska {

WebSpring::WebSpring(int width, int height) : pixels_(width, height, 0xFFFFFFFFu)
{
}

void WebSpring::DrawFrame(double x)
{
    latestX_ = x;
    changed_ = true;
    // Only the figure's columns of the band of rows either figure reaches are
    // wiped and drawn, as on the desktop: the rest stays white.
    const int bottom = FrameBottom(x);
    const int band = std::max(bottom, drawnBottom_);
    drawnBottom_ = band; // until the frame is complete the band may hold parts of either figure
    ImageCanvas canvas(pixels_.View());
    canvas.SetClipRect(Rect{FrameLeft, 0, FrameRight, band});
    vlnoska::DrawFrame(canvas, x);
    drawnBottom_ = bottom;
}

bool WebSpring::TakeChanged()
{
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

} // namespace vlnoska
