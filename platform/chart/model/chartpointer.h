#pragma once

#include "platform/chart/model/chartkey.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/core/extended.h"
#include "platform/pixels/rect.h"

// The mouse over the chart, as a small state machine fed with plain pointer
// events (positions in widget pixels): it zooms and scrolls the model's view
// over the axes, never the axes' stored bounds.
//
// - A left drag in the plot down and right zooms to the rectangle dragged
//   (shown as a dashed box meanwhile); up or left by more than MinimumDrag
//   pixels ends the zoom; shorter drags and clicks do nothing.
// - A right drag in the plot scrolls: the data follows the pointer.
// - A right press and its release where the pointer never came as far as
//   the click distance from the press (a shaky hand moves a pixel or two) is
//   a context click (anywhere on the widget), reported by the release, so
//   that the shell can open a context menu there; a right drag that reaches
//   the distance scrolls instead, from the press on.
// - The wheel in the plot zooms about the pointer: by 0.8 per notch away
//   from the user, 1.25 per notch towards (in Extended, see WheelZoomFactor).
// - A pinch (two fingers on a touch screen) zooms about the pointer by the
//   ratio of the fingers' distances: apart zooms in, together out.
// - A left double click ends any zoom or scroll.
// - The keyboard (Key) zooms about the middle of the range shown, by the
//   wheel's factor for one notch, scrolls by a tenth of the range shown, and
//   ends any zoom or scroll.
//
// A touch shell feeds one finger as the right button (it scrolls) and the
// pinch through Pinch.
namespace vlnoska {

class ChartModel;

enum class PointerButton { None, Left, Right, Middle, Other };

struct PointerEvent {
    int x = 0; // widget pixels
    int y = 0;
    PointerButton button = PointerButton::None; // the one pressed or released
    int wheelDelta = 0;                         // eighths of a degree, 120 a notch; away from the user > 0
};

struct PointerOutcome {
    bool repaint = false;      // the widget must be painted again (the view or the zoom box changed)
    bool accepted = false;     // the event was used
    bool contextClick = false; // a right click without a drag: open a context menu at the release
};

class ChartPointer {
public:
    // A left drag shorter than this (pixels, either way) neither zooms nor unzooms.
    static constexpr int MinimumDrag = 4;

    // How far (pixels, the sum of the two directions, as Qt measures its
    // drag distance) a right press may move and still be a click, unless the
    // shell sets the platform's own: Qt's default start drag distance.
    static constexpr int DefaultClickDistance = 10;

    explicit ChartPointer(ChartModel& model) : model_(model) { }

    // The platform's drag distance, pixels (at least 1: a distance of 1
    // makes only a press that never moves a click).
    void SetClickDistance(int pixels) { clickDistance_ = pixels < 1 ? 1 : pixels; }

    // width x height: the widget's size in pixels (the plot follows from it).
    PointerOutcome Press(const PointerEvent& e, int width, int height);
    PointerOutcome Move(const PointerEvent& e, int width, int height);
    PointerOutcome Release(const PointerEvent& e, int width, int height);
    PointerOutcome DoubleClick(const PointerEvent& e);
    PointerOutcome Wheel(const PointerEvent& e, int width, int height);
    // spread: the fingers' distance now over their distance before (> 1:
    // apart, zooms in); (e.x, e.y): the point between the fingers.
    PointerOutcome Pinch(const PointerEvent& e, double spread, int width, int height);

    // A key's change of the view (see ChartKey), the plot's size following
    // from the widget's width x height pixels; not accepted where the plot
    // has no room to draw.
    // Example: the run's axes 0..50 s and -16..16 m: ZoomIn shows 5..45 s and
    // -12.8..12.8 m, ZoomOut -6.25..56.25 s, ScrollRight 5..55 s, ScrollUp
    // -12.8..19.2 m.
    PointerOutcome Key(ChartKey key, int width, int height);

    // The rectangle of a left drag in progress (widget pixels, its corners
    // the press and the pointer, both included); false when there is none.
    bool ZoomBox(Rect& box) const;

private:
    // Zooms the view about the widget pixel (x, y) in the plot: each bound's
    // distance from the value there times factor.
    PointerOutcome ZoomAbout(int x, int y, const Extended& factor, int width, int height);
    // Zooms the range `shown` about the values (cx, cy); the view stays as it
    // is where a bound would leave the doubles.
    void ZoomAboutValue(const Extended& cx, const Extended& cy, const Extended& factor, const ChartViewRange& shown);
    // True while (x, y) lies closer to the press than the click distance.
    bool NearPress(int x, int y) const;

    enum class Drag { None, Zoom, Scroll };
    ChartModel& model_;
    Drag drag_ = Drag::None;
    int startX_ = 0; // widget pixels
    int startY_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
    ChartViewRange dragRange_;                 // the range shown at the press of a scroll
    bool rightClick_ = false;                  // a right press not yet dragged or released
    int clickDistance_ = DefaultClickDistance; // pixels
};

} // namespace vlnoska
