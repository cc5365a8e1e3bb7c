#pragma once

#include <algorithm>

#include "platform/pixels/rect.h"

// The window design's places and sizes, in pixels at 96 dpi: what the desktop
// window lays out and what the page is given at start-up, so that both read
// the same numbers. Coordinates are relative to the parent's client area.
//
// Example: the chart lies right of the left column and its panel's bevel,
// ChartLeft = 1 + LeftColumnWidth = 345, and is ChartWidth = 753 pixels wide,
// so it ends at 1098, one pixel (the bevel) inside ClientWidth = 1099.
namespace vlnoska::WindowDesign {

// The client area (Panel1 fills it), px.
inline constexpr int ClientWidth = 1099;
inline constexpr int ClientHeight = 692;
// Where the window frame goes, screen px.
inline constexpr int Left = 281;
inline constexpr int Top = 119;
// Panel1's one-pixel raised bevel, px: the column and the chart lie inside it.
inline constexpr int Bevel = 1;
// The left column's (Panel2's) width, px.
inline constexpr int LeftColumnWidth = 344;

// The window's resize rule, which the desktop window and the page's Window
// layout both lay out by: for a client area of clientWidth x clientHeight px,
// the left column (Panel2) keeps its width at the left inside Panel1's bevel
// and spans its height, and the chart (Chart1) takes all the rest right of it
// inside the bevel, down to nothing (an empty box at the chart's corner). The
// group box and the image keep their places in the column, which cuts off
// what a low window has no room for.
// Example: 1099 x 692 (the design) -> the column {1, 1, 345, 691}, 344 x 690,
// and the chart {345, 1, 1098, 691}, 753 x 690; 1920 x 1080 -> the chart
// {345, 1, 1919, 1079}; 300 x 200 -> the chart {345, 1, 345, 199}, no width.
constexpr Rect ColumnBox(int clientHeight)
{
    return Rect{Bevel, Bevel, Bevel + LeftColumnWidth, std::max(Bevel, clientHeight - Bevel)};
}
constexpr Rect ChartBox(int clientWidth, int clientHeight)
{
    const int left = Bevel + LeftColumnWidth;
    return Rect{left, Bevel, std::max(left, clientWidth - Bevel), std::max(Bevel, clientHeight - Bevel)};
}
// The other way round: the least client width whose chart is chartWidth
// wide, and the least client height whose column is columnHeight high, px.
// Example: ClientWidthForChart(753) = 1099, ClientHeightForColumn(690) = 692.
constexpr int ClientWidthForChart(int chartWidth)
{
    return ChartBox(0, 0).left + chartWidth + Bevel;
}
constexpr int ClientHeightForColumn(int columnHeight)
{
    return ColumnBox(0).top + columnHeight + Bevel;
}

// The design's column and chart, px; the page draws the chart at this size
// too until it lays out.
inline constexpr int ColumnHeight = ColumnBox(ClientHeight).bottom - ColumnBox(ClientHeight).top;
inline constexpr int ChartLeft = ChartBox(ClientWidth, ClientHeight).left;
inline constexpr int ChartTop = ChartBox(ClientWidth, ClientHeight).top;
inline constexpr int ChartWidth = ChartBox(ClientWidth, ClientHeight).right - ChartLeft;
inline constexpr int ChartHeight = ChartBox(ClientWidth, ClientHeight).bottom - ChartTop;

// The spring's image (Image1) in the left column, px.
inline constexpr int ImageLeft = 208;
inline constexpr int ImageTop = 16;
inline constexpr int ImageWidth = 129;
inline constexpr int ImageHeight = 673;

// A control's place in its parent, px; a label's width is its text's.
struct ControlBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The left column's controls, in the group box (GroupBox1 in Panel2).
namespace Controls {
inline constexpr int LabelHeight = 13; // the text height of the window's font
inline constexpr int EditWidth = 57, EditHeight = 21;
inline constexpr int ButtonWidth = 75, ButtonHeight = 25;
inline constexpr ControlBox GroupBox1{8, 0, 193, 681};
inline constexpr ControlBox Label1{16, 96, 0, LabelHeight};
inline constexpr ControlBox Label2{16, 126, 0, LabelHeight};
inline constexpr ControlBox Label4{16, 187, 0, LabelHeight};
inline constexpr ControlBox Edit1{120, 88, EditWidth, EditHeight};
inline constexpr ControlBox Edit2{120, 120, EditWidth, EditHeight};
inline constexpr ControlBox Edit4{120, 184, EditWidth, EditHeight};
inline constexpr ControlBox Button1{16, 448, ButtonWidth, ButtonHeight};
inline constexpr ControlBox Button2{16, 488, ButtonWidth, ButtonHeight};
inline constexpr ControlBox Button3{16, 528, ButtonWidth, ButtonHeight};
inline constexpr ControlBox CheckBox1{120, 448, 57, 17};
inline constexpr ControlBox Output{8, 584, 177, 89};
inline constexpr ControlBox tlumene{16, 240, 161, 129}; // the equation panel
// A group box's caption: the text's left inset, and the gap the frame's top
// line leaves on either side of it, px. The top line runs half the text
// height down (6 px).
inline constexpr int CaptionLeft = 8;
inline constexpr int CaptionGap = 2;
inline constexpr int FrameTop = LabelHeight / 2;
} // namespace Controls

static_assert(ChartLeft == 345 && ChartTop == 1 && ChartWidth == 753 && ChartHeight == 690, "the chart of the design");
static_assert(ColumnHeight == 690 && ClientWidthForChart(ChartWidth) == ClientWidth
                  && ClientHeightForColumn(ColumnHeight) == ClientHeight,
              "the resize rule and its inverse");

} // namespace vlnoska::WindowDesign
