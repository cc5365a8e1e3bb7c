#include "web/webprintout.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/color.h"
#include "view/runlegend.h"
#include "web/pageprotocol.h"
#include "web/webchart.h"

namespace vlnoska {

namespace {

// A JSON string of UTF-8 text; control characters as \u escapes.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A coordinate: whole pixels as integers, else the shortest form that
// round-trips (17 significant digits at most).
std::string Number(double value)
{
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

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
        out += "{\"text\": " + Quoted(run.text) + ", \"role\": " + std::to_string(PageFontRole(run.role))
            + ", \"colour\": " + std::to_string(run.colour)
            + ", \"centred\": " + Bool(run.anchor == TextRun::Anchor::CentredInBox) + ", \"x\": " + Number(run.x)
            + ", \"y\": " + Number(run.y) + ", \"width\": " + std::to_string(run.width)
            + ", \"height\": " + std::to_string(run.height) + ", \"rotated\": " + Bool(run.rotated)
            + ", \"originX\": " + std::to_string(run.originX) + ", \"originY\": " + std::to_string(run.originY) + "}";
    }
    return out + "]";
}

} // namespace

int WebPrintout::RatioFor(int width, int height)
{
    for (int ratio = MaxRatio; ratio > 1; --ratio)
        if (static_cast<long long>(width) * height * ratio * ratio <= MaxRasterPixels)
            return ratio;
    return 1;
}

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
        ratio_ = RatioFor(page.chart->Width(), page.chart->Height());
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
