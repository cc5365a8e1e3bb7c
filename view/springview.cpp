#include "view/springview.h"

#include <algorithm>
#include <cstdint>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "view/springfigure.h"

namespace vlnoska {

namespace {

// The canvas's whole picture as its clip rectangle again when the frame is
// done, also when drawing raised an error.
class ClipGuard {
public:
    explicit ClipGuard(ImageCanvas& canvas) : canvas_(canvas) { }
    ~ClipGuard() { canvas_.SetClipRect(Rect{0, 0, INT32_MAX, INT32_MAX}); }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    ImageCanvas& canvas_;
};

} // namespace

SpringView::SpringView(ImageControl& image) : image_(image)
{
}

void SpringView::DrawFrame(double x)
{
    ImageCanvas& canvas = image_.GetCanvas();
    const int bottom = FrameBottom(x);
    const int band = std::max(bottom, drawnBottom_);
    // Until the frame is complete the band may hold parts of either figure.
    drawnBottom_ = band;
    {
        ClipGuard guard(canvas);
        canvas.SetClipRect(Rect{0, 0, INT32_MAX, band});
        vlnoska::DrawFrame(canvas, x);
    }
    drawnBottom_ = bottom;
}

} // namespace vlnoska
