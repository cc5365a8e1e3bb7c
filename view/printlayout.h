#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/pixels/rect.h"
#include "view/runlegend.h"

// Where a printout puts the chart and the legend of the runs on its pages.
// Lengths are page pixels, a hundredth of an inch (0.254 mm): the chart is
// drawn with one of its pixels per page pixel, so its lines are a quarter of
// a millimetre wide and its 12-pixel labels about 8.5 points high; the legend
// uses the chart's label font. The chart goes on the first page, as large as
// fits above the legend (few runs) or beside it (many), whichever leaves it
// the larger area; a legend too long for that page goes on over further
// pages, its header repeated. No Qt: every shell that prints lays out alike.
namespace vlnoska {

// Page pixels per inch.
constexpr int PagePixelsPerInch = 100;

// What one page shows, in page pixels from the top-left corner of its
// printable area.
struct PrintedPage {
    std::optional<Rect> chart;        // the chart's box, first page only
    std::vector<TextRun> texts;       // the legend's header and cells
    std::vector<FillPrimitive> fills; // the colour swatches and the header's rule (page pixels)
};

// The pages for a printable area of pageWidth x pageHeight page pixels and
// the legend's rows (none: the chart alone, on the whole page), with the
// legend's text measured by `measure` (FontRole::Label). Always at least one
// page. Example: 1090 x 740 (A4 landscape less its margins), 3 runs and a
// 14-pixel line: the chart over the whole width, 740 - 16 - (4 x 18 + 1) = 651
// pixels high, the legend's header and three rows below it.
std::vector<PrintedPage> LayoutPrintout(int pageWidth, int pageHeight, const std::vector<LegendRow>& rows,
                                        const TextMeasure& measure);

// The marks a printed chart puts beside each trace's last point, one per trace
// in the traces' order (as ChartView::RunTraces gives them): the run's
// number, as the legend's first column shows it, since the colours repeat
// every four runs. Example: three runs -> {"1", "2", "3"}.
std::vector<std::string> RunMarks(std::span<const RunTrace> traces);

// The most device pixels per page pixel a printed chart's raster has (lines a
// quarter of a millimetre wide at a printer's 400 dots per inch), and the
// most pixels it may have: 64 MB, a whole A4 page's chart at the full ratio.
constexpr int MaxPrintRatio = 4;
constexpr long long MaxPrintPixels = 16LL * 1024 * 1024;

// The device pixels per page pixel for a chart of width x height page
// pixels: the largest ratio up to MaxPrintRatio whose raster keeps within
// MaxPrintPixels and, where the printer's scale (printer pixels per page
// pixel) is known and whole, divides it, so that every raster pixel covers
// whole printer pixels; at least 1. A browser's print tells no scale (0).
// Example: 1090 x 651 at scale 12 (1200 dpi) gives 4, at scale 6 gives 3,
// with no scale 4; 2000 x 2000 gives 2.
int PrintRatio(int width, int height, double printerScale = 0);

} // namespace vlnoska
