/*
 * Times a long press's menu and the first lift after it, and refuses choices too soon after
 * either.
 */
#include "platform/pointer/menuguard.h"

namespace vlnoska {

void MenuGuard::OpenedByLongPress(double now)
{
    openedAt_ = now;
    liftedAt_ = Never;
    awaitingLift_ = true;
}

void MenuGuard::Lifted(double now)
{
    if (!awaitingLift_)
        return;
    awaitingLift_ = false;
    liftedAt_ = now;
}

bool MenuGuard::ChoiceAllowed(double now) const
{
    // Never makes the difference infinite, which passes.
    return !(now - openedAt_ < LiftGuardMs) && !(now - liftedAt_ < LiftGuardMs);
}

} // namespace vlnoska
