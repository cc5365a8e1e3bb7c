/*
 * Turns a widget size, a pixel ratio and two axis mappings into lists of filled boxes and text
 * runs, and paints such boxes into a pixel buffer. Boxes are scaled to device pixels here, while
 * text stays in widget pixels, so a tick position from a mapping is divided by the ratio before
 * its label is placed. LayoutDecoration goes through title, bottom axis, left axis, frame and axis
 * titles in that order, because the left title's place depends on the widest left label. FillBoxes
 * keeps the list's order, so later boxes cover earlier ones.
 */
#include "platform/chart/model/chartlayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/mapping/axisticks.h"

namespace vlnoska {

Rect ChartLayout::PlotRect(int width, int height)
{
    return Rect{MarginLeft, MarginTop, width - MarginRight, height - MarginBottom};
}

int ChartLayout::ToDevice(int pixels, double ratio)
{
    // Halves round away from zero: 3 pixels at ratio 1.5 give 4.5 and so 5.
    return static_cast<int>(std::lround(pixels * ratio));
}

Rect ChartLayout::DevicePlot(const Rect& plot, double ratio)
{
    // Scales the edges, not the size, so areas sharing a widget edge also share the device edge.
    // At 1.25 the edges 72, 73 and 74 become 90, 91 and 93, without gap or overlap.
    return Rect{ToDevice(plot.left, ratio), ToDevice(plot.top, ratio), ToDevice(plot.right, ratio),
                ToDevice(plot.bottom, ratio)};
}

int ChartLayout::LineWidth(double ratio)
{
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

Rect ChartLayout::ToWidget(int left, int top, int right, int bottom, double ratio)
{
    // Right and bottom are inclusive, hence the + 1 to get the exclusive edge. Device columns 3 to
    // 5 at ratio 2 give floor(1.5) = 1 and ceil(3) = 3, so widget columns 1 and 2.
    return Rect{static_cast<int>(std::floor(left / ratio)), static_cast<int>(std::floor(top / ratio)),
                static_cast<int>(std::ceil((right + 1) / ratio)), static_cast<int>(std::ceil((bottom + 1) / ratio))};
}

std::string TickLabel(double value, std::string_view separator)
{
    // Ample for 10 significant digits: a long result such as "-1.234567891e-300" takes 17
    // characters.
    char digits[64];
    const std::to_chars_result written
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 10);
    // A failed conversion gives an empty label.
    std::string text(digits, written.ec == std::errc() ? written.ptr : digits);
    if (separator != ".") {
        const std::size_t point = text.find('.');
        // Values written without a point, such as "10", stay unchanged; the separator may be
        // longer than one byte.
        if (point != std::string::npos)
            text.replace(point, 1, separator);
    }
    return text;
}

ChartDecoration LayoutDecoration(int width, int height, double ratio, const AxisMapping& x, const AxisMapping& y,
                                 const std::string& title, const std::string& bottomTitle, const std::string& leftTitle,
                                 std::string_view separator, const TextMeasure& measure)
{
    using L = ChartLayout;
    ChartDecoration d;
    auto device = [ratio](int pixels) { return L::ToDevice(pixels, ratio); };
    // Boxes given as a corner and a size.
    auto fill = [&d](int left, int top, int w, int h, TColor colour) {
        d.fills.push_back({Rect{left, top, left + w, top + h}, colour});
    };
    // The returned pointer refers into d.texts and is valid only until the next text is added.
    auto centred = [&d](const std::string& text, FontRole role, int left, int top, int w, int h) {
        TextRun run;
        run.text = text;
        run.role = role;
        run.colour = L::TextColor;
        run.anchor = TextRun::Anchor::CentredInBox;
        run.x = left;
        run.y = top;
        run.width = w;
        run.height = h;
        d.texts.push_back(run);
        return &d.texts.back();
    };
    auto at = [&d](const std::string& text, double left, double baseline) {
        TextRun run;
        run.text = text;
        run.role = FontRole::Label;
        run.colour = L::TextColor;
        run.x = left;
        run.y = baseline;
        d.texts.push_back(run);
    };

    // Placed before the size check, so a widget too small for a plot still gets its title.
    centred(title, FontRole::Title, 0, 0, width, L::MarginTop);
    const Rect plotBox = L::PlotRect(width, height);
    if (!L::Drawable(plotBox))
        return d;
    // The plot's first and last column and row, widget pixels.
    const int left = plotBox.left, top = plotBox.top;
    const int right = plotBox.right - 1, bottom = plotBox.bottom - 1;
    const int plotWidth = plotBox.Width(), plotHeight = plotBox.Height();
    const Rect devicePlot = L::DevicePlot(plotBox, ratio);
    const int lineWidth = L::LineWidth(ratio);
    const int ascent = measure.Ascent(FontRole::Label);
    const int lineHeight = measure.Height(FontRole::Label);

    // Grid and labels of the bottom axis.
    const AxisTicks xt = ComputeAxisTicks(x.Minimum(), x.Maximum(), std::max(1, plotWidth / L::TickSpacingX));
    // A plot 657 pixels wide allows 657 / 70 = 9 intervals. The floor of 1 matters on narrow
    // plots, because a count of 0 would give no ticks at all.
    for (const double v : xt.values) {
        const int px = x.ToPixel(v); // device pixels
        if (px < devicePlot.left || px >= devicePlot.right)
            continue;
        fill(px, devicePlot.top, lineWidth, devicePlot.Height(), L::GridColor);
        // The frame takes the row bottom + 1, so the tick mark starts directly below it.
        fill(px, device(bottom + 2), lineWidth, device(L::TickLength), L::FrameColor);
        const std::string text = TickLabel(v, separator);
        const int w = measure.Advance(FontRole::Label, text);
        at(text, px / ratio - w / 2, bottom + 2 + L::TickLength + ascent + 1);
    }
    // Grid and labels of the left axis.
    const AxisTicks yt = ComputeAxisTicks(y.Minimum(), y.Maximum(), std::max(1, plotHeight / L::TickSpacingY));
    int labelWidth = 0;
    for (const double v : yt.values) {
        const int py = y.ToPixel(v); // device pixels
        if (py < devicePlot.top || py >= devicePlot.bottom)
            continue;
        fill(devicePlot.left, py, devicePlot.Width(), lineWidth, L::GridColor);
        // With left at 72 the mark starts at column 66 and is 4 long, leaving column 70 free
        // before the frame at 71.
        fill(device(left - 1 - L::TickLength - 1), py, device(L::TickLength), lineWidth, L::FrameColor);
        const std::string text = TickLabel(v, separator);
        const int w = measure.Advance(FontRole::Label, text);
        // Counts only labels that are drawn; the left title is placed from this width below.
        labelWidth = std::max(labelWidth, w);
        // Right-aligned: the text ends 9 pixels left of the plot whatever its width. Half the
        // ascent moves the baseline down so that the digits sit about level with the grid line.
        at(text, left - 2 - L::TickLength - 3 - w, py / ratio + ascent / 2 - 1);
    }
    // Frame just outside the plot area, so traces on its border stay visible.
    const int frameLeft = left - 1, frameTop = top - 1, frameRight = right + 1, frameBottom = bottom + 1;
    // Taken as a difference of rounded edges, so the horizontal lines end exactly where the right
    // line's widget column ends.
    const int frameWidth = device(frameRight + 1) - device(frameLeft);
    const int frameHeight = device(frameBottom + 1) - device(frameTop);
    // Added after the grid so that it covers grid lines that spill over: at ratio 2 a line at
    // device column 1457 also fills 1458, where the right frame line starts for a plot ending at
    // 729.
    fill(device(frameLeft), device(frameTop), frameWidth, lineWidth, L::FrameColor);
    fill(device(frameLeft), device(frameBottom), frameWidth, lineWidth, L::FrameColor);
    fill(device(frameLeft), device(frameTop), lineWidth, frameHeight, L::FrameColor);
    fill(device(frameRight), device(frameTop), lineWidth, frameHeight, L::FrameColor);

    // Axis titles; the left one reads upwards, left of the widest label.
    centred(bottomTitle, FontRole::Label, left, bottom + 2 + L::TickLength + lineHeight, plotWidth, lineHeight + 4);
    // The turned title's box reaches lineHeight to the left of titleX, so the lower limit keeps it
    // inside the widget. With left 72 and line height 15, labels 30 wide give 27; labels 50 wide
    // would give 7 and are held at 15.
    const int titleX = std::max(lineHeight, left - 2 - L::TickLength - 3 - labelWidth - 6);
    // The box is in the turned frame: its x runs along the plot's height, centred on the origin
    // set below.
    TextRun* up = centred(leftTitle, FontRole::Label, -plotHeight / 2, -lineHeight, plotHeight, lineHeight);
    up->rotated = true;
    up->originX = titleX;
    up->originY = (top + bottom) / 2;
    return d;
}

void FillBoxes(const PixelView& pixels, const std::vector<FillPrimitive>& fills)
{
    // An empty view gives an empty clip box, so no row is touched.
    const Rect all{0, 0, pixels.Empty() ? 0 : pixels.width, pixels.Empty() ? 0 : pixels.height};
    for (const FillPrimitive& f : fills) {
        const Rect box = f.box.Intersected(all);
        if (box.Empty())
            continue;
        const std::uint32_t pixel = OpaquePixel(f.colour);
        for (int row = box.top; row < box.bottom; ++row)
            std::fill(pixels.Row(row) + box.left, pixels.Row(row) + box.right, pixel);
    }
}

} // namespace vlnoska
