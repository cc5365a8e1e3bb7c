#pragma once

#include "platform/pointer/pointeroutcome.h"
#include "platform/pointer/pointerpress.h"
#include "platform/pointer/pressrules.h"

// The gestures of a widget whose only one is its context menu (the page's
// spring): a right click (the right button of a mouse or pen pressed and
// released without coming as far as the click distance) opens it where the
// button went up; a finger or a pen held still for the long press opens it
// where it went down, and the rest of that press (its moves, its lifting)
// does nothing more. Everything else is left to the platform (a finger's
// swipe pans the page, which cancels the pointer).
//
// A pure state machine: the shell passes the time with each event, and
// calls Tick at the outcome's deadline.
namespace vlnoska {

class ContextPress {
public:
    PressRules& Rules() { return rules_; }

    PointerOutcome Handle(const PointerEvent& event);
    // The time has come to `now` (ms on the events' clock): the long press's
    // menu when it is due.
    PointerOutcome Tick(double now);

private:
    PointerOutcome LongPress();
    PointerOutcome Pending(PointerOutcome outcome) const;

    PressRules rules_;
    PointerPress press_;
    bool held_ = false; // a long press opened the menu; the press does nothing more until it ends
};

} // namespace vlnoska
