#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "view/rundata.h"

// The legend of a printout: one row per run on the chart, saying which colour
// is which run and what it was started with and reached. Colours repeat every
// four runs, so the run's number is what tells the traces apart on paper. No
// Qt: every shell that prints shows the same rows.
namespace vlnoska {

// One run: its number, its trace's colour, and the texts of the columns of
// LegendHeader (the number among them).
struct LegendRow {
    int run = 0;
    TColor colour = 0;
    std::vector<std::string> cells;
    friend bool operator==(const LegendRow&, const LegendRow&) = default;
};

// A run's number as the printout shows it, in the legend and beside its
// trace: "1" for the first run (RunTrace::run).
std::string RunNumberText(const RunTrace& trace);

// The column titles: run, m, k, x0, steps, last t, last x, with units, in
// the language spoken ("Run", "Steps"; "Běh", "Kroky" in Czech).
std::vector<std::string> LegendHeader();

// The rows of the traces, in their order. Numbers are in their shortest
// round-trip form with `decimalSeparator`; what a run lacks (inputs that never
// converted, points not yet made) is a dash. Example, separator ",", the
// default run after two steps:
//   {1, red, {"1", "1", "1", "15", "2", "0,1", "14,88759375"}}
std::vector<LegendRow> RunLegend(std::span<const RunTrace> traces, std::string_view decimalSeparator);

} // namespace vlnoska
