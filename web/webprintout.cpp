#include "web/webprintout.h"

#include <string>

#include "platform/core/color.h"
#include "platform/core/shortestdouble.h"
#include "view/runlegend.h"
#include "web/pageprotocol.h"
#include "web/webchart.h"

namespace vlnoska {

namespace {

std::string Bool(bool value)
{
    return value ? "true" : "false";
}

std::string Box(const Rect& box)
{
    return "[" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", " + std::to_string(box.right) + ", "
        + std::to_string(box.bottom) + "]";
}

std::string Runs(const std::vector<TextRun>& runs)
{
    std::string out = "[";
    for (const TextRun& run : runs) {
        if (out.size() > 1)
            out += ", ";
        out += "{\"text\": " + JsonString(run.text) + ", \"role\": " + std::to_string(PageFontRole(run.role))
            + ", \"colour\": " + std::to_string(run.colour) + ", \"x\": " + ShortestDouble(run.x)
            + ", \"y\": " + ShortestDouble(run.y) + ", \"rotated\": " + Bool(run.rotated) + "}";
    }
    return out + "]";
}

} // namespace

WebPrintout::WebPrintout(WebChart& chart, std::span<const RunTrace> traces, std::string_view decimalSeparator,
                         int pageWidth, int pageHeight, const TextMeasure& measure)
    : pages_(LayoutPrintout(pageWidth, pageHeight, RunLegend(traces, decimalSeparator), measure)),
      pageWidth_(pageWidth),
      pageHeight_(pageHeight)
{
    // Each trace marked with its run's number: the colours repeat every four runs.
    std::vector<std::string> marks;
    for (const RunTrace& trace : traces)
        marks.push_back(std::to_string(trace.run));
    for (const PrintedPage& page : pages_) {
        if (!page.chart)
            continue;
        ratio_ = PrintRatio(page.chart->Width(), page.chart->Height());
        PaperChart paper
            = chart.RenderForPaper(raster_, page.chart->Width(), page.chart->Height(), ratio_, clWhite, marks);
        chartTexts_ = std::move(paper.texts);
        marks_ = std::move(paper.marks);
        plot_ = paper.plot;
        break;
    }
}

std::string WebPrintout::Json() const
{
    std::string out = "{\"pageWidth\": " + std::to_string(pageWidth_)
        + ", \"pageHeight\": " + std::to_string(pageHeight_) + ", \"ratio\": " + std::to_string(ratio_)
        + ", \"raster\": {\"width\": " + std::to_string(raster_.Width())
        + ", \"height\": " + std::to_string(raster_.Height()) + "}, \"chart\": {\"texts\": " + Runs(chartTexts_)
        + ", \"marks\": " + Runs(marks_) + ", \"plot\": " + Box(plot_) + "}, \"pages\": [";
    bool first = true;
    for (const PrintedPage& page : pages_) {
        out += first ? "{" : ", {";
        first = false;
        out += "\"chart\": " + (page.chart ? Box(*page.chart) : std::string("null"))
            + ", \"texts\": " + Runs(page.texts) + ", \"fills\": [";
        for (std::size_t i = 0; i < page.fills.size(); ++i) {
            const FillPrimitive& fill = page.fills[i];
            out += (i > 0 ? ", [" : "[") + std::to_string(fill.box.left) + ", " + std::to_string(fill.box.top) + ", "
                + std::to_string(fill.box.right) + ", " + std::to_string(fill.box.bottom) + ", "
                + std::to_string(fill.colour) + "]";
        }
        out += "]}";
    }
    return out + "]}";
}

} // namespace vlnoska
