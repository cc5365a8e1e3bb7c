#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/chart/model/textmeasure.h"
#include "platform/pointer/pointerevent.h"
#include "view/equationlayout.h"
#include "view/interfacemodel.h"

// The numbers and names the page's script (web/page/*.js) and the module
// exchange: its events, pointer phases, kinds and targets, the module's
// answer to a pointer, font roles and metrics, and what the page's script
// takes of the interface's model. The build writes them into the page
// (PageConstantsJson()), so that C++ is their one source.
namespace vlnoska {

// The page's events, as the page queues them.
enum class PageEvent { None = 0, Start = 1, Stop = 2, Clear = 3, SlowToggled = 4 };

// What the page takes out of the chart's runs (see RunDataText): the
// clipboard's tab-separated rows, the CSV of a spreadsheet in the page's
// language, the plain CSV.
enum class PageData { Clipboard = 0, LocaleCsv = 1, PlainCsv = 2 };

// The printable area of the paper the page prints on (InterfaceModel::Paper),
// page pixels. Example: 1090 x 748.
constexpr int PrintAreaWidth = InterfaceModel::Paper.AreaWidth();   // page pixels
constexpr int PrintAreaHeight = InterfaceModel::Paper.AreaHeight(); // page pixels

// CSS's pixels per inch: a CSS pixel is 1/96 inch, whatever the screen.
constexpr double CssPixelsPerInch = 96;
// The equation panel's type in CSS pixels (EquationLayout::TypePixels): 16.
constexpr int EquationTypePixels = static_cast<int>(EquationLayout::TypePixels(CssPixelsPerInch));
static_assert(EquationTypePixels == EquationLayout::TypePixels(CssPixelsPerInch), "the type in whole CSS pixels");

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

// Every number above and what the page's script takes of the interface, as
// one JSON object, which the build writes into the page (PageMarkup), so
// that the module neither makes nor keeps it: {"design": {"chartWidth":
// 753, "chartHeight": 690}, "events": {"None": 0, ...}, "pointerPhases":
// {"Down": 0, ...}, "pointerKinds": {"mouse": 0, "pen": 1, "touch": 2},
// "pointerTargets": {...}, "pointerAnswer": {"Used": 1, ...}, ..., "fields": ["Edit1", "Edit2", "Edit4"]
// (by InputField), "runButtons": ["Button1", "Button3"] (by RunButton),
// "clicks": {"Button1": 1, ...} (the event each control's click posts),
// "slowMode": "CheckBox1", "described": {"runs": {"control": "Chart1",
// "description": "Chart1Description"}, ...}, "tabChain": [...], "fonts":
// [{"css": "bold 14px ...", ...}] (by page font role), "menus": [{"id":
// "chartMenu", "owner": "Chart1", "openKeys": [...], "entries": [{"id":
// "copyData", "keys": {"ctrl": true, ..., "key": "c", "code": "KeyC"},
// "needs": "data", "failureKey": "failure.copyData", ...}]}], "csvDialog":
// {...}, "files": {...}, "equations": {"lines": ["F = −k·x", ...], "faces":
// {"letter": "italic 16px \"Liberation Serif\", ...", "sign": "16px ..."},
// "runs": [["F", true], ["=", false], ...] (EquationLayout::Runs, true for
// italic)}}. No text in it needs translating: the page takes those by key
// (PageTexts).
std::string PageConstantsJson();

// The interface's model as the page's tests hold the page against it: the
// main window's controls (name, kind, parent, box, caption, tab order,
// enabled, accessible name, description), the tab chain, the menus and the
// CSV dialog, with every text as the user's language shows it; the window's
// font and face colour ([240, 240, 240]), the equation panel's colours
// ("equationColours": "ink", "paper", "shadow"), and the flowing layouts' text
// sizes (PageLayout: "caption", "captionLine", "touch", "stackedLabel", CSS px).
std::string InterfaceJson();

// The question before a save of more rows than a sheet has, for the page:
// {"every", "question", "everyButton", "allButton", "cancel"}, the last two
// the model's texts in the user's language.
std::string SheetOfferJson(std::size_t every, const std::string& question, const std::string& everyButton);

} // namespace vlnoska
