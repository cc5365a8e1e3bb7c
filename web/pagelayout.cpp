#include "web/pagelayout.h"

#include <algorithm>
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
    // Beside: what the column (with the gaps at its sides) and the chart's
    // least width leave, at most a sixth.
    const int width = kind == Kind::Stacked
        ? cellWidth
        : std::min(viewportWidth / 6, viewportWidth - ColumnWidth - 2 * Gap - MinChartWidth);
    return SpringFactor(ratio, width, stageHeight);
}

int PageLayout::SpringRows()
{
    return std::min(FrameBottom(-15), WindowDesign::ImageHeight);
}

int PageLayout::SpringFactor(double ratio, int maxWidth, int maxHeight)
{
    constexpr int ShownColumns = FrameRight - FrameLeft + 2 * FigureMargin; // image pixels
    // The figure's size at f device pixels per pixel is f / ratio CSS px per
    // pixel; compared in device pixels, so that no rounding decides.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return 1;
    const int most = PixelMagnification::Factor(std::min(MostCssPerPixel * ratio, 64.0));
    const int rows = SpringRows();
    const auto fits = [&](int f) { return ShownColumns * f <= maxWidth * ratio && rows * f <= maxHeight * ratio; };
    // A browser shows a canvas at whole CSS px: one 193.5 CSS px wide (129
    // pixels at 3 device pixels each, 2 a CSS px) is stretched to 194 and
    // resampled. So a factor that makes the image's width whole CSS px is
    // taken first; at a ratio where none does (2.625), the largest that fits.
    const auto whole = [&](int f) {
        const double css = WindowDesign::ImageWidth * f / ratio;
        return std::abs(css - std::round(css)) < 1.0 / 64; // the browser's layout unit
    };
    for (int f = most; f > 1; --f)
        if (fits(f) && whole(f))
            return f;
    for (int f = most; f > 1; --f)
        if (fits(f))
            return f;
    return 1;
}

} // namespace vlnoska
