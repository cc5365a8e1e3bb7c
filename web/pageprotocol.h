#pragma once

#include <string>
#include <string_view>

#include "platform/chart/model/chartpointer.h"
#include "platform/chart/model/textmeasure.h"

// The numbers the page (web/page/vlnoska.js) and the module exchange: its
// events, pointer kinds and buttons, font roles and metrics. The page takes
// them, and the window design's sizes, from PageConstantsJson() at start-up,
// so that C++ is their one source.
namespace vlnoska {

// The page's events, as the page queues them.
enum class PageEvent { None = 0, Start = 1, Stop = 2, Clear = 3, SlowToggled = 4 };

// What the page takes out of the chart's runs (see RunDataText): the
// clipboard's tab-separated rows, the CSV of a spreadsheet in the page's
// language, the plain CSV.
enum class PageData { Clipboard = 0, LocaleCsv = 1, PlainCsv = 2 };

// How far a right press on the chart may move and still open the menu
// (pixels, the sum of both directions, as Qt measures its drag distance).
// Browsers tell a page no drag distance of the system's, so the page takes
// the one of Windows' default settings for a mouse or pen (SM_CXDRAG, 4)
// and Qt's default for a finger, which wanders more.
constexpr int PageMouseClickDistance = 4;  // CSS pixels
constexpr int PageTouchClickDistance = 10; // CSS pixels
// A finger held this long without moving as far as its click distance opens
// the chart's menu, as a long press does on a touch screen.
constexpr int PageLongPressMs = 500; // ms

// The paper the page prints on: A4 landscape with a margin of 10 mm all
// round, and its printable area in page pixels (PagePixelsPerInch), rounded
// down so that the pages never spill over. Example: 1090 x 748.
constexpr int PrintPaperWidthMm = 297;
constexpr int PrintPaperHeightMm = 210;
constexpr int PrintMarginMm = 10;
constexpr int PrintAreaWidth = (PrintPaperWidthMm - 2 * PrintMarginMm) * 1000 / 254;   // page pixels
constexpr int PrintAreaHeight = (PrintPaperHeightMm - 2 * PrintMarginMm) * 1000 / 254; // page pixels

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

// A JSON string of UTF-8 text: quotes and backslashes escaped, control
// characters as \u escapes. Example: JsonString("a\"b") -> "\"a\\\"b\"".
std::string JsonString(std::string_view text);

} // namespace vlnoska
