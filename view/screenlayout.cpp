/*
 * Tries the arrangements from the most demanding down and takes the first that fits; a touch
 * screen never gets Window.
 */
#include "view/screenlayout.h"

namespace vlnoska {

ScreenLayout::Kind ScreenLayout::Choose(int width, int height, bool touch)
{
    if (!touch && width >= WindowMinWidth && height >= WindowMinHeight)
        return Kind::Window;
    if (width >= ColumnWidth + SpringRoom + MinChartWidth)
        return Kind::Beside;
    return Kind::Stacked;
}

} // namespace vlnoska
