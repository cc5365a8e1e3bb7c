#include "platform/chart/model/chartpointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/mapping/extendedmath.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/zoomlimits.h"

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

// A range as the plot shows it: each axis drawable.
ChartViewRange Displayed(const ChartViewRange& range)
{
    const DisplayRange x = MakeDisplayRange(range.xMin, range.xMax);
    const DisplayRange y = MakeDisplayRange(range.yMin, range.yMax);
    return {x.minimum, x.maximum, y.minimum, y.maximum};
}

// What two outcomes of one event ask for together.
PointerOutcome Merged(PointerOutcome first, const PointerOutcome& then)
{
    first.repaint = first.repaint || then.repaint;
    first.used = first.used || then.used;
    if (then.menu) {
        first.menu = true;
        first.menuX = then.menuX;
        first.menuY = then.menuY;
        first.byLongPress = then.byLongPress;
    }
    return first;
}

} // namespace

PointerOutcome ChartPointer::Handle(const PointerEvent& event, int width, int height)
{
    const PointerEvent e = AsButtonEvent(event);
    const bool touch = e.kind == PointerKind::Touch;
    PointerOutcome outcome;
    // A press held past its long press's time: the long press comes first
    // (the shell's timer may come late), then the event.
    if ((e.phase == PointerPhase::Move || e.phase == PointerPhase::Up) && press_.IsOf(e) && PendingDeadline()
        && e.time >= *PendingDeadline())
        outcome = LongPress();
    switch (e.phase) {
    case PointerPhase::Down:
        outcome = Merged(outcome, touch ? FingerDown(e, width, height) : ButtonDown(e, width, height));
        break;
    case PointerPhase::Move:
        outcome = Merged(outcome, touch ? FingerMove(e, width, height) : ButtonMove(e, width, height));
        break;
    case PointerPhase::Up:
        outcome = Merged(outcome, touch ? FingerUp(e, width, height) : ButtonUp(e, width, height));
        break;
    case PointerPhase::Cancel:
        outcome = Merged(outcome, Cancel(e));
        break;
    case PointerPhase::Wheel:
        outcome = Merged(outcome, Wheel(e, width, height));
        break;
    case PointerPhase::DoubleClick:
        outcome = Merged(outcome, DoubleClick(e));
        break;
    }
    outcome.deadline = PendingDeadline();
    outcome.pageMayPan = PageMayPan();
    return outcome;
}

PointerOutcome ChartPointer::Tick(double now, int, int)
{
    PointerOutcome outcome;
    const std::optional<double> deadline = PendingDeadline();
    if (deadline && now >= *deadline)
        outcome = LongPress();
    outcome.deadline = PendingDeadline();
    outcome.pageMayPan = PageMayPan();
    return outcome;
}

std::optional<double> ChartPointer::PendingDeadline() const
{
    if (gesture_ == Gesture::Held)
        return std::nullopt;
    return press_.LongPressDeadline();
}

PointerOutcome ChartPointer::LongPress()
{
    // The press never came as far as its click distance: its scroll has not
    // begun, and its zoom box goes.
    gesture_ = Gesture::Held;
    PointerOutcome outcome;
    outcome.repaint = true;
    outcome.used = true;
    outcome.menu = true;
    outcome.byLongPress = true;
    outcome.menuX = press_.X();
    outcome.menuY = press_.Y();
    return outcome;
}

void ChartPointer::RememberView()
{
    zoomedBefore_ = model_.Zoomed();
    viewBefore_ = model_.VisibleRange();
}

void ChartPointer::BeginScroll(int x, int y, int width, int height)
{
    currentX_ = x;
    currentY_ = y;
    if (ChartLayout::PlotRect(width, height).Contains(x, y)) {
        gesture_ = Gesture::Scroll;
        dragRange_ = Displayed(model_.VisibleRange());
    } else {
        gesture_ = Gesture::None;
    }
}

