#include "platform/chart/model/chartlayout.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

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

TextRun PlaceText(std::string text, FontRole role, TColor colour, double deviceX, double deviceY, double ratio,
                  bool rotated)
{
    // The nearest whole pixel, halves down in the run's frame: for a run
    // that reads upwards the frame's x runs up the screen, so its halves go
    // down the screen.
    const double x = std::ceil(deviceX - 0.5);
    const double y = rotated ? std::floor(deviceY + 0.5) : std::ceil(deviceY - 0.5);
    TextRun run;
    run.text = std::move(text);
    run.role = role;
    run.colour = colour;
    run.x = x / ratio;
    run.y = y / ratio;
    run.rotated = rotated;
    return run;
}

DevicePoint CentredText(const TextMeasure& measure, FontRole role, std::string_view text, int left, int top, int width,
                        int height, double ratio)
{
    const int advance = measure.Advance(role, text);
    const double x = left + (width - advance) / 2.0;
    const double y = top + (height - measure.Height(role)) / 2.0 + measure.Ascent(role);
    return {x * ratio, y * ratio};
}

std::string TickLabel(double value, std::string_view separator)
{
    // printf, not std::to_chars: the browser's C++ library has no
    // floating-point to_chars. printf writes the C locale's decimal point
    // (the desktop's, once Qt has set the locale), which is replaced whatever
    // it is.
    char digits[64];
    const int length = std::snprintf(digits, sizeof digits, "%.10g", value);
    std::string text(digits,
                     length > 0 && length < static_cast<int>(sizeof digits) ? static_cast<std::size_t>(length) : 0);
    const char* point = std::localeconv()->decimal_point;
    const std::string_view localPoint = point != nullptr && *point != '\0' ? point : ".";
    const std::size_t at = text.find(localPoint);
    if (at != std::string::npos)
        text.replace(at, localPoint.size(), separator);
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
    auto centred = [&](const std::string& text, FontRole role, int left, int top, int w, int h) {
        const DevicePoint at = CentredText(measure, role, text, left, top, w, h, ratio);
        d.texts.push_back(PlaceText(text, role, L::TextColor, at.x, at.y, ratio));
    };
    // A label's baseline start, device pixels.
    auto at = [&](const std::string& text, double deviceX, double deviceY) {
        d.texts.push_back(PlaceText(text, FontRole::Label, L::TextColor, deviceX, deviceY, ratio));
    };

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
    for (const double v : xt.values) {
        const int px = x.ToPixel(v); // device pixels
        if (px < devicePlot.left || px >= devicePlot.right)
            continue;
        fill(px, devicePlot.top, lineWidth, devicePlot.Height(), L::GridColor);
        fill(px, device(bottom + 2), lineWidth, device(L::TickLength), L::FrameColor);
        const std::string text = TickLabel(v, separator);
        const int w = measure.Advance(FontRole::Label, text);
        at(text, px - (w / 2) * ratio, (bottom + 2 + L::TickLength + ascent + 1) * ratio);
    }
    // Grid and labels of the left axis.
    const AxisTicks yt = ComputeAxisTicks(y.Minimum(), y.Maximum(), std::max(1, plotHeight / L::TickSpacingY));
    int labelWidth = 0;
    for (const double v : yt.values) {
        const int py = y.ToPixel(v); // device pixels
        if (py < devicePlot.top || py >= devicePlot.bottom)
            continue;
        fill(devicePlot.left, py, devicePlot.Width(), lineWidth, L::GridColor);
        fill(device(left - 1 - L::TickLength - 1), py, device(L::TickLength), lineWidth, L::FrameColor);
        const std::string text = TickLabel(v, separator);
        const int w = measure.Advance(FontRole::Label, text);
        labelWidth = std::max(labelWidth, w);
        at(text, (left - 2 - L::TickLength - 3 - w) * ratio, py + (ascent / 2 - 1) * ratio);
    }
    // Frame just outside the plot area, so traces on its border stay visible.
    const int frameLeft = left - 1, frameTop = top - 1, frameRight = right + 1, frameBottom = bottom + 1;
    const int frameWidth = device(frameRight + 1) - device(frameLeft);
    const int frameHeight = device(frameBottom + 1) - device(frameTop);
    fill(device(frameLeft), device(frameTop), frameWidth, lineWidth, L::FrameColor);
    fill(device(frameLeft), device(frameBottom), frameWidth, lineWidth, L::FrameColor);
    fill(device(frameLeft), device(frameTop), lineWidth, frameHeight, L::FrameColor);
    fill(device(frameRight), device(frameTop), lineWidth, frameHeight, L::FrameColor);

    // Axis titles; the left one reads upwards, left of the widest label.
    centred(bottomTitle, FontRole::Label, left, bottom + 2 + L::TickLength + lineHeight, plotWidth, lineHeight + 4);
    // The left title is centred on the plot's height in a frame turned a
    // quarter anticlockwise about (titleX, the plot's middle row): the
    // frame's point (u, v) is the widget's (titleX + v, middle - u).
    const int titleX = std::max(lineHeight, left - 2 - L::TickLength - 3 - labelWidth - 6);
    const int middle = (top + bottom) / 2;
    const DevicePoint up
        = CentredText(measure, FontRole::Label, leftTitle, -plotHeight / 2, -lineHeight, plotHeight, lineHeight, ratio);
    d.texts.push_back(
        PlaceText(leftTitle, FontRole::Label, L::TextColor, titleX * ratio + up.y, middle * ratio - up.x, ratio, true));
    return d;
}

