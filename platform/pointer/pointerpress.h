#pragma once

#include <optional>

#include "platform/pointer/pointerevent.h"
#include "platform/pointer/pressrules.h"

// One press of one pointer and what it may still become (see PressRules): a
// click while the pointer has never come as far as its click distance from
// where it went down, a long press once it has been held so for the rules'
// time. Once the pointer has come that far the press is a drag for good,
// even if it comes back.
//
// Example (a finger, distance 10, 500 ms): down at (100, 50) at 1000 ms; a
// move to (104, 55) keeps it a click (4 + 5 = 9); its long press is due at
// 1500 ms; a move to (106, 55) (11) makes it a drag, with no long press.
namespace vlnoska {

class PointerPress {
public:
    // The pointer of `down` is pressed at (down.x, down.y) at down.time;
    // mayLongPress false: this press is never a long press (a finger that
    // stays after a pinch).
    void Begin(const PointerEvent& down, const PressRules& rules, bool mayLongPress = true);
    void End() { active_ = false; }

    bool Active() const { return active_; }
    // The event comes from the pressed pointer.
    bool IsOf(const PointerEvent& e) const { return active_ && e.kind == kind_ && e.id == id_; }
    // The pointer is at (x, y) now: a press that comes as far as the click
    // distance is a click no more.
    void MovedTo(int x, int y);
    // (x, y) lies nearer to the press than the click distance.
    bool Near(int x, int y) const;
    bool StillAClick() const { return active_ && click_; }

    // When the press becomes a long press, ms; none when it cannot (a mouse,
    // a press that moved, ended, or was begun without one).
    std::optional<double> LongPressDeadline() const;
    bool LongPressDue(double now) const;

    int X() const { return x_; } // widget pixels, where it went down
    int Y() const { return y_; }
    PointerButton Button() const { return button_; }
    PointerKind Kind() const { return kind_; }

private:
    bool active_ = false;
    bool click_ = false;
    bool longPress_ = false;
    PointerKind kind_ = PointerKind::Mouse;
    int id_ = 0;
    int x_ = 0; // widget pixels
    int y_ = 0;
    PointerButton button_ = PointerButton::None;
    double time_ = 0;        // ms
    int distance_ = 1;       // pixels
    double longPressMs_ = 0; // ms
};

} // namespace vlnoska
