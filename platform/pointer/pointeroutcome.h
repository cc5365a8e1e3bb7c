#pragma once

#include <optional>

// What a core made of a pointer event, for the shell to act on.
namespace vlnoska {

struct PointerOutcome {
    bool repaint = false;     // the widget must be painted again
    bool used = false;        // the widget took the event: the shell keeps the platform from acting on it too
                              // (a browser from scrolling the page with the wheel, selecting text)
    bool menu = false;        // open the widget's context menu at (menuX, menuY)
    int menuX = 0;            // widget pixels
    int menuY = 0;            // widget pixels
    bool byLongPress = false; // menu: a pointer held still opened it (it is still down, over the menu)
    // When the shell must call the core's Tick (the long press's time, ms on
    // the events' clock); none: nothing is pending. Replaces any earlier one.
    std::optional<double> deadline;
    // A finger that goes down on the widget next may pan the page upright
    // (the chart is not zoomed): a browser lets it (touch-action: pan-y) and
    // takes the vertical swipes, cancelling the pointer; otherwise every
    // gesture on the widget is the widget's.
    bool pageMayPan = false;
};

} // namespace vlnoska
