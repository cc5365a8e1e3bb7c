#pragma once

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
// The left column (Panel2) inside Panel1's one-pixel bevel, px.
inline constexpr int LeftColumnWidth = 344;
inline constexpr int ColumnHeight = ClientHeight - 2;
// The chart (Chart1) takes the rest of Panel1, px; the page draws it at this
// size too.
inline constexpr int ChartLeft = 1 + LeftColumnWidth;
inline constexpr int ChartTop = 1;
inline constexpr int ChartWidth = ClientWidth - 1 - ChartLeft;
inline constexpr int ChartHeight = ColumnHeight;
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

static_assert(ChartWidth == 753 && ChartHeight == 690, "the chart of the design");

} // namespace vlnoska::WindowDesign
