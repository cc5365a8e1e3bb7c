#pragma once

#include "platform/chart/model/chartreadout.h"
#include "platform/pointer/pointerevent.h"
#include "platform/pointer/pressrules.h"

// When a pointer shows the readout, from the same raw events the chart's
// pointer (ChartPointer) takes, beside it and never instead of it: the
// readout marks a point and changes nothing else, so every gesture works as
// it does without it.
//
// - A mouse or a pen hovering (moving with no button held) marks the point
//   nearest it; a press, the wheel or a double click takes the mark away.
// - A finger that touches and holds still (within its click distance of
//   where it went down, as a press that is still a click) marks the point
//   nearest it; the readout goes when it lifts or is cancelled, when it moves
//   as far as a scroll, and when a second finger comes (a pinch). A long
//   press still opens the menu (the shell takes the mark away then).
//
// Example: a finger down at (200, 120) marks the point nearest it; at
// (204, 124) (8 < 10 pixels away) it marks the point nearest there; at
// (206, 125) it has come as far as a scroll: the mark goes.
namespace vlnoska {

class ReadoutPointer {
public:
    ReadoutPointer(ChartReadout& readout, const PressRules& rules) : readout_(readout), rules_(rules) { }

    // One raw event over a chart of width x height pixels; true when what
    // the readout shows changed.
    bool Handle(const PointerEvent& event, int width, int height);
    // The pointer left the chart (or the menu opened): no mark. True when
    // one was shown.
    bool Leave();
    // The mark is a finger's: its text goes well above it (ReadoutLabel).
    bool ByFinger() const { return byFinger_; }

private:
    bool Mark(int x, int y, int width, int height);

    ChartReadout& readout_;
    const PressRules& rules_;
    int fingers_ = 0;  // touching now
    int fingerId_ = 0; // the one that marks
    int downX_ = 0;    // widget pixels, where it went down
    int downY_ = 0;
    bool fingerMarks_ = false; // it still holds still
    bool byFinger_ = false;
};

} // namespace vlnoska
