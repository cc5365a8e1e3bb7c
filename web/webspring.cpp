#include "web/webspring.h"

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
    ImageCanvas canvas(pixels_.View());
    vlnoska::DrawFrame(canvas, x);
}

bool WebSpring::TakeChanged()
{
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

} // namespace vlnoska
