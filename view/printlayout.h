#pragma once

#include <optional>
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

} // namespace vlnoska
