#include "view/springview.h"

#include <algorithm>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "view/springfigure.h"

namespace vlnoska {

SpringView::SpringView(ImageControl& image) : image_(image)
{
}

void SpringView::DrawFrame(double x)
{
    const int bottom = FrameBottom(x);
    const int band = std::max(bottom, drawnBottom_);
    // Until the frame is complete the band may hold parts of either figure.
    drawnBottom_ = band;
    image_.DrawChanges(Rect{FrameLeft, 0, FrameRight, band},
                       [x](ImageCanvas& canvas) { vlnoska::DrawFrame(canvas, x); });
    drawnBottom_ = bottom;
    shown_ = x;
}

} // namespace vlnoska
