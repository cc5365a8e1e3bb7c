#pragma once

#include <vector>

#include "platform/chart/model/chartcurve.h"
#include "platform/pixels/rect.h"

// Draws the chart's curves as thin dashed lines, column by column of the
// plot, by one rule that a test can restate pixel by pixel:
//
// - Column c spans the horizontal values from its first value T(c) to the
//   next column's first value T(c + 1), both included (so that neighbouring
//   columns meet), cut at the curve's start. It covers the rows from the one
//   of the curve's highest value there to the one of its lowest, within the
//   plot.
// - The covered pixels are counted along the curve, column after column and
//   within a column in the direction the curve goes (down the screen where
//   its value at T(c + 1) is below or at its value at T(c), else up). A
//   pixel is drawn where its count, modulo DashOn + DashOff line widths, is
//   below DashOn line widths: dashes of 4 and gaps of 2 line widths, the
//   pattern of a dashed 1-pixel pen.
// - Each drawn pixel is a square of the line width reaching right and down
//   (the pen of a device pixel ratio above 1), as a trace's.
//
// Example: on a plot of columns 0..9, a flat curve covers one row in every
// column: columns 0-3 drawn, 4-5 not, 6-9 drawn. A curve falling 3 rows a
// column covers 4 rows in column 0 (drawn), then rows 3-6 in column 1:
// counts 4 and 5 are gaps, 6 and 7 drawn.
namespace vlnoska {

class AxisMapping;
class TraceRaster;

inline constexpr int CurveDashOn = 4;  // line widths
inline constexpr int CurveDashOff = 2; // line widths

// Draws every curve, the last one first: with a coverage in the raster, each
// pixel goes to the first that reaches it, so that later curves lie above
// earlier ones, and all of them beneath whatever the coverage held before.
// `plot` in device pixels; one raster per curve, from makeRaster(colour).
template <class MakeRaster>
void DrawCurves(const std::vector<CurveLine>& curves, const AxisMapping& x, const AxisMapping& y, const Rect& plot,
                int penWidth, MakeRaster&& makeRaster);

// One curve into a raster; columnStart[i] is T(plot.left + i), i = 0 .. width.
void DrawCurve(const CurveLine& line, const std::vector<double>& columnStart, const AxisMapping& y, const Rect& plot,
               int penWidth, TraceRaster& raster);

// T(plot.left) .. T(plot.right), the first value of each column and of the
// one right of the plot.
std::vector<double> CurveColumnStarts(const AxisMapping& x, const Rect& plot);

template <class MakeRaster>
void DrawCurves(const std::vector<CurveLine>& curves, const AxisMapping& x, const AxisMapping& y, const Rect& plot,
                int penWidth, MakeRaster&& makeRaster)
{
    if (curves.empty())
        return;
    const std::vector<double> columnStart = CurveColumnStarts(x, plot);
    for (auto it = curves.rbegin(); it != curves.rend(); ++it) {
        if (!it->curve)
            continue;
        auto raster = makeRaster(it->colour);
        DrawCurve(*it, columnStart, y, plot, penWidth, *raster);
    }
}

} // namespace vlnoska
