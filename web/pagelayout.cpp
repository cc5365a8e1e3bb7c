#include "web/pagelayout.h"

#include <cmath>

#include "platform/canvas/pixelmagnification.h"
#include "view/springfigure.h"

namespace vlnoska {

Rect PageLayout::WindowChart(int width, int height)
{
    return WindowDesign::ChartBox(width, height);
}

Rect PageLayout::WindowColumn(int, int height)
{
    return WindowDesign::ColumnBox(height);
}

int PageLayout::StageHeight(int viewportHeight)
{
    return viewportHeight - 2 * Gap;
}

int PageLayout::StageHeightBelow(int viewportHeight, double top)
{
    const double below = std::floor(viewportHeight - top - Gap);
    return below > MinStageHeight ? static_cast<int>(below) : MinStageHeight;
}

int PageLayout::SpringFactorIn(Kind kind, double ratio, int viewportWidth, int cellWidth, int stageHeight)
{
    const int width = kind == Kind::Stacked ? cellWidth : viewportWidth / 6;
    return SpringFactor(ratio, width, stageHeight);
}

int PageLayout::SpringFactor(double ratio, int maxWidth, int maxHeight)
{
    // The figure's size at f device pixels per pixel is f / ratio CSS px per
    // pixel; compared in device pixels, so that no rounding decides.
    if (!(ratio > 0))
        return 1;
    const int most = PixelMagnification::Factor(ratio);
    for (int f = most; f > 1; --f)
        if ((FrameRight - FrameLeft) * f <= maxWidth * ratio && WindowDesign::ImageHeight * f <= maxHeight * ratio)
            return f;
    return 1;
}

} // namespace vlnoska
