#include "platform/canvas/pixelmagnification.h"

#include <algorithm>
#include <cmath>

namespace vlnoska {

int PixelMagnification::Factor(double devicePixelRatio)
{
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 1e-6)));
}

Rect PixelMagnification::Shown(const Rect& box, double devicePixelRatio)
{
    const double scale = Factor(devicePixelRatio) / devicePixelRatio; // widget pixels per bitmap pixel
    return Rect{static_cast<int>(std::floor(box.left * scale)), static_cast<int>(std::floor(box.top * scale)),
                static_cast<int>(std::ceil(box.right * scale)), static_cast<int>(std::ceil(box.bottom * scale))};
}

Rect PixelMagnification::Under(const Rect& widgetBox, double devicePixelRatio)
{
    const int scale = Factor(devicePixelRatio);
    const double ratio = devicePixelRatio;
    return Rect{static_cast<int>(std::floor(widgetBox.left * ratio)) / scale,
                static_cast<int>(std::floor(widgetBox.top * ratio)) / scale,
                (static_cast<int>(std::ceil(widgetBox.right * ratio)) + scale - 1) / scale,
                (static_cast<int>(std::ceil(widgetBox.bottom * ratio)) + scale - 1) / scale};
}

} // namespace vlnoska
