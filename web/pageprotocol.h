#pragma once

#include <string>

#include "platform/chart/model/chartpointer.h"
#include "platform/chart/model/textmeasure.h"

// The numbers the page (web/page/vlnoska.js) and the module exchange: its
// events, pointer kinds and buttons, font roles and metrics. The page takes
// them, and the window design's sizes, from PageConstantsJson() at start-up,
// so that C++ is their one source.
namespace vlnoska {

// The page's events, as the page queues them.
enum class PageEvent { None = 0, Start = 1, Stop = 2, Clear = 3, SlowToggled = 4 };

// What the pointer did on the chart.
enum class PagePointer { Press = 0, Move = 1, Release = 2, DoubleClick = 3, Wheel = 4 };

// The pointer's button, as the page numbers it (0 none, 1 left, 2 right,
// 3 middle, 4 any other), and the chart core's button for it.
// Example: ButtonOf(2) -> PointerButton::Right; ButtonOf(7) -> Other.
PointerButton ButtonOf(int pageButton);

// The chart's font roles and a font's metrics, as the page numbers them.
// Example: PageFontRole(FontRole::Label) -> 1.
int PageFontRole(FontRole role);
enum class PageFontMetric { Ascent = 0, Height = 1 };

// Every number above, the input fields' and the run buttons' order, the
// window design's sizes and its controls' places, and the equations, as one
// JSON object: {"design": {"chartWidth": 753, ...}, "events": {"None": 0,
// ...}, ..., "controls": {"Edit1": {"left": 120, "top": 88, ...}, ...},
//  "equations": [{"text": "F = −k·x", "pieces": [["Letter", "F"], ...]}, ...]}.
std::string PageConstantsJson();

} // namespace vlnoska
