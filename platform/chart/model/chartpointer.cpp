#include "platform/chart/model/chartpointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/mapping/extendedmath.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/core/extended.h"

namespace vlnoska {

namespace {

// The two mappings of a range onto the plot in widget pixels.
struct PlotMappings {
    AxisMapping x;
    AxisMapping y;
};

PlotMappings MakeMappings(const ChartViewRange& range, const Rect& plot)
{
    const DisplayRange xr = MakeDisplayRange(range.xMin, range.xMax);
    const DisplayRange yr = MakeDisplayRange(range.yMin, range.yMax);
    return {AxisMapping(xr.minimum, xr.maximum, plot.left, plot.right - 1),
            AxisMapping(yr.minimum, yr.maximum, plot.bottom - 1, plot.top)};
}

} // namespace

PointerOutcome ChartPointer::Press(const PointerEvent& e, int width, int height)
{
    const Rect plot = ChartLayout::PlotRect(width, height);
    rightClick_ = e.button == PointerButton::Right;
    startX_ = currentX_ = e.x;
    startY_ = currentY_ = e.y;
    PointerOutcome outcome;
    outcome.accepted = true;
    if (e.button == PointerButton::Left && plot.Contains(e.x, e.y)) {
        drag_ = Drag::Zoom;
    } else if (e.button == PointerButton::Right && plot.Contains(e.x, e.y)) {
        drag_ = Drag::Scroll;
        const ChartViewRange shown = model_.VisibleRange();
        const DisplayRange xr = MakeDisplayRange(shown.xMin, shown.xMax);
        const DisplayRange yr = MakeDisplayRange(shown.yMin, shown.yMax);
        dragRange_ = {xr.minimum, xr.maximum, yr.minimum, yr.maximum};
    } else {
        drag_ = Drag::None;
    }
    return outcome;
}

PointerOutcome ChartPointer::Move(const PointerEvent& e, int width, int height)
{
    PointerOutcome outcome;
    if (!NearPress(e.x, e.y))
        rightClick_ = false; // a drag, not a click, even if it comes back
    if (drag_ == Drag::None)
        return outcome;
    currentX_ = e.x;
    currentY_ = e.y;
    // A right press scrolls once the pointer has come as far as the click
    // distance (until then the release may still be a context click, and
    // the view stays as it is); the data then follows the pointer from the
    // press on, the first moves included.
    if (drag_ == Drag::Scroll && !rightClick_) {
        const Rect plot = ChartLayout::PlotRect(width, height);
        const PlotMappings m = MakeMappings(dragRange_, plot);
        const int dx = currentX_ - startX_;
        const int dy = currentY_ - startY_;
        // The data follows the pointer: the view moves the other way.
        model_.ZoomTo({m.x.ToValue(plot.left - dx), m.x.ToValue(plot.right - 1 - dx), m.y.ToValue(plot.bottom - 1 - dy),
                       m.y.ToValue(plot.top - dy)});
    }
    outcome.repaint = true;
    return outcome;
}

PointerOutcome ChartPointer::Release(const PointerEvent& e, int width, int height)
{
    PointerOutcome outcome;
    outcome.contextClick = rightClick_ && e.button == PointerButton::Right && NearPress(e.x, e.y);
    rightClick_ = false;
    const Drag drag = drag_;
    drag_ = Drag::None;
    outcome.repaint = true;
    if (drag != Drag::Zoom)
        return outcome;
    const int dx = e.x - startX_;
    const int dy = e.y - startY_;
    if (dx < -MinimumDrag || dy < -MinimumDrag) {
        model_.ResetZoom(); // dragged up or left: undo the zoom
        return outcome;
    }
    if (dx < MinimumDrag || dy < MinimumDrag)
        return outcome; // a click, not a rectangle
    const Rect plot = ChartLayout::PlotRect(width, height);
    const Rect dragged{std::min(startX_, e.x), std::min(startY_, e.y), std::max(startX_, e.x) + 1,
                       std::max(startY_, e.y) + 1};
    const Rect box = dragged.Intersected(plot);
    if (box.Width() < 2 || box.Height() < 2)
        return outcome;
    const PlotMappings m = MakeMappings(model_.VisibleRange(), plot);
    model_.ZoomTo(
        {m.x.ToValue(box.left), m.x.ToValue(box.right - 1), m.y.ToValue(box.bottom - 1), m.y.ToValue(box.top)});
    return outcome;
}

PointerOutcome ChartPointer::DoubleClick(const PointerEvent& e)
{
    PointerOutcome outcome;
    if (e.button == PointerButton::Left) {
        drag_ = Drag::None;
        model_.ResetZoom();
        outcome.accepted = true;
    }
    return outcome;
}

PointerOutcome ChartPointer::Wheel(const PointerEvent& e, int width, int height)
{
    if (e.wheelDelta == 0)
        return {};
    return ZoomAbout(e.x, e.y, WheelZoomFactor<Extended>(e.wheelDelta), width, height);
}

PointerOutcome ChartPointer::Pinch(const PointerEvent& e, double spread, int width, int height)
{
    // The view shrinks as the fingers spread; a spread of 1 changes nothing.
    if (!(spread > 0) || !std::isfinite(spread) || spread == 1)
        return {};
    return ZoomAbout(e.x, e.y, Extended(1) / Extended(spread), width, height);
}

PointerOutcome ChartPointer::ZoomAbout(int x, int y, const Extended& factor, int width, int height)
{
    PointerOutcome outcome;
    const Rect plot = ChartLayout::PlotRect(width, height);
    if (!plot.Contains(x, y) || !ChartLayout::Drawable(plot))
        return outcome;
    const PlotMappings m = MakeMappings(model_.VisibleRange(), plot);
    ZoomAboutValue(m.x.ToValue(x), m.y.ToValue(y), factor,
                   ChartViewRange{m.x.Minimum(), m.x.Maximum(), m.y.Minimum(), m.y.Maximum()});
    outcome.accepted = true;
    return outcome;
}

void ChartPointer::ZoomAboutValue(const Extended& cx, const Extended& cy, const Extended& factor,
                                  const ChartViewRange& shown)
{
    // The bound's distance from the centre, scaled; NaN (refused by ZoomTo)
    // where the result leaves the doubles.
    auto scaled = [&factor](const Extended& center, double bound) {
        const double v = ToDoubleOf(center + (Extended(bound) - center) * factor);
        return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
    };
    model_.ZoomTo({scaled(cx, shown.xMin), scaled(cx, shown.xMax), scaled(cy, shown.yMin), scaled(cy, shown.yMax)});
}

PointerOutcome ChartPointer::Key(ChartKey key, int width, int height)
{
    PointerOutcome outcome;
    const Rect plot = ChartLayout::PlotRect(width, height);
    if (!ChartLayout::Drawable(plot))
        return outcome;
    outcome.accepted = true;
    if (key == ChartKey::EndZoom) {
        model_.ResetZoom();
        return outcome;
    }
    // The range as the plot shows it (a range of no span is widened there).
    const ChartViewRange visible = model_.VisibleRange();
    const DisplayRange xr = MakeDisplayRange(visible.xMin, visible.xMax);
    const DisplayRange yr = MakeDisplayRange(visible.yMin, visible.yMax);
    const ChartViewRange shown{xr.minimum, xr.maximum, yr.minimum, yr.maximum};
    const Extended two(2);
    switch (key) {
    case ChartKey::ZoomIn:
    case ChartKey::ZoomOut: {
        const Extended cx = (Extended(shown.xMin) + Extended(shown.xMax)) / two;
        const Extended cy = (Extended(shown.yMin) + Extended(shown.yMax)) / two;
        ZoomAboutValue(cx, cy, WheelZoomFactor<Extended>(key == ChartKey::ZoomIn ? 120 : -120), shown);
        break;
    }
    default: {
        // A tenth of the span shown, in the direction of the key.
        const bool across = key == ChartKey::ScrollLeft || key == ChartKey::ScrollRight;
        const bool forward = key == ChartKey::ScrollRight || key == ChartKey::ScrollUp;
        const double low = across ? shown.xMin : shown.yMin;
        const double high = across ? shown.xMax : shown.yMax;
        const Extended step = (Extended(high) - Extended(low)) / Extended(10) * Extended(forward ? 1 : -1);
        auto moved = [&step](double bound) {
            const double v = ToDoubleOf(Extended(bound) + step);
            return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
        };
        ChartViewRange to = shown;
        if (across)
            to.xMin = moved(shown.xMin), to.xMax = moved(shown.xMax);
        else
            to.yMin = moved(shown.yMin), to.yMax = moved(shown.yMax);
        model_.ZoomTo(to);
        break;
    }
    }
    outcome.repaint = true;
    return outcome;
}

bool ChartPointer::NearPress(int x, int y) const
{
    const long long dx = std::llabs(static_cast<long long>(x) - startX_);
    const long long dy = std::llabs(static_cast<long long>(y) - startY_);
    return dx + dy < clickDistance_;
}

bool ChartPointer::ZoomBox(Rect& box) const
{
    if (drag_ != Drag::Zoom)
        return false;
    box = Rect{std::min(startX_, currentX_), std::min(startY_, currentY_), std::max(startX_, currentX_) + 1,
               std::max(startY_, currentY_) + 1};
    return true;
}

} // namespace vlnoska
