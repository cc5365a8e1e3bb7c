#include "web/webchart.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/core/errors.h"
#include "view/runcolor.h"

namespace vlnoska {

namespace {

// Margins of the plot inside the chart, pixels: room for the title above, the
// tick labels and axis titles left and below.
constexpr int MarginLeft = 64;
constexpr int MarginTop = 32;
constexpr int MarginRight = 16;
constexpr int MarginBottom = 48;

// A range the mapping accepts: an empty one is widened by 1 either way.
void Widen(double& minimum, double& maximum)
{
    if (!(minimum < maximum)) {
        minimum -= 1;
        maximum += 1;
    }
}

} // namespace

WebChart::WebChart(int width, int height)
    : width_(width),
      height_(height),
      plot_{MarginLeft, MarginTop, width - MarginRight, height - MarginBottom},
      pixels_(width, height, 0xFFFFFFFFu)
{
    traces_.reserve(257);
    UpdateView();
}

void WebChart::ResetTraces()
{
    ClearTraces();
}

void WebChart::PrepareAxes()
{
    ResetZoom();
    bottom_.automatic = false;
    left_.automatic = false;
    left_.maximum = DisplacementLimit;
    left_.minimum = -DisplacementLimit;
    bottom_.maximum = TimeAxisLimit;
    UpdateView();
}

void WebChart::OpenTrace()
{
    const int index = runIndex_ + 1;
    Trace trace{OpaquePixel(RunColor(index)), {}, {}, 0};
    if (static_cast<std::size_t>(index) == traces_.size())
        traces_.push_back(std::move(trace));
    else
        traces_[static_cast<std::size_t>(index)] = std::move(trace);
    runIndex_ = index;
}

void WebChart::AppendPoint(double t, double x)
{
    if (runIndex_ < 0)
        throw EChartError("No trace is open to add a point to");
    Trace& trace = traces_[static_cast<std::size_t>(runIndex_)];
    trace.t.push_back(t);
    trace.x.push_back(x);
    if (bottom_.automatic || left_.automatic)
        UpdateView();
}

void WebChart::RelaxTimeAxis(double t)
{
    if (t > TimeAxisLimit && !bottom_.automatic) {
        bottom_.automatic = true;
        UpdateView();
    }
}

void WebChart::ClearTraces()
{
    traces_.clear();
    runIndex_ = -1;
    fullRedraw_ = true;
}

void WebChart::UpdateView()
{
    double tMin = bottom_.minimum, tMax = bottom_.maximum;
    double xMin = left_.minimum, xMax = left_.maximum;
    if (bottom_.automatic || left_.automatic) {
        double dataTMin = INFINITY, dataTMax = -INFINITY, dataXMin = INFINITY, dataXMax = -INFINITY;
        for (int i = 0; i <= runIndex_; ++i) {
            const Trace& trace = traces_[static_cast<std::size_t>(i)];
            if (trace.t.empty())
                continue;
            // Times ascend within a trace.
            dataTMin = std::min(dataTMin, trace.t.front());
            dataTMax = std::max(dataTMax, trace.t.back());
            if (left_.automatic)
                for (double x : trace.x) {
                    dataXMin = std::min(dataXMin, x);
                    dataXMax = std::max(dataXMax, x);
                }
        }
        if (bottom_.automatic && dataTMin <= dataTMax) {
            tMin = bottom_.minimum = dataTMin;
            tMax = bottom_.maximum = dataTMax;
        }
        if (left_.automatic && dataXMin <= dataXMax) {
            xMin = left_.minimum = dataXMin;
            xMax = left_.maximum = dataXMax;
        }
    }
    Widen(tMin, tMax);
    Widen(xMin, xMax);
    const double next[4] = {tMin, tMax, xMin, xMax};
    for (int i = 0; i < 4; ++i)
        view_[i] = zoomed_ ? zoom_[i] : next[i];
}

void WebChart::ZoomToBox(int x0, int y0, int x1, int y1)
{
    if (x1 < x0 || y1 < y0) {
        ResetZoom();
        return;
    }
    if (x1 == x0 || y1 == y0)
        return;
    const AxisMapping t(view_[0], view_[1], plot_.left, plot_.right - 1);
    const AxisMapping x(view_[2], view_[3], plot_.bottom - 1, plot_.top);
    double z[4] = {t.ToValue(x0), t.ToValue(x1), x.ToValue(y1), x.ToValue(y0)};
    if (!(z[0] < z[1]) || !(z[2] < z[3]))
        return;
    std::copy(z, z + 4, zoom_);
    zoomed_ = true;
    UpdateView();
}

void WebChart::ResetZoom()
{
    zoomed_ = false;
    UpdateView();
}

void WebChart::Scroll(int dx, int dy)
{
    const AxisMapping t(view_[0], view_[1], plot_.left, plot_.right - 1);
    const AxisMapping x(view_[2], view_[3], plot_.bottom - 1, plot_.top);
    const double dt = t.ToValue(plot_.left - dx) - view_[0];
    const double dxm = x.ToValue(plot_.bottom - 1 - dy) - view_[2];
    const double z[4] = {view_[0] + dt, view_[1] + dt, view_[2] + dxm, view_[3] + dxm};
    if (!(z[0] < z[1]) || !(z[2] < z[3]) || !std::isfinite(z[0] + z[1] + z[2] + z[3]))
        return;
    std::copy(z, z + 4, zoom_);
    zoomed_ = true;
    UpdateView();
}

void WebChart::ZoomAbout(int px, int py, double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const AxisMapping t(view_[0], view_[1], plot_.left, plot_.right - 1);
    const AxisMapping x(view_[2], view_[3], plot_.bottom - 1, plot_.top);
    const double ct = t.ToValue(px), cx = x.ToValue(py);
    const double z[4] = {ct + (view_[0] - ct) / factor, ct + (view_[1] - ct) / factor, cx + (view_[2] - cx) / factor,
                         cx + (view_[3] - cx) / factor};
    if (!(z[0] < z[1]) || !(z[2] < z[3]))
        return;
    std::copy(z, z + 4, zoom_);
    zoomed_ = true;
    UpdateView();
}

void WebChart::DrawTrace(Trace& trace, std::size_t from)
{
    const AxisMapping t(view_[0], view_[1], plot_.left, plot_.right - 1);
    const AxisMapping x(view_[2], view_[3], plot_.bottom - 1, plot_.top);
    const std::size_t n = trace.t.size();
    if (n > 0) {
        TraceRaster raster(pixels_.View(), plot_, trace.pixel);
        const std::size_t start = from > 0 ? from - 1 : 0;
        raster.MoveTo({t.ToPixel(trace.t[start]), x.ToPixel(trace.x[start])});
        for (std::size_t i = start + 1; i < n; ++i)
            raster.LineTo({t.ToPixel(trace.t[i]), x.ToPixel(trace.x[i])});
    }
    trace.drawn = n;
}

void WebChart::RedrawAll()
{
    pixels_.Fill(0xFFFFFFFFu);
    for (int i = 0; i <= runIndex_; ++i)
        DrawTrace(traces_[static_cast<std::size_t>(i)], 0);
}

bool WebChart::Render()
{
    if (!std::equal(view_, view_ + 4, drawnView_))
        fullRedraw_ = true;
    bool drew = false;
    if (fullRedraw_) {
        RedrawAll();
        drew = true;
        std::copy(view_, view_ + 4, drawnView_);
        fullRedraw_ = false;
    } else if (runIndex_ >= 0) {
        // Only the newest trace grows, and it lies on top: its new segments
        // drawn over the kept pixels give the pixels of a full redraw.
        Trace& newest = traces_[static_cast<std::size_t>(runIndex_)];
        if (newest.drawn < newest.t.size()) {
            DrawTrace(newest, newest.drawn);
            drew = true;
        }
    }
    return drew;
}

} // namespace vlnoska
