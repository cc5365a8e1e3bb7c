/*
 * Builds a printout once and then describes it as text. The constructor lays out the pages and has
 * the chart rasterise itself for the first page that holds one, keeping the pixels, the chart's
 * texts and the trace marks. Json() only reads that stored state, so it can be called repeatedly;
 * it gives the raster's size but not its pixels, which are fetched separately through Raster().
 */
#include "web/webprintout.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/color.h"
#include "view/runlegend.h"
#include "web/pageprotocol.h"
#include "web/webchart.h"

namespace vlnoska {

namespace {

using JsonValue = nlohmann::json;

// A box as the page reads it: [left, top, right, bottom].
JsonValue Box(const Rect& box)
{
    return JsonValue::array({box.left, box.top, box.right, box.bottom});
}

JsonValue Runs(const std::vector<TextRun>& runs)
{
    JsonValue out = JsonValue::array();
    for (const TextRun& run : runs)
        out.push_back({{"text", run.text},
                       {"role", PageFontRole(run.role)},
                       {"colour", run.colour},
                       {"x", run.x},
                       {"y", run.y},
                       {"rotated", run.rotated}});
    return out;
}

} // namespace

// pages_ is declared before pageWidth_ and pageHeight_ and so is initialised first: its layout
// must use the parameters, not those members.
WebPrintout::WebPrintout(WebChart& chart, std::span<const RunTrace> traces, std::string_view decimalSeparator,
                         int pageWidth, int pageHeight, const TextMeasure& measure)
    : pages_(LayoutPrintout(pageWidth, pageHeight, RunLegend(traces, decimalSeparator), measure)),
      pageWidth_(pageWidth),
      pageHeight_(pageHeight)
{
    const std::vector<std::string> marks = RunMarks(traces);
    for (const PrintedPage& page : pages_) {
        if (!page.chart)
            continue;
        // A chart box of 1090 x 651 at ratio 4 gives a raster of 4360 x 2604. Without a chart page
        // the ratio stays 1.
        ratio_ = PrintRatio(page.chart->Width(), page.chart->Height());
        PaperChart paper
            = chart.RenderForPaper(raster_, page.chart->Width(), page.chart->Height(), ratio_, clWhite, marks);
        chartTexts_ = std::move(paper.texts);
        marks_ = std::move(paper.marks);
        plot_ = paper.plot;
        // There is one raster, so a further chart page would overwrite it.
        break;
    }
}

std::string WebPrintout::Json() const
{
    JsonValue pages = JsonValue::array();
    for (const PrintedPage& page : pages_) {
        JsonValue fills = JsonValue::array();
        // Five plain numbers make a JSON array; braces holding only string-keyed pairs, as below,
        // make an object.
        for (const FillPrimitive& fill : page.fills)
            fills.push_back({fill.box.left, fill.box.top, fill.box.right, fill.box.bottom, fill.colour});
        pages.push_back({{"chart", page.chart ? Box(*page.chart) : JsonValue(nullptr)},
                         {"texts", Runs(page.texts)},
                         {"fills", std::move(fills)}});
    }
    // The library sorts object keys, so the order written here does not show in the output.
    const JsonValue out{{"pageWidth", pageWidth_},
                        {"pageHeight", pageHeight_},
                        {"ratio", ratio_},
                        {"raster", {{"width", raster_.Width()}, {"height", raster_.Height()}}},
                        {"chart", {{"texts", Runs(chartTexts_)}, {"marks", Runs(marks_)}, {"plot", Box(plot_)}}},
                        {"pages", std::move(pages)}};
    // Text that is no UTF-8 (none of the program's is) is replaced, not refused.
    return out.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

} // namespace vlnoska
