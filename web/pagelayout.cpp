#include "web/pagelayout.h"

#include "platform/canvas/pixelmagnification.h"
#include "view/springfigure.h"

namespace vlnoska {

PageLayout::Kind PageLayout::Choose(int width, int height, bool touch)
{
    if (!touch && width >= WindowMinWidth && height >= WindowMinHeight)
        return Kind::Window;
    if (width >= ColumnWidth + SpringRoom + MinChartWidth)
        return Kind::Beside;
    return Kind::Stacked;
}

Rect PageLayout::WindowChart(int width, int height)
{
    return WindowDesign::ChartBox(width, height);
}

Rect PageLayout::WindowColumn(int, int height)
{
    return WindowDesign::ColumnBox(height);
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
