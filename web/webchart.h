#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixels/pixelbuffer.h"
#include "platform/pixels/rect.h"

// The browser's chart of x over t: the traces with their run colours, the
// axis policy of a run, a zoom or scroll of the view, and the plot's pixels.
// The traces are drawn by the chart core's trace rasteriser into a pixel
// buffer the page shows on a canvas; the page draws the frame's text (title,
// tick labels, axis titles) from Layout().
namespace vlnoska {

struct WebAxis {
    bool automatic = true;
    double minimum = 0; // axis unit
    double maximum = 0;
};

class WebChart {
public:
    // Chart size in pixels (the design's 753 x 690).
    WebChart(int width, int height);

    // The plot area inside the chart, pixels: the traces are clipped to it.
    Rect PlotRect() const { return plot_; }

    // The chart view's operations (RunPort's chart half).
    void ResetTraces();
    void PrepareAxes();
    void OpenTrace();
    void AppendPoint(double t, double x); // t in s, x in m
    void RelaxTimeAxis(double t);         // t in s
    void ClearTraces();

    int RunIndex() const { return runIndex_; }
    std::size_t PointCount(int trace) const { return traces_.at(static_cast<std::size_t>(trace)).t.size(); }

    // The shown ranges: the axes' own, or a zoom of them.
    double TimeMin() const { return view_[0]; }
    double TimeMax() const { return view_[1]; }
    double XMin() const { return view_[2]; }
    double XMax() const { return view_[3]; }

    // Mouse and touch: zoom to the box between two pixel points (a drag to the
    // right and down), undo the zoom (a drag to the left or up), and scroll
    // the view by a drag of (dx, dy) pixels.
    void ZoomToBox(int x0, int y0, int x1, int y1);
    void ResetZoom();
    void Scroll(int dx, int dy);
    // Pinch: scales the view about the pixel point by the factor (> 1 zooms in).
    void ZoomAbout(int x, int y, double factor);

    // Brings the pixels up to date; returns true when anything changed since
    // the last call (the page then copies them to its canvas).
    bool Render();
    const PixelBuffer& Pixels() const { return pixels_; }

    // Time axis limit of a run before it follows the data, s; displacement bounds, m.
    static constexpr double TimeAxisLimit = 50.0;
    static constexpr double DisplacementLimit = 16.0;

private:
    struct Trace {
        std::uint32_t pixel;   // 0xFFRRGGBB
        std::vector<double> t; // s
        std::vector<double> x; // m
        std::size_t drawn = 0; // points already in the pixels
    };
    void UpdateView();
    void RedrawAll();
    void DrawTrace(Trace& trace, std::size_t from);

    int width_, height_; // pixels
    Rect plot_;
    WebAxis bottom_, left_;
    bool zoomed_ = false;
    double zoom_[4] = {0, 0, 0, 0}; // t min, t max, x min, x max while zoomed
    double view_[4] = {0, 1, 0, 1};
    double drawnView_[4] = {0, 0, 0, 0};
    bool fullRedraw_ = true;
    std::vector<Trace> traces_; // the registry: slots 0..runIndex_
    int runIndex_ = -1;
    PixelBuffer pixels_;
};

} // namespace vlnoska
