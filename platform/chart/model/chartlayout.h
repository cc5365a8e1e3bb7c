#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/model/chartviewrange.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/core/color.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// Where the chart puts its frame, grid, ticks, labels and titles, as a list of
// primitives: boxes filled at device pixels, and text runs placed in widget
// pixels that the shell draws with its own text engine (measured through
// TextMeasure, so the places are the ones the shell's fonts need).
//
// The plot area lies MarginLeft, MarginTop, MarginRight and MarginBottom
// pixels inside the widget. At a device pixel ratio r, the widget pixel p
// starts at the device pixel round(r p); lines are round(r) device pixels
// wide (at least 1). Example: a 753 x 690 widget has the plot [72, 729) x
// [36, 638); at r = 2 that is [144, 1458) x [72, 1276) in device pixels,
// with 2-pixel lines.
namespace vlnoska {

class AxisMapping;

struct ChartLayout {
    static constexpr int MarginLeft = 72; // pixels
    static constexpr int MarginRight = 24;
    static constexpr int MarginTop = 36;
    static constexpr int MarginBottom = 52;
    static constexpr int TickLength = 4; // pixels
    // Minimum spacing of labelled ticks, pixels.
    static constexpr int TickSpacingX = 70;
    static constexpr int TickSpacingY = 40;

    static constexpr TColor FrameColor = 0x000000;
    static constexpr TColor GridColor = 0xC8C8C8;
    static constexpr TColor TextColor = 0x000000;

    // The plot area of a widget of width x height pixels (may be empty).
    static Rect PlotRect(int width, int height);
    // Widget pixels to device pixels: a length, or the start of a pixel.
    static int ToDevice(int pixels, double ratio);
    // The device size of a widget of width x height pixels.
    static int DeviceLength(int pixels, double ratio) { return ToDevice(pixels, ratio); }
    // The plot in device pixels: its rows and columns are those of the
    // traces, the grid and the ticks.
    static Rect DevicePlot(const Rect& plot, double ratio);
    // Device pixels per line.
    static int LineWidth(double ratio);
    // True when the plot is large enough to draw axes and traces in.
    static bool Drawable(const Rect& plot) { return plot.Width() >= 2 && plot.Height() >= 2; }
    // The smallest box of widget pixels holding the device pixels
    // [left, right] x [top, bottom], rounded outwards.
    static Rect ToWidget(int left, int top, int right, int bottom, double ratio);
};

// A box filled with one colour, at device pixels.
struct FillPrimitive {
    Rect box;
    TColor colour;
    friend bool operator==(const FillPrimitive&, const FillPrimitive&) = default;
};

// A line of text. BaselineLeft: its baseline starts at (x, y). CentredInBox:
// centred both ways in the box of width x height whose top-left corner is
// (x, y). Coordinates are widget pixels in the run's own frame: for a rotated
// run that frame is turned a quarter anticlockwise about (originX, originY)
// (which is its origin); otherwise it is the widget's.
struct TextRun {
    enum class Anchor { BaselineLeft, CentredInBox };
    std::string text; // UTF-8
    FontRole role = FontRole::Label;
    TColor colour = 0;
    Anchor anchor = Anchor::BaselineLeft;
    double x = 0;   // pixels
    double y = 0;   // pixels
    int width = 0;  // pixels, CentredInBox only
    int height = 0; // pixels, CentredInBox only
    bool rotated = false;
    int originX = 0; // pixels, rotated only
    int originY = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct ChartDecoration {
    std::vector<FillPrimitive> fills; // drawn in this order
    std::vector<TextRun> texts;       // drawn in this order, after the fills
};

// The text of a tick label: the value with up to 10 significant digits, as
// printf's "%.10g" writes it in the C locale ("0.25", "1e-05", "-1.5e+300"),
// with the decimal point replaced by the separator.
std::string TickLabel(double value, std::string_view separator);

// The decoration of a chart of width x height widget pixels at the device
// pixel ratio, showing the mappings' ranges on the plot (the mappings are
// those of DevicePlot; they are not used when the plot is not Drawable).
ChartDecoration LayoutDecoration(int width, int height, double ratio, const AxisMapping& x, const AxisMapping& y,
                                 const std::string& title, const std::string& bottomTitle, const std::string& leftTitle,
                                 std::string_view separator, const TextMeasure& measure);

// Fills the primitives' boxes into the pixels, clipped to them (and to
// `clip`, device pixels).
void FillBoxes(const PixelView& pixels, const std::vector<FillPrimitive>& fills);
void FillBoxes(const PixelView& pixels, const std::vector<FillPrimitive>& fills, const Rect& clip);

// Where pixels filled with `after` (FillBoxes, in its order) differ from the
// same pixels filled with `before`, both lists beginning with a fill of all
// of the pixels (the background): the boxes of the fills of either list
// that the other does not have at the same place in its order. A pixel
// outside them is covered by the same fills in the same order either way,
// so it has the same colour; filling `after` within the boxes over the
// pixels of `before` gives the pixels of `after`. The fills both have are
// matched in order, looking a few fills ahead past those that differ.
// Example: before {background, grid line at x 100, frame}, after
// {background, grid line at x 103, frame} -> the two grid lines' boxes.
std::vector<Rect> ChangedFills(const std::vector<FillPrimitive>& before, const std::vector<FillPrimitive>& after);

} // namespace vlnoska
