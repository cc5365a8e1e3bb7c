#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/model/textmeasure.h"
#include "platform/pixels/pixelbuffer.h"
#include "view/printlayout.h"
#include "view/rundata.h"

// The page's printout, laid out as the desktop's: the chart on white paper
// as large as fits beside or above the legend of the runs (LayoutPrintout,
// RunLegend), its traces, frame and grid rasterised by the chart core at
// Ratio() device pixels per page pixel, each trace marked with its run's
// number at its last point, and every text left to the page, which prints
// it as text. The page shows the pages from Json() and the raster.
namespace vlnoska {

class WebChart;

class WebPrintout {
public:
    // The printout of `chart` with `traces` (as ChartView::RunTraces gives
    // them) on pages of pageWidth x pageHeight page pixels, numbers with
    // `decimalSeparator`, the legend measured by `measure`.
    WebPrintout(WebChart& chart, std::span<const RunTrace> traces, std::string_view decimalSeparator, int pageWidth,
                int pageHeight, const TextMeasure& measure);

    const std::vector<PrintedPage>& Pages() const { return pages_; }
    // The chart's raster (the first page's chart box at Ratio()), opaque;
    // empty when no page holds the chart.
    const PixelBuffer& Raster() const { return raster_; }
    int Ratio() const { return ratio_; }

    // The pages for the page's script, as one JSON object (the page reads it
    // by its keys). Example, a page of 1090 x 740 with three runs and a
    // 14-pixel line:
    //   {"chart":{"marks":[TEXT...],"plot":[72,36,1066,599],"texts":[TEXT...]},
    //    "pageHeight":740,"pageWidth":1090,
    //    "pages":[{"chart":[0,0,1090,651],"fills":[[left,top,right,bottom,colour],...],
    //              "texts":[TEXT...]}],
    //    "raster":{"height":2604,"width":4360},"ratio":4}
    // where TEXT is {"colour":0,"role":0,"rotated":false,"text":"Graf",
    // "x":530.5,"y":23.0} (its baseline's start, see TextRun), roles and
    // colours as the page numbers them (PageFontRole; colours 0x00BBGGRR) and
    // "chart" null on a page without it.
    std::string Json() const;

private:
    std::vector<PrintedPage> pages_;
    PixelBuffer raster_;
    int ratio_ = 1;
    int pageWidth_, pageHeight_; // page pixels
    std::vector<TextRun> chartTexts_;
    std::vector<TextRun> marks_;
    Rect plot_; // chart pixels
};

} // namespace vlnoska
