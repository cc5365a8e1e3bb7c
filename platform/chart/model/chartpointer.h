#pragma once

#include <optional>

#include "platform/chart/model/chartkey.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/core/extended.h"
#include "platform/pixels/rect.h"
#include "platform/pointer/pointerevent.h"
#include "platform/pointer/pointeroutcome.h"
#include "platform/pointer/pointerpress.h"
#include "platform/pointer/pressrules.h"

// The pointers over the chart, as a pure state machine fed with their raw
// events (positions in widget pixels, times in ms on the shell's clock): it
// zooms and scrolls the model's view over the axes, never the axes' stored
// bounds, and says when the chart's menu opens. Distances and the long
// press's time are the PressRules'.
//
// A mouse, or a pen (its tip is the left button, its barrel the right):
// - A left drag in the plot down and right zooms to the rectangle dragged
//   (shown as a dashed box meanwhile, ZoomBox); up or left by more than
//   MinimumDrag pixels ends the zoom; shorter drags and clicks do nothing.
// - A right drag in the plot scrolls once the pointer has come as far as
//   the click distance: the data then follows the pointer from the press on.
// - A right press released without coming that far, anywhere on the
//   widget, is a context click: the menu opens where it was released.
// - The wheel in the plot zooms about the pointer: by 0.8 per notch away
//   from the user, 1.25 per notch towards (in Extended, see
//   WheelZoomFactor), within the zoom's limits (ZoomAxisWithin: never past
//   the whole chart out, never below ten significant digits in).
// - A left double click ends any zoom or scroll.
// The keyboard (Key, for whichever keys the shell maps to a ChartKey):
// - zoom in or out about the middle of the range shown, by the wheel's
//   factor for one notch, within the zoom's limits;
// - scroll a tenth of the range shown either way on either axis;
// - end any zoom or scroll.
// Fingers:
// - One finger scrolls as the right button does. While the chart is not
//   zoomed the page may pan upright from it instead (pageMayPan: a browser
//   takes the vertical swipes and cancels the pointer, and the horizontal
//   ones come here).
// - Two fingers pinch: the view zooms about the point between them by the
//   ratio of their distances (apart zooms in), within the zoom's limits. A
//   first finger's scroll ends where it is when the second comes; when one
//   of two lifts, the other scrolls on from where it is (once it has moved
//   the click distance). Further fingers are ignored.
// - A tap does nothing.
// A finger or a pen held within its click distance for the long press
// opens the menu where it went down; the rest of that press does nothing.
// A cancelled pointer (the platform took it over) leaves the view as it was
// when its gesture began. While a mouse or pen is pressed, fingers are
// ignored, and the other way round.
namespace vlnoska {

class ChartModel;

class ChartPointer {
public:
    // A left drag shorter than this (pixels, either way) neither zooms nor unzooms.
    static constexpr int MinimumDrag = 4;
    // A key (the context-menu key, Shift+F10) opens the chart's menu this
    // far inside the chart's top-left corner, pixels both ways.
    static constexpr int KeyMenuInset = 16;

    explicit ChartPointer(ChartModel& model) : model_(model) { }

    // The click distances and the long press's time; a shell that knows the
    // platform's own distances sets them.
    PressRules& Rules() { return rules_; }
    const PressRules& Rules() const { return rules_; }

    // One raw event; width x height: the widget's size in pixels (the plot
    // follows from it).
    PointerOutcome Handle(const PointerEvent& event, int width, int height);
    // The time has come to `now` (ms, the events' clock): the long press's
    // menu when it is due (the shell calls at the outcome's deadline).
    PointerOutcome Tick(double now, int width, int height);

    // A key's change of the view (see ChartKey), the plot's size following
    // from the widget's width x height pixels; not used where the plot has
    // no room to draw.
    // Example: the run's axes 0..50 s and -16..16 m: ZoomIn shows 5..45 s and
    // -12.8..12.8 m, ZoomOut after it 0..50 s and -16..16 m again (the axes'
    // range is as far out as a zoom goes), ScrollRight 5..55 s, ScrollUp
    // -12.8..19.2 m.
    PointerOutcome Key(ChartKey key, int width, int height);

    // The rectangle of a left drag in progress (widget pixels, its corners
    // the press and the pointer, both included); false when there is none.
    bool ZoomBox(Rect& box) const;
    // A finger may pan the page from the chart: the chart is not zoomed.
    bool PageMayPan() const;

private:
    enum class Gesture { None, Zoom, Scroll, Pinch, Held };
    struct Finger {
        int id = 0;
        int x = 0; // widget pixels
        int y = 0;
    };

    PointerOutcome ButtonDown(const PointerEvent& e, int width, int height);
    PointerOutcome ButtonMove(const PointerEvent& e, int width, int height);
    PointerOutcome ButtonUp(const PointerEvent& e, int width, int height);
    PointerOutcome FingerDown(const PointerEvent& e, int width, int height);
    PointerOutcome FingerMove(const PointerEvent& e, int width, int height);
    PointerOutcome FingerUp(const PointerEvent& e, int width, int height);
    PointerOutcome Cancel(const PointerEvent& e);
    PointerOutcome DoubleClick(const PointerEvent& e);
    PointerOutcome Wheel(const PointerEvent& e, int width, int height);
    PointerOutcome LongPress();

    // A press of the right button (or of one finger) at (x, y) scrolls from
    // there once it has come as far as the click distance.
    void BeginScroll(int x, int y, int width, int height);
    // The scroll of the pressed pointer to (x, y).
    PointerOutcome ScrollTo(int x, int y, int width, int height);
    // Zooms the view about the widget pixel (x, y) in the plot: each bound's
    // distance from the value there times factor, within the zoom's limits.
    PointerOutcome ZoomAbout(int x, int y, const Extended& factor, int width, int height);
    // The same about the values (cx, cy) (axis units), on the plot's mappings `m`.
    PointerOutcome ZoomAboutValues(const Extended& cx, const Extended& cy, const Extended& factor, const Rect& plot);
    // Keeps the view as it is now, for a cancelled gesture.
    void RememberView();
    int FingerIndex(int id) const;
    double FingerDistance() const; // pixels, between the two fingers
    std::optional<double> PendingDeadline() const;

    ChartModel& model_;
    PressRules rules_;
    PointerPress press_; // the mouse's or pen's button, or the one finger
    Gesture gesture_ = Gesture::None;
    int currentX_ = 0; // widget pixels
    int currentY_ = 0;
    ChartViewRange dragRange_; // the range shown at the press of a scroll
    Finger fingers_[2];
    int fingerCount_ = 0;
    double pinchDistance_ = 0;  // pixels, at the pinch's last move
    bool zoomedBefore_ = false; // the view when the gesture began
    ChartViewRange viewBefore_;
};

} // namespace vlnoska
