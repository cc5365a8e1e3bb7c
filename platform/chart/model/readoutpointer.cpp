/*
 * Turns raw pointer events into PointerAt or Clear calls on the shared readout and hands back
 * their result. Mouse and pen events are judged by phase and buttons alone. Touch keeps state
 * between events: the number of fingers down, the marking finger's id and where it landed.
 */
#include "platform/chart/model/readoutpointer.h"

#include <cstdlib>

namespace vlnoska {

bool ReadoutPointer::Mark(int x, int y, int width, int height)
{
    return readout_.PointerAt(x, y, width, height);
}

bool ReadoutPointer::Leave()
{
    // The finger count stays, as fingers may still be down; marking resumes only when a finger
    // lands with no other counted.
    fingerMarks_ = false;
    return readout_.Clear();
}

bool ReadoutPointer::Handle(const PointerEvent& e, int width, int height)
{
    if (e.kind != PointerKind::Touch) {
        byFinger_ = false;
        switch (e.phase) {
        case PointerPhase::Move:
            if (e.buttons == 0)
                return Mark(e.x, e.y, width, height);
            return readout_.Clear(); // a drag: the readout stays out of its way
        case PointerPhase::Up:
            return false;
        default:
            return readout_.Clear(); // a press, the wheel, a double click, a cancel
        }
    }
    switch (e.phase) {
    case PointerPhase::Down:
        ++fingers_;
        if (fingers_ == 1) {
            fingerId_ = e.id;
            downX_ = e.x;
            downY_ = e.y;
            fingerMarks_ = true;
            byFinger_ = true;
            return Mark(e.x, e.y, width, height);
        }
        fingerMarks_ = false; // a second finger: a pinch
        return readout_.Clear();
    case PointerPhase::Move:
        if (!fingerMarks_ || e.id != fingerId_)
            return false;
        // Measured from the landing point, not from the previous move, so a slow drift adds up
        // too.
        if (std::abs(e.x - downX_) + std::abs(e.y - downY_) >= rules_.ClickDistance(PointerKind::Touch)) {
            fingerMarks_ = false; // it scrolls now
            return readout_.Clear();
        }
        return Mark(e.x, e.y, width, height);
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        // An Up without a counted Down must not make the count negative, or the next single finger
        // would not reach 1.
        if (fingers_ > 0)
            --fingers_;
        if (e.id == fingerId_)
            fingerMarks_ = false;
        return readout_.Clear();
    default:
        return false;
    }
}

} // namespace vlnoska