PointerOutcome ChartPointer::ScrollTo(int x, int y, int width, int height)
{
    currentX_ = x;
    currentY_ = y;
    // The view stays until the press has come as far as the click distance
    // (its release may still be a context click); the data then follows the
    // pointer from the press on, the first moves included.
    if (gesture_ == Gesture::Scroll && !press_.StillAClick()) {
        const Rect plot = ChartLayout::PlotRect(width, height);
        const PlotMappings m = MakeMappings(dragRange_, plot);
        const int dx = currentX_ - press_.X();
        const int dy = currentY_ - press_.Y();
        // The data follows the pointer: the view moves the other way.
        model_.ZoomTo({m.x.ToValue(plot.left - dx), m.x.ToValue(plot.right - 1 - dx), m.y.ToValue(plot.bottom - 1 - dy),
                       m.y.ToValue(plot.top - dy)});
    }
    PointerOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

PointerOutcome ChartPointer::ButtonDown(const PointerEvent& e, int width, int height)
{
    if (fingerCount_ > 0)
        return {}; // fingers are on the chart
    const Rect plot = ChartLayout::PlotRect(width, height);
    press_.Begin(e, rules_);
    RememberView();
    currentX_ = e.x;
    currentY_ = e.y;
    if (e.button == PointerButton::Left && plot.Contains(e.x, e.y))
        gesture_ = Gesture::Zoom;
    else if (e.button == PointerButton::Right)
        BeginScroll(e.x, e.y, width, height);
    else
        gesture_ = Gesture::None;
    PointerOutcome outcome;
    outcome.used = true;
    return outcome;
}

PointerOutcome ChartPointer::ButtonMove(const PointerEvent& e, int width, int height)
{
    if (!press_.IsOf(e))
        return {};            // no button held: the pointer only passes over
    press_.MovedTo(e.x, e.y); // a drag, not a click, even if it comes back
    PointerOutcome outcome;
    if (gesture_ == Gesture::Held) {
        outcome.used = true;
        return outcome;
    }
    if (gesture_ == Gesture::None)
        return outcome;
    if (gesture_ == Gesture::Scroll)
        return ScrollTo(e.x, e.y, width, height);
    currentX_ = e.x;
    currentY_ = e.y;
    outcome.repaint = true;
    return outcome;
}

PointerOutcome ChartPointer::ButtonUp(const PointerEvent& e, int width, int height)
{
    if (fingerCount_ > 0 || (press_.Active() && press_.Kind() != e.kind))
        return {}; // fingers are on the chart, or another kind of pointer is pressed
    PointerOutcome outcome;
    outcome.repaint = true;
    const Gesture gesture = gesture_;
    gesture_ = Gesture::None;
    if (gesture == Gesture::Held) {
        press_.End();
        outcome.used = true;
        return outcome;
    }
    if (press_.StillAClick() && press_.Button() == PointerButton::Right && e.button == PointerButton::Right
        && press_.Near(e.x, e.y)) {
        outcome.menu = true;
        outcome.menuX = e.x;
        outcome.menuY = e.y;
    }
    const int startX = press_.X(), startY = press_.Y();
    press_.End();
    if (gesture != Gesture::Zoom)
        return outcome;
    const int dx = e.x - startX;
    const int dy = e.y - startY;
    if (dx < -MinimumDrag || dy < -MinimumDrag) {
        model_.ResetZoom(); // dragged up or left: undo the zoom
        return outcome;
    }
    if (dx < MinimumDrag || dy < MinimumDrag)
        return outcome; // a click, not a rectangle
    const Rect plot = ChartLayout::PlotRect(width, height);
    const Rect dragged{std::min(startX, e.x), std::min(startY, e.y), std::max(startX, e.x) + 1,
                       std::max(startY, e.y) + 1};
    const Rect box = dragged.Intersected(plot);
    if (box.Width() < 2 || box.Height() < 2)
        return outcome;
    const PlotMappings m = MakeMappings(model_.VisibleRange(), plot);
    const AxisSpan x = AtLeastMinimumSpan({m.x.ToValue(box.left), m.x.ToValue(box.right - 1)});
    const AxisSpan y = AtLeastMinimumSpan({m.y.ToValue(box.bottom - 1), m.y.ToValue(box.top)});
    model_.ZoomTo({x.minimum, x.maximum, y.minimum, y.maximum});
    return outcome;
}

PointerOutcome ChartPointer::FingerDown(const PointerEvent& e, int width, int height)
{
    if (press_.Active() && press_.Kind() != PointerKind::Touch)
        return {}; // a mouse or pen is pressed
    PointerOutcome outcome;
    outcome.used = true;
    if (gesture_ == Gesture::Held || fingerCount_ >= 2)
        return outcome; // a long press's finger is down, or two pinch: this one is ignored
    fingers_[fingerCount_++] = Finger{e.id, e.x, e.y};
    if (fingerCount_ == 1) {
        press_.Begin(e, rules_);
        RememberView();
        BeginScroll(e.x, e.y, width, height);
        return outcome;
    }
    // The first finger's scroll ends where it is; the two now pinch.
    press_.End();
    gesture_ = Gesture::Pinch;
    pinchDistance_ = FingerDistance();
    outcome.repaint = true;
    return outcome;
}

PointerOutcome ChartPointer::FingerMove(const PointerEvent& e, int width, int height)
{
    const int index = FingerIndex(e.id);
    if (index < 0)
        return {};
    fingers_[index].x = e.x;
    fingers_[index].y = e.y;
    PointerOutcome outcome;
    outcome.used = true;
    if (gesture_ == Gesture::Held)
        return outcome;
    if (gesture_ != Gesture::Pinch) {
        press_.MovedTo(e.x, e.y);
        return Merged(outcome, ScrollTo(e.x, e.y, width, height));
    }
    const double distance = FingerDistance();
    if (pinchDistance_ > 0 && distance > 0 && distance != pinchDistance_) {
        // About the point between the fingers, by their distance now over before.
        const double spread = distance / pinchDistance_;
        const int x = (fingers_[0].x + fingers_[1].x) / 2;
        const int y = (fingers_[0].y + fingers_[1].y) / 2;
        outcome = Merged(outcome, ZoomAbout(x, y, Extended(1) / Extended(spread), width, height));
    }
    pinchDistance_ = distance;
    return outcome;
}

PointerOutcome ChartPointer::FingerUp(const PointerEvent& e, int width, int height)
{
    const int index = FingerIndex(e.id);
    if (index < 0)
        return {};
    fingers_[index] = fingers_[fingerCount_ - 1];
    --fingerCount_;
    PointerOutcome outcome;
    outcome.used = true;
    outcome.repaint = true;
    if (fingerCount_ == 0) {
        gesture_ = Gesture::None;
        press_.End();
        return outcome;
    }
    if (gesture_ == Gesture::Pinch) {
        // From a pinch back to one finger: it scrolls from where it is.
        PointerEvent rest = e;
        rest.phase = PointerPhase::Down;
        rest.id = fingers_[0].id;
        rest.x = fingers_[0].x;
        rest.y = fingers_[0].y;
        press_.Begin(rest, rules_, false);
        BeginScroll(rest.x, rest.y, width, height);
    }
    return outcome;
}

PointerOutcome ChartPointer::Cancel(const PointerEvent& e)
{
    const bool ours = press_.IsOf(e) || (e.kind == PointerKind::Touch && FingerIndex(e.id) >= 0);
    if (!ours)
        return {};
    gesture_ = Gesture::None;
    press_.End();
    fingerCount_ = 0;
    if (zoomedBefore_)
        model_.ZoomTo(viewBefore_);
    else
        model_.ResetZoom();
    PointerOutcome outcome;
    outcome.repaint = true;
    return outcome;
}

PointerOutcome ChartPointer::DoubleClick(const PointerEvent& e)
{
    PointerOutcome outcome;
    if (e.button == PointerButton::Left && gesture_ != Gesture::Held && fingerCount_ < 2) {
        gesture_ = Gesture::None;
        model_.ResetZoom();
        outcome.used = true;
    }
    return outcome;
}

PointerOutcome ChartPointer::Wheel(const PointerEvent& e, int width, int height)
{
    if (e.wheelDelta == 0)
        return {};
    return ZoomAbout(e.x, e.y, WheelZoomFactor<Extended>(e.wheelDelta), width, height);
}

PointerOutcome ChartPointer::ZoomAbout(int x, int y, const Extended& factor, int width, int height)
{
    const Rect plot = ChartLayout::PlotRect(width, height);
    if (!plot.Contains(x, y) || !ChartLayout::Drawable(plot))
        return PointerOutcome{};
    const PlotMappings m = MakeMappings(model_.VisibleRange(), plot);
    return ZoomAboutValues(Extended(m.x.ToValue(x)), Extended(m.y.ToValue(y)), factor, plot);
}

PointerOutcome ChartPointer::ZoomAboutValues(const Extended& cx, const Extended& cy, const Extended& factor,
                                             const Rect& plot)
{
    PointerOutcome outcome;
    outcome.used = true;
    const PlotMappings m = MakeMappings(model_.VisibleRange(), plot);
    const ChartViewRange whole = model_.WholeRange();
    const AxisSpan xs = ZoomAxisWithin({m.x.Minimum(), m.x.Maximum()}, cx, factor, {whole.xMin, whole.xMax});
    const AxisSpan ys = ZoomAxisWithin({m.y.Minimum(), m.y.Maximum()}, cy, factor, {whole.yMin, whole.yMax});
    const ChartViewRange next{xs.minimum, xs.maximum, ys.minimum, ys.maximum};
    if (next == ChartViewRange{m.x.Minimum(), m.x.Maximum(), m.y.Minimum(), m.y.Maximum()})
        return outcome; // at the limits already
    // Zoomed out to what the axes show by themselves: the zoom ends, and the
    // chart follows its axes again.
    if (next == Displayed(model_.UnzoomedRange()))
        model_.ResetZoom();
    else
        model_.ZoomTo(next);
    return outcome;
}

PointerOutcome ChartPointer::Key(ChartKey key, int width, int height)
{
    PointerOutcome outcome;
    const Rect plot = ChartLayout::PlotRect(width, height);
    if (!ChartLayout::Drawable(plot))
        return outcome;
    if (key == ChartKey::EndZoom) {
        model_.ResetZoom();
        outcome.used = outcome.repaint = true;
        return outcome;
    }
    const ChartViewRange shown = Displayed(model_.VisibleRange());
    if (key == ChartKey::ZoomIn || key == ChartKey::ZoomOut) {
        // About the middle of the range shown, as the wheel's notch about the pointer.
        const Extended two(2);
        outcome = ZoomAboutValues((Extended(shown.xMin) + Extended(shown.xMax)) / two,
                                  (Extended(shown.yMin) + Extended(shown.yMax)) / two,
                                  WheelZoomFactor<Extended>(key == ChartKey::ZoomIn ? 120 : -120), plot);
        outcome.repaint = true;
        return outcome;
    }
    // A tenth of the span shown, in the direction of the key; a view that
    // would leave the doubles stays where it is (ZoomTo refuses it).
    const bool across = key == ChartKey::ScrollLeft || key == ChartKey::ScrollRight;
    const bool forward = key == ChartKey::ScrollRight || key == ChartKey::ScrollUp;
    const double low = across ? shown.xMin : shown.yMin;
    const double high = across ? shown.xMax : shown.yMax;
    const Extended step = (Extended(high) - Extended(low)) / Extended(10) * Extended(forward ? 1 : -1);
    const auto moved = [&step](double bound) {
        const double v = ToDoubleOf(Extended(bound) + step);
        return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
    };
    ChartViewRange to = shown;
    if (across)
        to.xMin = moved(shown.xMin), to.xMax = moved(shown.xMax);
    else
        to.yMin = moved(shown.yMin), to.yMax = moved(shown.yMax);
    model_.ZoomTo(to);
    outcome.used = outcome.repaint = true;
    return outcome;
}

int ChartPointer::FingerIndex(int id) const
{
    for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[i].id == id)
            return i;
    return -1;
}

double ChartPointer::FingerDistance() const
{
    return std::hypot(static_cast<double>(fingers_[0].x - fingers_[1].x),
                      static_cast<double>(fingers_[0].y - fingers_[1].y));
}

bool ChartPointer::ZoomBox(Rect& box) const
{
    if (gesture_ != Gesture::Zoom)
        return false;
    const int startX = press_.X(), startY = press_.Y();
    box = Rect{std::min(startX, currentX_), std::min(startY, currentY_), std::max(startX, currentX_) + 1,
               std::max(startY, currentY_) + 1};
    return true;
}

bool ChartPointer::PageMayPan() const
{
    return !model_.Zoomed();
}

} // namespace vlnoska
