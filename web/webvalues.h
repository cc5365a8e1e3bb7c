#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/chart/model/textmeasure.h"
#include "view/valuesscroll.h"
#include "view/valuestable.h"
#include "web/webchart.h"

// The values view in the page: the window core's ValuesTable and
// ValuesScroll over the page's chart view, and the energy's small chart, as
// the desktop's values window has them. The page shows what State() says (the
// rows it shows, their cells, the runs to choose from, the summary) and
// draws the energy's chart's two layers and its text; everything it does
// (a key, the scroll bar, a click, a step to go to, a run chosen) comes
// here. Plain C++: tested natively.
//
// Example: after a run of 300 steps, Open(); SetVisible(20); Follow(65536);
// State(",") has "rows": 300, "first": 281, "current": 300 and the cells
// of steps 281 to 300 with decimal commas.
namespace vlnoska {

class ChartView;

class WebValues {
public:
    // Steps replayed at most per frame: in WebAssembly a step and its
    // measures take about 0.3 us (SoftExtended), so 16,384 take some 5 ms.
    static constexpr std::uint64_t StepsPerFrame = 16384;

    WebValues(const ChartView& chart, const TextMeasure& measure);

    // The panel is shown: the table follows the runs (Follow does nothing
    // while it is closed).
    void Open() { open_ = true; }
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }

    // Follows the chart and replays at most `budget` steps; true when what
    // the panel shows changed.
    bool Follow(std::uint64_t budget);

    // The page's actions.
    void SetVisible(int rows);
    void ScrollTo(std::uint64_t first);
    void Press(ValuesScroll::Key key);
    void Select(std::uint64_t row);
    // The field's text as a step to go to; an Error naming it when it is none.
    void GoTo(std::string_view text);
    // 0: the newest run; else a run's number.
    void ChooseRun(int run);

    // What the panel shows, as JSON: {"run", "newest", "runs": [...],
    // "rows", "ready", "first", "current", "visible", "following",
    // "summary": [lines], "cells": [[9 texts] per row shown], "spoken"},
    // numbers with the separator given.
    std::string State(std::string_view decimalSeparator) const;

    // Every row of the run shown: for the clipboard (tabs, the locale's
    // separator) or for a file (vlnoska-sim --values' CSV).
    std::string CopyRows(std::string_view decimalSeparator);
    std::string SaveRows();

    // The energy's small chart at width x height CSS pixels and the page's
    // ratio; Render draws what changed.
    WebChart& Energy() { return energy_; }
    // Renders it (see WebChart::Render) at width x height CSS pixels and
    // the ratio; the frame is kept, its text runs as JSON (the printout's
    // form: text, role, colour, x, y, rotated).
    const WebChart::Frame& RenderEnergy(int width, int height, double ratio);
    std::string EnergyTextsJson() const;
    const ValuesTable& Table() const { return table_; }
    const ValuesScroll& Scroll() const { return scroll_; }

private:
    bool open_ = false;
    WebChart energy_;
    WebChart::Frame energyFrame_;
    ValuesTable table_;
    ValuesScroll scroll_;
};

} // namespace vlnoska
