/*
 * Turns each trace into a row of finished text. The cells are pushed in the order of
 * LegendHeader's titles, so a column added or moved in one must change in the other too.
 */
#include "view/runlegend.h"

#include <algorithm>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/shortestdecimal.h"
#include "view/runcolor.h"
#include "view/uitext.h"

namespace vlnoska {

namespace {

// What stands for a value a run does not have (an en dash).
constexpr const char* Missing = "\u2013";

std::string Number(double value, std::string_view separator)
{
    std::string text;
    AppendShortestDecimal(text, value, separator);
    return text;
}

} // namespace

std::string RunNumberText(const RunTrace& trace)
{
    return std::to_string(trace.run);
}

std::vector<std::string> LegendHeader()
{
    // The quantities' symbols and units are the same in every language.
    return {Translate(VLNOSKA_TEXT("Printout", "Run")),
            "m [kg]",
            "k [N/m]",
            "x0 [m]",
            Translate(VLNOSKA_TEXT("Printout", "Steps")),
            Translate(VLNOSKA_TEXT("Printout", "last t [s]")),
            Translate(VLNOSKA_TEXT("Printout", "last x [m]"))};
}

std::vector<LegendRow> RunLegend(std::span<const RunTrace> traces, std::string_view decimalSeparator)
{
    std::vector<LegendRow> rows;
    rows.reserve(traces.size());
    for (const RunTrace& trace : traces) {
        LegendRow row;
        row.run = trace.run;
        // Runs count from 1, colours from 0: run 5 has index 4 and is red again, like run 1.
        row.colour = RunColor(trace.run - 1);
        row.cells.push_back(RunNumberText(trace));
        // The zeros only fill the list when there are no inputs: the test in the body then shows
        // the dash three times, while a real input of 0 is shown as 0.
        for (const double input : {trace.inputs ? trace.inputs->m : 0.0, trace.inputs ? trace.inputs->k : 0.0,
                                   trace.inputs ? trace.inputs->x0 : 0.0})
            row.cells.push_back(trace.inputs ? Number(input, decimalSeparator) : Missing);
        // The shorter of t and x decides, so count - 1 is a valid index in both.
        const std::size_t count
            = trace.t != nullptr && trace.x != nullptr ? std::min(trace.t->Size(), trace.x->Size()) : 0;
        // A run without points shows 0 steps here, but dashes for its last t and x.
        row.cells.push_back(std::to_string(count));
        row.cells.push_back(count > 0 ? Number((*trace.t)[count - 1], decimalSeparator) : Missing);
        row.cells.push_back(count > 0 ? Number(trace.x->Value(count - 1), decimalSeparator) : Missing);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vlnoska
