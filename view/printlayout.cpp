#include "view/printlayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace vlnoska {

namespace {

constexpr int CellPadding = 14;  // pixels between the columns
constexpr int SwatchColumn = 34; // pixels: the colour's column, after the run's number
constexpr int SwatchWidth = 24;  // pixels
constexpr int SwatchHeight = 6;  // pixels
constexpr int RowSpacing = 4;    // pixels added to the font's line height
constexpr int Gap = 16;          // pixels between the chart and the legend
constexpr int RuleWidth = 1;     // pixels: the line under the header
constexpr TColor LegendText = 0x000000;

// The legend as a table: its columns' right edges and its rows' height.
struct Table {
    std::vector<int> rightEdges; // pixels from the table's left edge, one per column
    int width = 0;               // pixels
    int rowHeight = 0;           // pixels
    int ascent = 0;              // pixels
    int Height(std::size_t rows) const { return static_cast<int>(rows + 1) * rowHeight + RuleWidth; }
    // Rows that fit under the header in `height` pixels (at least one).
    std::size_t RowsIn(int height) const
    {
        const int rows = (height - RuleWidth) / rowHeight - 1;
        return static_cast<std::size_t>(std::max(rows, 1));
    }
};

Table MeasureTable(const std::vector<LegendRow>& rows, const TextMeasure& measure)
{
    const std::vector<std::string>& header = LegendHeader();
    Table table;
    table.rowHeight = measure.Height(FontRole::Label) + RowSpacing;
    table.ascent = measure.Ascent(FontRole::Label);
    int right = 0;
    for (std::size_t column = 0; column < header.size(); ++column) {
        int width = measure.Advance(FontRole::Label, header[column]);
        for (const LegendRow& row : rows)
            if (column < row.cells.size())
                width = std::max(width, measure.Advance(FontRole::Label, row.cells[column]));
        right += (column == 0 ? 0 : CellPadding) + width;
        table.rightEdges.push_back(right);
        if (column == 0)
            right += SwatchColumn;
    }
    table.width = right;
    return table;
}

// The header and rows [first, last) of the table, its top-left corner at (left, top).
void PlaceTable(PrintedPage& page, const Table& table, const std::vector<LegendRow>& rows, std::size_t first,
                std::size_t last, int left, int top, const TextMeasure& measure)
{
    auto line = [&](const std::vector<std::string>& cells, int rowTop) {
        for (std::size_t column = 0; column < cells.size() && column < table.rightEdges.size(); ++column) {
            TextRun run;
            run.text = cells[column];
            run.role = FontRole::Label;
            run.colour = LegendText;
            // Right-aligned, so that the digits of the numbers line up.
            run.x = left + table.rightEdges[column] - measure.Advance(FontRole::Label, cells[column]);
            run.y = rowTop + RowSpacing / 2 + table.ascent;
            page.texts.push_back(std::move(run));
        }
    };
    line(LegendHeader(), top);
    const int ruleTop = top + table.rowHeight;
    page.fills.push_back({Rect{left, ruleTop, left + table.width, ruleTop + RuleWidth}, LegendText});
    int rowTop = ruleTop + RuleWidth;
    const int swatchLeft = left + table.rightEdges.front() + (SwatchColumn - SwatchWidth) / 2 + CellPadding / 2;
    for (std::size_t i = first; i < last; ++i, rowTop += table.rowHeight) {
        line(rows[i].cells, rowTop);
        const int swatchTop = rowTop + (table.rowHeight - SwatchHeight) / 2;
        page.fills.push_back(
            {Rect{swatchLeft, swatchTop, swatchLeft + SwatchWidth, swatchTop + SwatchHeight}, rows[i].colour});
    }
}

} // namespace

std::vector<PrintedPage> LayoutPrintout(int pageWidth, int pageHeight, const std::vector<LegendRow>& rows,
                                        const TextMeasure& measure)
{
    std::vector<PrintedPage> pages(1);
    const Rect whole{0, 0, std::max(pageWidth, 1), std::max(pageHeight, 1)};
    if (rows.empty()) {
        pages[0].chart = whole;
        return pages;
    }
    const Table table = MeasureTable(rows, measure);
    const int height = whole.Height();
    const int width = whole.Width();

    // Above the legend: the whole legend under the chart, while the chart
    // keeps at least half the page's height.
    const int belowHeight = height - Gap - table.Height(rows.size());
    const bool belowFits = belowHeight >= height / 2 && table.width <= width;
    const long long belowArea = belowFits ? static_cast<long long>(width) * belowHeight : 0;
    // Beside the legend: the chart at the left, the legend at the right
    // edge, going on over further pages; the chart keeps a third of the width.
    const int besideWidth = width - Gap - table.width;
    const bool besideFits = besideWidth >= width / 3;
    const long long besideArea = besideFits ? static_cast<long long>(besideWidth) * height : 0;

    std::size_t placed = 0;
    if (belowFits && belowArea >= besideArea) {
        pages[0].chart = Rect{0, 0, width, belowHeight};
        PlaceTable(pages[0], table, rows, 0, rows.size(), 0, belowHeight + Gap, measure);
        placed = rows.size();
    } else if (besideFits) {
        pages[0].chart = Rect{0, 0, besideWidth, height};
        placed = std::min(rows.size(), table.RowsIn(height));
        PlaceTable(pages[0], table, rows, 0, placed, width - table.width, 0, measure);
    } else {
        // A legend too wide to share the page: the chart alone comes first.
        pages[0].chart = whole;
    }
    while (placed < rows.size()) {
        PrintedPage& page = pages.emplace_back();
        const std::size_t last = std::min(rows.size(), placed + table.RowsIn(height));
        PlaceTable(page, table, rows, placed, last, 0, 0, measure);
        placed = last;
    }
    return pages;
}

std::vector<std::string> RunMarks(std::span<const RunTrace> traces)
{
    std::vector<std::string> marks;
    marks.reserve(traces.size());
    for (const RunTrace& trace : traces)
        marks.push_back(RunNumberText(trace));
    return marks;
}

int PrintRatio(int width, int height, double printerScale)
{
    const bool whole = printerScale >= 1 && printerScale == std::floor(printerScale);
    for (int ratio = MaxPrintRatio; ratio > 1; --ratio) {
        const long long pixels = static_cast<long long>(width) * height * ratio * ratio;
        if (pixels <= MaxPrintPixels && (!whole || static_cast<long long>(printerScale) % ratio == 0))
            return ratio;
    }
    return 1;
}

} // namespace vlnoska
