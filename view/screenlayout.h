#pragma once

#include "view/windowdesign.h"

// Which arrangement of the window a screen gets, for both shells: the page
// asks it with its viewport in CSS pixels, the desktop window with its client
// area in device-independent pixels wherever the design's window does not fit
// the screen (where it fits, the window is the design's and keeps its resize
// rule). Three arrangements:
// - Window: the design's. The left column keeps its design size at the left
//   and the chart takes all the remaining width and height. For a screen
//   without touch that is wide enough for the column and a chart of
//   MinChartWidth, and high enough for the column's buttons (Start, Stop,
//   Clear and pomalu whole); what is lower in the column (the equations, the
//   text box) may be cut off, and the desktop scrolls it into reach.
// - Beside: the controls compacted into a column, then the spring, then the
//   chart taking the rest; the spring and the chart as high as the screen.
//   For touch screens and for low screens that are wide enough (a tablet, a
//   phone held sideways, a laptop at 150 %). The page's column of touch
//   targets is ColumnWidth wide; the desktop compacts its own column of the
//   design's width (see WindowLayout).
// - Stacked: the controls on top, the spring and the chart side by side under
//   them, filling the screen's height; the equations and the text box below.
//   For narrow screens (a phone held upright).
//
// Example: 1366 x 657 without touch -> Window, the chart 1020 x 655;
// 1024 x 768 with touch -> Beside; 844 x 390 -> Beside; 390 x 844 -> Stacked;
// the desktop at 150 % on 1366 x 768 less a 48 px taskbar, a client area of
// 894 x 441 -> Beside.
namespace vlnoska {

struct ScreenLayout {
    enum class Kind { Window = 0, Beside = 1, Stacked = 2 };

    static constexpr int MinChartWidth = 400; // px
    // The least width whose Window arrangement leaves the chart
    // MinChartWidth by the window's resize rule: 746 px.
    static constexpr int WindowMinWidth = WindowDesign::ClientWidthForChart(MinChartWidth);
    // The least height whose Window arrangement shows the column's buttons
    // whole (Clear, the lowest, down to its bottom edge): 555 px.
    static constexpr int WindowMinHeight = WindowDesign::ClientHeightForColumn(
        WindowDesign::Controls::GroupBox1.top + WindowDesign::Controls::Button3.top
        + WindowDesign::Controls::Button3.height);
    // The page's column of Beside, px.
    static constexpr int ColumnWidth = 264;
    // Beside leaves the spring at least this width, px.
    static constexpr int SpringRoom = 56;

    // The arrangement for a screen of width x height px; `touch`: the screen
    // is a touch screen.
    static Kind Choose(int width, int height, bool touch);
};

} // namespace vlnoska
