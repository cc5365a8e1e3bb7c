#pragma once

#include "view/screenlayout.h"
#include "view/windowdesign.h"

// Where the desktop window puts its controls for a client area, in
// device-independent pixels (px at 96 dpi). Where the design's window fits
// the screen's available area, the design's layout and its resize rule
// (WindowDesign::ColumnBox, ChartBox), exactly as designed. Where it does
// not (a laptop at 125 % or 150 %), the arrangement the screen layout rule
// gives the client area (ScreenLayout::Choose, as for the page, without
// touch):
// - Window: the design's layout; where the column is lower than the group
//   box, the group box scrolls in the column (the spring stays), so that the
//   equations and the text box are reached.
// - Beside (and Stacked, which the desktop shows as Beside: its column of the
//   design's width beside a chart of MinimumChartWidth is narrower than the
//   page's stacked screens): the group box compacted at the top of the column
//   (the fields, then Start beside pomalu and Stop beside Clear, then the
//   equations, then the text box taking what is left), the spring beside it
//   and the chart taking the rest, so that Start, Stop, Clear and pomalu stay
//   in view with the chart's plot and both its axes; the group box scrolls
//   where even that is too low.
// Every control keeps its design name, parent, width and height (the text box
// in a compacted column takes the height left to it); the design's boxes are
// WindowDesign's.
//
// Example: the design's 1099 x 692 -> the design's boxes, nothing to scroll;
// 1264 x 649 (150 % on 1920 x 1080 less a 48 px taskbar) -> Window, the chart
// 918 x 647, the group box scrolling by 34 px; 894 x 441 (150 % on
// 1366 x 768 less a 48 px taskbar) -> Beside: Start at (16, 107) and Stop at
// (16, 138) in the group box, the text box 177 x 106, nothing to scroll.
namespace vlnoska {

struct WindowLayout {
    using ControlBox = WindowDesign::ControlBox;

    struct Boxes {
        ScreenLayout::Kind kind = ScreenLayout::Kind::Window; // Window or Beside
        // Each control's place in its parent, as the design names them; a
        // label's width 0: its text's.
        ControlBox panel1, chart1, panel2, image1, groupBox1;
        ControlBox label1, label2, label4, edit1, edit2, edit4;
        ControlBox button1, button2, button3, checkBox1, output, tlumene;
        // How far the group box reaches below what the column shows, px: the
        // column scrolls the group box up by as much as this; 0: all shown.
        int columnOverflow = 0;
        // The scroll bar's place in the column (Panel2) while columnOverflow
        // is more than 0: right of the group box, over the image's first
        // columns (left of its figure, white), the column's inside high.
        ControlBox columnScrollBar;
    };

    // The least client area of the window, px: the design's left column at
    // its height beside a chart of MinimumChartWidth where the design fits
    // the screen (546 x 692); else the compacted column's buttons beside a
    // chart of MinimumChartWidth x MinimumChartHeight (546 x 200).
    static constexpr int MinimumChartWidth = 200;
    static constexpr int MinimumChartHeight = 200;
    static constexpr int MinimumClientWidth = WindowDesign::ClientWidthForChart(MinimumChartWidth);
    static constexpr int MinimumClientHeight(bool designFits)
    {
        return designFits ? WindowDesign::ClientHeight : MinimumChartHeight + 2 * WindowDesign::Bevel;
    }

    // True when the design's client area (1099 x 692) fits a client area of
    // availableWidth x availableHeight px: the screen's available area less
    // the window's frame.
    static constexpr bool DesignFits(int availableWidth, int availableHeight)
    {
        return availableWidth >= WindowDesign::ClientWidth && availableHeight >= WindowDesign::ClientHeight;
    }

    // The boxes for a client area of clientWidth x clientHeight px, by the
    // design's resize rule where the design fits, else by the screen layout
    // rule; scrollBarWidth: the width of a vertical scroll bar, px.
    static Boxes Arrange(bool designFits, int clientWidth, int clientHeight, int scrollBarWidth);

    // The compacted group box's places, px in the group box.
    struct Compact {
        static constexpr int Gap = 6;         // between the rows of a section
        static constexpr int SectionGap = 12; // between the sections
        static constexpr int FieldsTop = 20;  // the first field, below the caption
        static constexpr int RowPitch = WindowDesign::Controls::EditHeight + Gap;
        static constexpr int ButtonsTop = FieldsTop + 3 * RowPitch - Gap + SectionGap; // Start and pomalu
        static constexpr int SecondButtonsTop = ButtonsTop + WindowDesign::Controls::ButtonHeight + Gap;
        static constexpr int EquationsTop = SecondButtonsTop + WindowDesign::Controls::ButtonHeight + SectionGap;
        static constexpr int OutputTop = EquationsTop + WindowDesign::Controls::tlumene.height + SectionGap;
        static constexpr int MinimumOutputHeight = 40;
        static constexpr int BottomMargin = 8; // below the text box, inside the frame
        // The group box's least height: the text box at its least.
        static constexpr int MinimumHeight = OutputTop + MinimumOutputHeight + BottomMargin;
    };
};

static_assert(WindowLayout::Compact::ButtonsTop == 107 && WindowLayout::Compact::SecondButtonsTop == 138
                  && WindowLayout::Compact::OutputTop == 316 && WindowLayout::Compact::MinimumHeight == 364,
              "the compacted group box");
static_assert(WindowLayout::MinimumClientWidth == 546, "the least window");

} // namespace vlnoska
