#pragma once

#include <QRect>
#include <QSize>

// Where the main window opens on a screen. It keeps its designed place and
// size when they lie wholly inside the screen's available area (the screen
// less its panels); when they do not, it is moved the least distance into
// the area and, if still larger, shrunk to it, never below its minimum size.
// Where the design's size does not fit the area (a laptop at 125 % or
// 150 %), the window arranges its controls for the size it gets by the screen
// layout rule (TForm1::FitToScreen, WindowLayout) and may be made lower.
namespace vlnoska {

class TForm1;

// The frame (outer rectangle, screen px) for a window designed at
// `designFrame`, on a screen whose available area is `available`, with the
// smallest frame `minimumFrame`. Where even the minimum does not fit, the
// frame starts at the area's left or top edge.
// Example: design (281, 119) 1115 x 731 on an area (0, 0) 1366 x 768 gives
// (251, 37) 1115 x 731: moved left by 30 and up by 82, not shrunk; on an area
// (0, 0) 1024 x 768 it gives (0, 37) 1024 x 731.
QRect PlaceFrame(const QRect& designFrame, const QRect& available, const QSize& minimumFrame);

// Places the main window on the screen that holds its designed place (the
// primary screen when none does), tells it whether the design fits there,
// shows it, and sets its minimum size, under which the window manager does
// not let it shrink; moved to another screen, it fits that one. The chart
// takes a changed size as on any resize.
void OpenOnScreen(TForm1& form);

} // namespace vlnoska
