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

// A line of text, its baseline starting at (x, y): widget pixels, each on a
// whole device pixel of the ratio the layout was made for (x * ratio and
// y * ratio are whole numbers), so that every toolkit draws the run at the
// same device pixel and none rounds. A rotated run reads upwards: it is
// turned a quarter anticlockwise about (x, y).
struct TextRun {
    std::string text; // UTF-8
    FontRole role = FontRole::Label;
    TColor colour = 0;
    double x = 0; // pixels
    double y = 0; // pixels
    bool rotated = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The run whose baseline starts at the device pixel (deviceX, deviceY),
// exact (a centred text's may fall on half a pixel), made whole by the one
// rule every shell shares: the nearest whole device pixel, halves rounded
// down in the run's own frame (toward the text's start and its line's top;
// for a run that reads upwards, left and down the screen). That is where
// Qt's raster engine puts a centred text at 1 and 2 device pixels per pixel,
// so the desktop draws what it always drew there; at other ratios Qt rounds
// some halves up, and such a run lands one device pixel lower or further
// left than it did. Whole pixels, every browser draws the run on the same
// ones (fractional positions each engine rounds its own way).
// Example: at ratio 1.5 a label from (543.75, 49.5): x = 544 / 1.5,
// y = 49 / 1.5; upwards from (40.5, 400.5): x = 40 / 1.5, y = 401 / 1.5.
TextRun PlaceText(std::string text, FontRole role, TColor colour, double deviceX, double deviceY, double ratio,
                  bool rotated = false);

// The device pixel where `text` starts when centred both ways in the box of
// width x height widget pixels whose top-left corner is (left, top): its
// advance and its font's line centred, the baseline an ascent below the
// line's top; exact (halves where the spare room is odd). Example: "Graf"
// (29 pixels, ascent 13, line 16) in the box (0, 0, 754, 36) at ratio 1:
// (362.5, 23).
struct DevicePoint {
    double x; // device pixels
    double y;
};
DevicePoint CentredText(const TextMeasure& measure, FontRole role, std::string_view text, int left, int top, int width,
                        int height, double ratio);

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
