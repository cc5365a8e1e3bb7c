#include "platform/chart/model/curvepainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/raster/traceraster.h"

namespace vlnoska {

std::vector<double> CurveColumnStarts(const AxisMapping& x, const Rect& plot)
{
    std::vector<double> starts;
    starts.reserve(static_cast<std::size_t>(std::max(plot.Width(), 0)) + 1);
    for (int c = plot.left; c <= plot.right; ++c)
        starts.push_back(x.FirstValueAtPixel(c));
    return starts;
}

void DrawCurve(const CurveLine& line, const std::vector<double>& columnStart, const AxisMapping& y, const Rect& plot,
               int penWidth, TraceRaster& raster)
{
    const int pen = std::max(penWidth, 1);
    const long long period = static_cast<long long>(CurveDashOn + CurveDashOff) * pen; // pixels
    const long long on = static_cast<long long>(CurveDashOn) * pen;
    long long count = 0; // pixels of the curve so far
    for (int i = 0; i + 1 < static_cast<int>(columnStart.size()); ++i) {
        const int c = plot.left + i;
        double to = columnStart[static_cast<std::size_t>(i + 1)];
        if (!(to >= line.start))
            continue; // before the curve begins (or no value reaches the next column)
        if (!std::isfinite(to))
            to = DBL_MAX; // the last column of a range that ends at the doubles' end
        const double from = std::max(columnStart[static_cast<std::size_t>(i)], line.start);
        const ChartCurve::Span span = line.curve->Over(from, to);
        if (std::isnan(span.low) || std::isnan(span.high) || std::isnan(span.start) || std::isnan(span.end))
            continue;
        const int top = std::max(y.ToPixel(span.high), plot.top);
        const int bottom = std::min(y.ToPixel(span.low), plot.bottom - 1);
        if (top > bottom)
            continue;
        const bool down = span.end <= span.start;
        const long long length = static_cast<long long>(bottom) - top + 1;
        // The dashes along the column: pixel j of it (in the curve's
        // direction) has the count count + j.
        for (long long j = 0; j < length;) {
            const long long phase = (count + j) % period;
            const long long run = std::min(phase < on ? on - phase : period - phase, length - j);
            if (phase < on) {
                const int a = down ? top + static_cast<int>(j) : bottom - static_cast<int>(j + run - 1);
                const int b = down ? top + static_cast<int>(j + run - 1) : bottom - static_cast<int>(j);
                raster.PaintSpan(c, a, b);
            }
            j += run;
        }
        count += length;
    }
}

} // namespace vlnoska