void FillBoxes(const PixelView& pixels, const std::vector<FillPrimitive>& fills)
{
    FillBoxes(pixels, fills, Rect{0, 0, pixels.Empty() ? 0 : pixels.width, pixels.Empty() ? 0 : pixels.height});
}

void FillBoxes(const PixelView& pixels, const std::vector<FillPrimitive>& fills, const Rect& clip)
{
    constexpr int NarrowBox = 16; // pixels: rows this narrow are cheaper filled than copied
    const Rect all
        = clip.Intersected(Rect{0, 0, pixels.Empty() ? 0 : pixels.width, pixels.Empty() ? 0 : pixels.height});
    for (const FillPrimitive& f : fills) {
        const Rect box = f.box.Intersected(all);
        if (box.Empty())
            continue;
        const std::uint32_t pixel = OpaquePixel(f.colour);
        std::uint32_t* first = pixels.Row(box.top) + box.left;
        std::fill(first, first + box.Width(), pixel);
        if (box.Width() <= NarrowBox) {
            for (int row = box.top + 1; row < box.bottom; ++row)
                std::fill(pixels.Row(row) + box.left, pixels.Row(row) + box.right, pixel);
            continue;
        }
        // Wide boxes: the first row pixel by pixel, the others copied from
        // it; the library's copy is vectorised where the loop is not (at -O2).
        // Background, grid and frame of a 753 x 690 chart: 0.31M instead of
        // 2.2M instructions per redraw, a third of the whole redraw of one
        // trace (chart-bench 1 100000 20 under callgrind: 83.6M against
        // 126.2M for its 23 redraws).
        const std::size_t bytes = static_cast<std::size_t>(box.Width()) * sizeof(std::uint32_t);
        for (int row = box.top + 1; row < box.bottom; ++row)
            std::memcpy(pixels.Row(row) + box.left, first, bytes);
    }
}

std::vector<Rect> ChangedFills(const std::vector<FillPrimitive>& before, const std::vector<FillPrimitive>& after)
{
    // How far ahead a fill is looked for in the other list: a moved grid line
    // differs in one fill, a tick more or fewer in two or three.
    constexpr std::size_t Ahead = 8;
    std::vector<Rect> changed;
    const auto differ = [&changed](const FillPrimitive& f) {
        if (!f.box.Empty())
            changed.push_back(f.box);
    };
    const auto find = [](const std::vector<FillPrimitive>& in, std::size_t from, const FillPrimitive& f) {
        const std::size_t end = std::min(in.size(), from + Ahead);
        for (std::size_t k = from; k < end; ++k)
            if (in[k] == f)
                return k;
        return in.size();
    };
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
        } else if (const std::size_t k = find(before, i + 1, after[j]); k < before.size()) {
            for (; i < k; ++i) // gone from after
                differ(before[i]);
        } else if (const std::size_t m = find(after, j + 1, before[i]); m < after.size()) {
            for (; j < m; ++j) // new in after
                differ(after[j]);
        } else {
            differ(before[i++]);
            differ(after[j++]);
        }
    }
    for (; i < before.size(); ++i)
        differ(before[i]);
    for (; j < after.size(); ++j)
        differ(after[j]);
    return changed;
}

} // namespace vlnoska
