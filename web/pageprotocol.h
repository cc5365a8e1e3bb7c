#pragma once

#include <string>
#include <string_view>

#include "platform/chart/model/chartpointer.h"
#include "platform/chart/model/textmeasure.h"
#include "view/interfacemodel.h"

// The numbers and names the page's script (web/page/*.js) and the module
// exchange: its events, pointer kinds and buttons, font roles and metrics,
// and what the page's script takes of the interface's model. The page takes
// them from PageConstantsJson() at start-up, so that C++ is their one source.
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

// The printable area of the paper the page prints on (InterfaceModel::Paper),
// page pixels. Example: 1090 x 748.
constexpr int PrintAreaWidth = InterfaceModel::Paper.AreaWidth();   // page pixels
constexpr int PrintAreaHeight = InterfaceModel::Paper.AreaHeight(); // page pixels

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

// Every number above and what the page's script takes of the interface, as
// one JSON object, which the build writes into the page (PageMarkup), so
// that the module neither makes nor keeps it: {"design": {"chartWidth":
// 753, "chartHeight": 690}, "events": {"None": 0, ...}, "pointerKinds":
// {...}, "pointerButtons": {...}, ..., "fields": ["Edit1", "Edit2", "Edit4"]
// (by InputField), "runButtons": ["Button1", "Button3"] (by RunButton),
// "clicks": {"Button1": 1, ...} (the event each control's click posts),
// "slowMode": "CheckBox1", "described": {"runs": {"control": "Chart1",
// "description": "Chart1Description"}, ...}, "tabChain": [...], "fonts":
// [{"css": "bold 14px ...", ...}] (by page font role), "menus": [{"id":
// "chartMenu", "owner": "Chart1", "openKeys": [...], "entries": [{"id":
// "copyData", "keys": {"ctrl": true, ..., "key": "c", "code": "KeyC"},
// "needs": "data", "failureKey": "failure.copyData", ...}]}], "csvDialog":
// {...}, "files": {...}, "equations": [{"text": "F = −k·x", "pieces":
// [["Letter", "F"], ...]}, ...]}. No text in it needs translating: the
// page takes those by key (PageTexts).
std::string PageConstantsJson();

// The interface's model as the page's tests hold the page against it: the
// main window's controls (name, kind, parent, box, caption, tab order,
// enabled, accessible name, description), the tab chain, the menus and the
// CSV dialog, with every text as the user's language shows it.
std::string InterfaceJson();

} // namespace vlnoska
