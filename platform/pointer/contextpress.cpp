/*
 * Turns a pointer's events into the opening of a context menu. A Move or Up first asks press_
 * whether the long press is already due, and Tick asks the same between events. held_ marks that
 * this press has opened its menu, so it opens once, until Up, Cancel or a new Down clears it.
 */
#include "platform/pointer/contextpress.h"

namespace vlnoska {

PointerOutcome ContextPress::Handle(const PointerEvent& event)
{
    const PointerEvent e = AsButtonEvent(event);
    PointerOutcome outcome;
    switch (e.phase) {
    case PointerPhase::Down:
        press_.Begin(e, rules_);
        held_ = false;
        // The right button's press and a finger's are the menu's; a left
        // click is the platform's.
        outcome.used = e.button == PointerButton::Right || PressRules::LongPresses(e.kind);
        break;
    case PointerPhase::Move:
        if (!press_.IsOf(e))
            break;
        // Must come before MovedTo: a far move would make the press a drag and lose a long press
        // already due.
        if (!held_ && press_.LongPressDue(e.time))
            return LongPress(); // the timer came late: the press was held long enough
        press_.MovedTo(e.x, e.y);
        break;
    case PointerPhase::Up:
        if (!press_.IsOf(e))
            break;
        // The Up's own position is tested too, since no Move need have reported it.
        if (!held_ && press_.LongPressDue(e.time)) {
            outcome = LongPress();
        } else if (!held_ && press_.StillAClick() && press_.Button() == PointerButton::Right
                   && e.button == PointerButton::Right && press_.Near(e.x, e.y)) {
            outcome.menu = true;
            outcome.menuX = e.x;
            outcome.menuY = e.y;
        }
        outcome.used = true;
        press_.End();
        held_ = false;
        break;
    case PointerPhase::Cancel:
        if (press_.IsOf(e)) {
            press_.End();
            held_ = false;
        }
        break;
    case PointerPhase::Wheel:
    case PointerPhase::DoubleClick:
        break;
    }
    return Pending(outcome);
}

PointerOutcome ContextPress::Tick(double now)
{
    if (!held_ && press_.LongPressDue(now))
        return LongPress();
    return Pending({});
}

PointerOutcome ContextPress::LongPress()
{
    held_ = true;
    PointerOutcome outcome;
    outcome.used = true;
    outcome.menu = true;
    outcome.byLongPress = true;
    outcome.menuX = press_.X();
    outcome.menuY = press_.Y();
    return outcome;
}

PointerOutcome ContextPress::Pending(PointerOutcome outcome) const
{
    // press_ still reports its old deadline after the menu opened, so held_ keeps it from being
    // passed on again.
    if (!held_)
        outcome.deadline = press_.LongPressDeadline();
    return outcome;
}

} // namespace vlnoska
