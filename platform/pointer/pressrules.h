#pragma once

#include "platform/pointer/pointerevent.h"

// When a press is a click and when it is a long press, per kind of pointer.
//
// A press stays a click while the pointer has never come as far as its
// kind's click distance from where it went down (pixels, the sum of the two
// directions, as Qt measures its drag distance): a shaky hand moves a pixel
// or two, a finger more. A finger or a pen held so for longPressMs is a long
// press, the context menu of a touch screen; a mouse has none (its right
// button gives the menu).
//
// Example (the defaults): a mouse pressed at (100, 50) and moved to
// (102, 51) is still a click (3 < 4); a finger there may go to (104, 55)
// (9 < 10) and, held so until 500 ms after it went down, is a long press.
namespace vlnoska {

struct PressRules {
    // Where the platform tells no distance of its own (a browser): Windows'
    // default drag distance (SM_CXDRAG) for a mouse and a pen, and Qt's
    // default for a finger, which wanders more. A shell that knows the
    // platform's sets it (the desktop: Qt's start drag distance).
    int mouseClickDistance = 4;  // pixels
    int penClickDistance = 4;    // pixels
    int touchClickDistance = 10; // pixels
    double longPressMs = 500;    // ms

    int ClickDistance(PointerKind kind) const
    {
        return kind == PointerKind::Touch ? touchClickDistance
            : kind == PointerKind::Pen    ? penClickDistance
                                          : mouseClickDistance;
    }
    // At least 1: a distance of 1 makes only a press that never moves a click.
    void SetClickDistance(PointerKind kind, int pixels)
    {
        const int distance = pixels < 1 ? 1 : pixels;
        (kind == PointerKind::Touch     ? touchClickDistance
             : kind == PointerKind::Pen ? penClickDistance
                                        : mouseClickDistance)
            = distance;
    }
    static bool LongPresses(PointerKind kind) { return kind != PointerKind::Mouse; }
};

} // namespace vlnoska
