#pragma once

#include <limits>

// What a page must not take from its menus and its browser just after one
// of its own menus opened:
//
// - A long press opens a menu under the finger, which then lifts over it; a
//   browser may make a click of that lift on the entry below. So a choice is
//   no choice until LiftGuardMs after the menu opened and, once the finger
//   that opened it has lifted, until LiftGuardMs after that.
// - A key (the context-menu key, Shift+F10) that opened the chart's menu is
//   followed by the browser's own context-menu event, which would open the
//   browser's menu over ours: for KeyEventGuardMs after the key, the page
//   keeps it from doing so.
//
// Example: a long press opens the menu at 1000 ms and the finger lifts at
// 1800 ms; a click at 1900 ms is the lift's and is ignored, one at 2150 ms
// chooses.
namespace vlnoska {

class MenuGuard {
public:
    static constexpr double LiftGuardMs = 300;      // ms
    static constexpr double KeyEventGuardMs = 1000; // ms

    // A long press opened a menu at `now` (ms, the events' clock).
    void OpenedByLongPress(double now);
    // A pointer went up or was cancelled at `now`: the finger that opened
    // the menu, if one did.
    void Lifted(double now);
    // A key opened the chart's menu at `now`.
    void OpenedByKey(double now) { keyAt_ = now; }

    // A click on a menu's entry at `now` is a choice.
    bool ChoiceAllowed(double now) const;
    // The browser may show its own context menu at `now`.
    bool BrowserMenuAllowed(double now) const { return !(now - keyAt_ < KeyEventGuardMs); }

private:
    static constexpr double Never = -std::numeric_limits<double>::infinity();
    double openedAt_ = Never;   // ms
    double liftedAt_ = Never;   // ms, after the last long press's menu opened
    bool awaitingLift_ = false; // a long press's menu is open and its finger has not lifted yet
    double keyAt_ = Never;      // ms
};

} // namespace vlnoska
