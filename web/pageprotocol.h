#pragma once

#include <string>
#include <string_view>

#include "platform/chart/model/textmeasure.h"
#include "platform/pointer/pointerevent.h"

// The numbers the page (web/page/vlnoska.js) and the module exchange: its
// events, pointer phases, kinds and targets, font roles and metrics. The page takes
// them, and the window design's sizes, from PageConstantsJson() at start-up,
// so that C++ is their one source.
namespace vlnoska {

// The page's events, as the page queues them.
enum class PageEvent { None = 0, Start = 1, Stop = 2, Clear = 3, SlowToggled = 4 };

// What the page takes out of the chart's runs (see RunDataText): the
// clipboard's tab-separated rows, the CSV of a spreadsheet in the page's
// language, the plain CSV.
enum class PageData { Clipboard = 0, LocaleCsv = 1, PlainCsv = 2 };

// The paper the page prints on: A4 landscape with a margin of 10 mm all
// round, and its printable area in page pixels (PagePixelsPerInch), rounded
// down so that the pages never spill over. Example: 1090 x 748.
constexpr int PrintPaperWidthMm = 297;
constexpr int PrintPaperHeightMm = 210;
constexpr int PrintMarginMm = 10;
constexpr int PrintAreaWidth = (PrintPaperWidthMm - 2 * PrintMarginMm) * 1000 / 254;   // page pixels
constexpr int PrintAreaHeight = (PrintPaperHeightMm - 2 * PrintMarginMm) * 1000 / 254; // page pixels

// What a page's pointer is over: the chart or the spring.
enum class PageTarget { Chart = 0, Spring = 1 };

// A browser's pointer event as the page forwards it (its DOM numbers, as the
// browser gives them), as the cores' raw event: pointerType ("mouse",
// "pen", "touch") by PointerKind's number, `button` (-1 none, 0 left,
// 1 middle, 2 right, 3 and 4 back and forward) and `buttons` (bits 1 left,
// 2 right, 4 middle, 8 back, 16 forward), a wheel's deltaY in its deltaMode
// (0 pixels, 1 lines, 2 pages; down > 0), the event's timeStamp in ms.
// Example: a right press, PageButton(2) -> PointerButton::Right, with
// PageButtons(2) -> ButtonBit(Right); a notch of a wheel towards the user
// on Windows, PageWheelDelta(100, 0) -> -120.
PointerButton PageButton(int domButton);
unsigned PageButtons(int domButtons);
// Eighths of a degree, away from the user > 0: a notch (120) is 100 pixels,
// 3 lines or a page, rounded to the nearest (halves up).
int PageWheelDelta(double deltaY, int deltaMode);

// The module's answer to a pointer event, as bits of a number.
enum class PageAnswer { Used = 1, Menu = 2, PageMayPan = 4, Deadline = 8 };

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
