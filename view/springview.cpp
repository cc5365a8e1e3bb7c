#include "view/springview.h"

#include "platform/canvas/imagecontrol.h"
#include "view/springfigure.h"

namespace vlnoska {

SpringView::SpringView(ImageControl& image) : image_(image)
{
}

void SpringView::DrawFrame(double x)
{
    vlnoska::DrawFrame(image_.GetCanvas(), x);
}

} // namespace vlnoska
