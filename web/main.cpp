// The browser edition's entry points, called by the page's script (web/page/*.js).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/guard.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "view/equationlayout.h"
#include "view/interfacemodel.h"
#include "view/spreadsheetlimit.h"
#include "view/uilanguage.h"
#include "web/canvaspixels.h"
#include "web/pagebindings.h"
#include "web/pagelayout.h"
#include "web/pageprotocol.h"
#include "web/pagetexts.h"
#include "web/webshell.h"
#include "web/webtextmeasure.h"

namespace {

vlnoska::PageBindings page;
vlnoska::WebTextMeasure measure;
vlnoska::WebShell* shell = nullptr;

// The window, once vlnoska_create has built it.
vlnoska::WebShell& Shell()
{
    if (shell == nullptr)
        throw vlnoska::Error("The page's window could not be built");
    return *shell;
}

// What the data and print entries hand to the page, until it releases it.
std::string& Kept()
{
    static std::string text;
    return text;
}

// The printout's raster as the page's canvas takes it, until the page releases it.
vlnoska::CanvasPixels& PrintedRaster()
{
    static vlnoska::CanvasPixels raster;
    return raster;
}

// The equation panel's runs' measures as the page writes them: three
// numbers a run (vlnoska_equation_measures).
std::vector<double>& EquationMeasures()
{
    static std::vector<double> numbers(3 * vlnoska::EquationLayout::Runs().size());
    return numbers;
}

// The error box's text of the last entry that failed.
std::string& LastError()
{
    static std::string text;
    return text;
}

// Every entry runs inside the one error guard (Guard), so that no exception
// leaves the module: an entry's error goes to the page's error box, which
// opens once the entry has returned, and the entry gives `failed`.
template <typename Entry>
void Guarded(const Entry& entry)
{
    if (const std::optional<std::string> error = vlnoska::Guard(entry))
        page.ReportError(vlnoska::ErrorBoxText(*error));
}
template <typename Result, typename Entry>
Result Guarded(Result failed, const Entry& entry)
{
    Result result = failed;
    Guarded([&] { result = entry(); });
    return result;
}

// An entry that makes something for the page: on an error (a failed
// allocation, most likely) what it kept is freed, its text is left for the
// page (vlnoska_take_error) and it gives null.
template <typename Entry>
const char* Made(const Entry& entry)
{
    const char* made = nullptr;
    if (const std::optional<std::string> error = vlnoska::Guard([&] { made = entry(); })) {
        std::string().swap(Kept());
        PrintedRaster().Release();
        if (shell != nullptr)
            shell->ReleasePrintout();
        LastError() = vlnoska::ErrorBoxText(*error);
    }
    return made;
}

// What the module answers the page about a pointer: PageAnswer bits, the
// menu's point (the target's pixels), the deadline (ms).
const double* PointerAnswer(const vlnoska::PointerOutcome& outcome)
{
    using vlnoska::PageAnswer;
    static double out[4];
    const auto bit = [](bool on, PageAnswer a) { return on ? static_cast<int>(a) : 0; };
    out[0] = bit(outcome.used, PageAnswer::Used) | bit(outcome.menu, PageAnswer::Menu)
        | bit(outcome.pageMayPan, PageAnswer::PageMayPan) | bit(outcome.deadline.has_value(), PageAnswer::Deadline);
    out[1] = outcome.menuX;
    out[2] = outcome.menuY;
    out[3] = outcome.deadline.value_or(0);
    return out;
}

} // namespace

extern "C" {

// A text of the page's beyond the design's, by its key (see PageTexts), in
// the user's language; empty for a key that has none.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_page_text(const char* key)
{
    static std::string text;
    Guarded([key] { text = vlnoska::PageTextOf(key); });
    return text.c_str();
}

// The interface's language chosen from the browser's (`languages`,
// navigator.languages joined by commas, the most wanted first), before the
// page asks for its texts; returns it ("en", "cs"), for the page's lang.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_set_languages(const char* languages)
{
    Guarded([languages] {
        std::vector<std::string> preferred;
        for (std::string_view list = languages; !list.empty();) {
            const std::size_t comma = std::min(list.find(','), list.size());
            preferred.emplace_back(list.substr(0, comma));
            list.remove_prefix(std::min(comma + 1, list.size()));
        }
        vlnoska::SetLanguage(vlnoska::ChooseLanguage(preferred));
    });
    return vlnoska::Language().c_str();
}

// Builds the window: decimal separator of the page's language, then the
// controller's FormCreate.
EMSCRIPTEN_KEEPALIVE void vlnoska_create(const char* decimalSeparator)
{
    Guarded([decimalSeparator] {
        vlnoska::SetDecimalSeparator(decimalSeparator);
        shell = new vlnoska::WebShell(page, measure);
        shell->Present();
    });
}

// Handles the queued clicks (a Start returns when its run has ended); a
// handler's error is shown in the error box, as on the desktop, before it
// returns.
EMSCRIPTEN_KEEPALIVE void vlnoska_dispatch()
{
    Guarded([] { Shell().Dispatch(); });
}

// Device pixels per CSS pixel of the page's screen.
EMSCRIPTEN_KEEPALIVE void vlnoska_set_device_ratio(double ratio)
{
    Guarded([ratio] { Shell().SetDeviceRatio(ratio); });
}

// The page's layout for a viewport of width x height CSS px (touch: 1 for a
// touch screen), as PageLayout::Kind numbers it.
EMSCRIPTEN_KEEPALIVE int vlnoska_layout(int width, int height, int touch)
{
    return static_cast<int>(vlnoska::PageLayout::Choose(width, height, touch != 0));
}

// The chart's and the left column's boxes in the Window layout of a viewport
// of width x height CSS px, by the desktop window's resize rule: [left, top,
// right, bottom) each.
EMSCRIPTEN_KEEPALIVE const int* vlnoska_window_chart(int width, int height)
{
    static int out[4];
    const vlnoska::Rect box = vlnoska::PageLayout::WindowChart(width, height);
    out[0] = box.left;
    out[1] = box.top;
    out[2] = box.right;
    out[3] = box.bottom;
    return out;
}
EMSCRIPTEN_KEEPALIVE const int* vlnoska_window_column(int width, int height)
{
    static int out[4];
    const vlnoska::Rect box = vlnoska::PageLayout::WindowColumn(width, height);
    out[0] = box.left;
    out[1] = box.top;
    out[2] = box.right;
    out[3] = box.bottom;
    return out;
}

// The stage's height in a flowing layout, CSS px: beside the controls, or
// below them from `top` (see PageLayout::StageHeight).
EMSCRIPTEN_KEEPALIVE int vlnoska_stage_height(int viewportHeight)
{
    return vlnoska::PageLayout::StageHeight(viewportHeight);
}
EMSCRIPTEN_KEEPALIVE int vlnoska_stage_height_below(int viewportHeight, double top)
{
    return vlnoska::PageLayout::StageHeightBelow(viewportHeight, top);
}

// Device pixels per pixel of the spring's figure in the flowing layout
// `kind` (PageLayout::Kind) of a viewport `viewportWidth` CSS px wide, the
// spring's cell `cellWidth` wide and the stage `stageHeight` high (see
// PageLayout::SpringFactorIn).
EMSCRIPTEN_KEEPALIVE int vlnoska_spring_factor_in(int kind, double ratio, int viewportWidth, int cellWidth,
                                                  int stageHeight)
{
    return vlnoska::PageLayout::SpringFactorIn(static_cast<vlnoska::PageLayout::Kind>(kind), ratio, viewportWidth,
                                               cellWidth, stageHeight);
}

// The page's layout: the chart's size in CSS px and the spring's device
// pixels per figure pixel (0: the device ratio's whole part); both drawn anew
// (the traces and a zoom kept). Returns the spring's factor it is shown at.
EMSCRIPTEN_KEEPALIVE int vlnoska_set_layout(int chartWidth, int chartHeight, int springFactor)
{
    return Guarded(0, [=] {
        Shell().SetSpringFactor(springFactor);
        Shell().SetChartSize(chartWidth, chartHeight);
        return Shell().SpringFactor();
    });
}

// The equation panel's runs' measures (EquationLayout::Runs, the page's
// constants' equations.runs), as the page writes them before it asks for the
// layout: for each run its advance, its ink's left and its ink's right from
// the pen, CSS px, in the run's face.
EMSCRIPTEN_KEEPALIVE double* vlnoska_equation_measures()
{
    return EquationMeasures().data();
}

// The equation panel at `ratio` device pixels per CSS pixel, laid out by
// EquationLayout from the measures the page wrote: each run's baseline start
// (x, y), then the fraction's bar [left, top, right, bottom), device pixels
// from the picture's corner. Null after an error (the error box opens).
EMSCRIPTEN_KEEPALIVE const int* vlnoska_equation_layout(double ratio)
{
    static std::vector<int> out;
    return Guarded(static_cast<const int*>(nullptr), [ratio]() -> const int* {
        const std::vector<double>& numbers = EquationMeasures();
        std::vector<vlnoska::EquationLayout::Measure> measures;
        for (std::size_t i = 0; i + 2 < numbers.size(); i += 3)
            measures.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
        const vlnoska::EquationLayout::Placed placed
            = vlnoska::EquationLayout::LayOut(measures, vlnoska::CssPixelsPerInch, vlnoska::CssPixelsPerInch, ratio);
        out.clear();
        for (const vlnoska::EquationLayout::Placed::Point& point : placed.runs) {
            out.push_back(point.x);
            out.push_back(point.y);
        }
        out.insert(out.end(), {placed.bar.left, placed.bar.top, placed.bar.right, placed.bar.bottom});
        return out.data();
    });
}

// A browser's pointer event on `target` (PageTarget), forwarded as the
// browser gave it (see PageButton): phase and kind as the page's constants
// number them, the pointer's id, its timeStamp (ms), the point in the
// target's pixels, button and buttons, a wheel's deltaY and deltaMode.
// Returns [answer bits, menu x, menu y, deadline]: Used, the page keeps the
// browser from acting on the event; Menu, it opens the target's menu at the
// point; PageMayPan, a finger may pan the page from the chart next
// (touch-action); Deadline, it calls vlnoska_pointer_tick at that time.
EMSCRIPTEN_KEEPALIVE const double* vlnoska_pointer(int target, int phase, int kind, int id, double time, int x, int y,
                                                   int button, int buttons, double wheelY, int wheelMode)
{
    vlnoska::PointerEvent e;
    e.phase = static_cast<vlnoska::PointerPhase>(phase);
    e.kind = static_cast<vlnoska::PointerKind>(kind);
    e.id = id;
    e.time = time;
    e.x = x;
    e.y = y;
    e.button = vlnoska::PageButton(button);
    e.buttons = vlnoska::PageButtons(buttons);
    e.wheelDelta = e.phase == vlnoska::PointerPhase::Wheel ? vlnoska::PageWheelDelta(wheelY, wheelMode) : 0;
    return PointerAnswer(Guarded(vlnoska::PointerOutcome{},
                                 [&] { return Shell().Pointer(static_cast<vlnoska::PageTarget>(target), e); }));
}

// The deadline vlnoska_pointer gave for `target` has come: `now`, ms on
// the events' clock (performance.now). The same answer.
EMSCRIPTEN_KEEPALIVE const double* vlnoska_pointer_tick(int target, double now)
{
    return PointerAnswer(Guarded(vlnoska::PointerOutcome{},
                                 [=] { return Shell().Tick(static_cast<vlnoska::PageTarget>(target), now); }));
}

// The chart's key at place `binding` of the model's chart keys (the page's
// constants list them in that order) was pressed while the chart has the
// keyboard. The same answer as vlnoska_pointer's.
EMSCRIPTEN_KEEPALIVE const double* vlnoska_chart_key(int binding)
{
    return PointerAnswer(Guarded(vlnoska::PointerOutcome{}, [=] {
        return binding < 0 ? vlnoska::PointerOutcome{} : Shell().ChartKey(static_cast<std::size_t>(binding));
    }));
}

// 1 while a finger may pan the page upright from the chart (the chart is not
// zoomed): the page's touch-action for it. Changes nothing.
EMSCRIPTEN_KEEPALIVE int vlnoska_page_may_pan()
{
    return Guarded(0, [] { return Shell().Chart().Pointer().PageMayPan() ? 1 : 0; });
}

// 1 when a click on an open menu's entry at `now` (ms) is a choice.
EMSCRIPTEN_KEEPALIVE int vlnoska_menu_choice_allowed(double now)
{
    return Guarded(1, [now] { return Shell().MenuChoiceAllowed(now) ? 1 : 0; });
}

// A key opened the chart's menu at `now` (ms): returns how far inside the
// chart's top-left corner it opens, chart pixels both ways.
EMSCRIPTEN_KEEPALIVE int vlnoska_key_menu(double now)
{
    return Guarded(vlnoska::ChartPointer::KeyMenuInset, [now] { return Shell().KeyMenuOpened(now); });
}

// 1 when the browser may show its own context menu at `now` (ms).
EMSCRIPTEN_KEEPALIVE int vlnoska_browser_menu_allowed(double now)
{
    return Guarded(1, [now] { return Shell().BrowserMenuAllowed(now) ? 1 : 0; });
}

// 1 when some trace has a point (the menu's data entries are live).
EMSCRIPTEN_KEEPALIVE int vlnoska_has_run_data()
{
    return Guarded(0, [] { return Shell().HasRunData() ? 1 : 0; });
}

// 1 once a frame of the spring has been drawn (its picture entries are live).
EMSCRIPTEN_KEEPALIVE int vlnoska_has_spring_picture()
{
    return Guarded(0, [] { return Shell().HasSpringPicture() ? 1 : 0; });
}

// 1 when the page language's spreadsheet CSV differs from the plain one.
EMSCRIPTEN_KEEPALIVE int vlnoska_csv_choice()
{
    return Guarded(0, [] { return vlnoska::WebShell::CsvChoice() ? 1 : 0; });
}

// A long copy or save in slices (see WebShell::BeginData): the data rows
// of `kind` at every `every`-th step, without starting (vlnoska_data_rows) or
// as the work begun (vlnoska_data_begin); the header and up to `rows` rows
// more, kept until the next call or vlnoska_release, null once a Clear has
// dropped the work or after an error (vlnoska_data_slice); 1 once all are
// written; the work dropped.
EMSCRIPTEN_KEEPALIVE double vlnoska_data_rows(int kind, double every)
{
    return Guarded(0.0, [=] {
        return static_cast<double>(
            Shell().DataRows(static_cast<vlnoska::PageData>(kind), every >= 1 ? static_cast<std::size_t>(every) : 1));
    });
}

EMSCRIPTEN_KEEPALIVE double vlnoska_data_begin(int kind, double every)
{
    return Guarded(-1.0, [=] {
        return static_cast<double>(
            Shell().BeginData(static_cast<vlnoska::PageData>(kind), every >= 1 ? static_cast<std::size_t>(every) : 1));
    });
}

EMSCRIPTEN_KEEPALIVE const char* vlnoska_data_slice(int rows)
{
    return Made([rows]() -> const char* {
        std::string().swap(Kept());
        if (!Shell().DataActive())
            return nullptr;
        Kept() = Shell().DataSlice(rows > 0 ? static_cast<std::size_t>(rows) : 0);
        return Kept().c_str();
    });
}

EMSCRIPTEN_KEEPALIVE int vlnoska_data_active()
{
    return Guarded(0, [] { return Shell().DataActive() ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE double vlnoska_data_written()
{
    return Guarded(0.0, [] { return static_cast<double>(Shell().DataWritten()); });
}

EMSCRIPTEN_KEEPALIVE int vlnoska_data_done()
{
    return Guarded(0, [] { return Shell().DataDone() ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE void vlnoska_data_end()
{
    Guarded([] {
        Shell().EndData();
        std::string().swap(Kept());
    });
}

// What a copy of `rows` data rows too many for a spreadsheet's clipboard
// says, offering a file instead (SpreadsheetLimit); "" when they fit.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_too_many_to_copy(double rows)
{
    return Made([rows] {
        std::string().swap(Kept());
        const auto n = static_cast<std::size_t>(rows > 0 ? rows : 0);
        Kept() = vlnoska::SpreadsheetLimit::TooMany(n) ? vlnoska::SpreadsheetLimit::TooManyToCopy(n) : std::string();
        return Kept().c_str();
    });
}

// Before a save of `kind`: what the page asks when the CSV a spreadsheet
// opens would have more rows than a sheet (WebShell::SheetOfferFor), as
// JSON {"every", "question", "everyButton", "allButton", "cancel"}; "" when
// nothing is to be asked.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_sheet_offer(int kind)
{
    return Made([kind] {
        std::string().swap(Kept());
        const vlnoska::WebShell::SheetOffer offer = Shell().SheetOfferFor(static_cast<vlnoska::PageData>(kind));
        if (offer.every > 1)
            Kept() = vlnoska::SheetOfferJson(offer.every, offer.question, offer.everyButton);
        return Kept().c_str();
    });
}

// The printout on pages of width x height page pixels, as JSON (see
// WebPrintout::Json), kept with its raster until vlnoska_release; null after
// an error.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_printout(int width, int height)
{
    return Made([width, height] {
        std::string().swap(Kept()); // the last text's memory first
        Kept() = Shell().MakePrintout(width, height).Json();
        return Kept().c_str();
    });
}

// The printout's raster in a canvas's byte order (see CanvasPixels), its
// width to a row, kept until vlnoska_release; null after an error.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vlnoska_printout_raster()
{
    return reinterpret_cast<const std::uint8_t*>(Made([] {
        const vlnoska::WebPrintout* printout = shell != nullptr ? shell->Printout() : nullptr;
        if (printout == nullptr)
            return static_cast<const char*>(nullptr);
        const vlnoska::PixelBuffer& raster = printout->Raster();
        PrintedRaster().Update(raster, vlnoska::Rect{0, 0, raster.Width(), raster.Height()});
        return reinterpret_cast<const char*>(PrintedRaster().Bytes());
    }));
}

// Frees what vlnoska_data_slice and vlnoska_printout kept.
EMSCRIPTEN_KEEPALIVE void vlnoska_release()
{
    std::string().swap(Kept());
    PrintedRaster().Release();
    if (shell != nullptr)
        shell->ReleasePrintout();
}

// The error box's text of a failure of the page's own: the command's own
// words (`failure`) and the browser's reason (see FailureMessage).
EMSCRIPTEN_KEEPALIVE const char* vlnoska_failure_text(const char* failure, const char* reason)
{
    static std::string text;
    Guarded([=] { text = vlnoska::ErrorBoxText(vlnoska::InterfaceModel::FailureMessage(failure, reason)); });
    return text.c_str();
}

// The error box's text of the last failed call above, then forgets it.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_take_error()
{
    static std::string text;
    text = std::move(LastError());
    LastError().clear();
    return text.c_str();
}

// The readout (the pointers' comes with their events): the pointer gone
// from the chart (leave), the keyboard's start from the chart's menu (1 when
// a point is marked), a step (ReadoutStep), its end; vlnoska_readout says
// what the page shows beside the mark (WebShell::ReadoutJson), valid until
// the next call.
EMSCRIPTEN_KEEPALIVE void vlnoska_readout_leave()
{
    Guarded([] { Shell().ReadoutLeave(); });
}
EMSCRIPTEN_KEEPALIVE int vlnoska_readout_start()
{
    return Guarded(0, [] { return Shell().ReadoutStart() ? 1 : 0; });
}
EMSCRIPTEN_KEEPALIVE void vlnoska_readout_step(int step)
{
    Guarded([step] { Shell().ReadoutStep(static_cast<vlnoska::ReadoutStep>(step)); });
}
EMSCRIPTEN_KEEPALIVE void vlnoska_readout_end()
{
    Guarded([] { Shell().ReadoutEnd(); });
}
EMSCRIPTEN_KEEPALIVE const char* vlnoska_readout()
{
    static std::string text;
    Guarded([] { text = Shell().ReadoutJson(); });
    return text.c_str();
}

// The chart menu's "Exact solution", on (1) or off (0).
EMSCRIPTEN_KEEPALIVE void vlnoska_exact_solution(int shown)
{
    Guarded([shown] { Shell().ShowExactSolutions(shown != 0); });
}

// The values view's panel: opened (1) or closed (0); while open it follows
// the runs, and vlnoska_values_follow replays on between runs (returns 1
// when what it shows changed).
EMSCRIPTEN_KEEPALIVE void vlnoska_values_open(int open)
{
    Guarded([open] {
        if (open != 0)
            Shell().Values().Open();
        else
            Shell().Values().Close();
        Shell().Values().Follow(vlnoska::WebValues::StepsPerFrame);
    });
}
EMSCRIPTEN_KEEPALIVE int vlnoska_values_follow()
{
    return Guarded(0, [] { return Shell().Values().Follow(vlnoska::WebValues::StepsPerFrame) ? 1 : 0; });
}

// What the panel shows (WebValues::State), as JSON in the page language's
// decimal separator; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_values_state()
{
    static std::string text;
    Guarded([] { text = Shell().Values().State(vlnoska::DecimalSeparator()); });
    return text.c_str();
}

// The panel's actions: `action` 0 the rows it has room for (`value`), 1 the
// scroll bar's first row, 2 a key (ValuesScroll::Key), 3 a click on a row,
// 4 a run chosen (0: the newest).
EMSCRIPTEN_KEEPALIVE void vlnoska_values_action(int action, double value)
{
    Guarded([action, value] {
        vlnoska::WebValues& v = Shell().Values();
        const auto row = static_cast<std::uint64_t>(value > 0 ? value : 0);
        switch (action) {
        case 0:
            v.SetVisible(static_cast<int>(value));
            break;
        case 1:
            v.ScrollTo(row);
            break;
        case 2:
            v.Press(static_cast<vlnoska::ValuesScroll::Key>(static_cast<int>(value)));
            break;
        case 3:
            v.Select(row);
            break;
        case 4:
            v.ChooseRun(static_cast<int>(value));
            break;
        default:
            break;
        }
    });
}

// "Go to step": the field's text; 0 when it names no step of the run (the
// error box says so).
EMSCRIPTEN_KEEPALIVE int vlnoska_values_go_to(const char* text)
{
    return Guarded(0, [text] {
        Shell().Values().GoTo(text);
        return 1;
    });
}

// Every row of the run shown: 0 for the clipboard, 1 for a CSV file; kept
// until vlnoska_release; null after an error (vlnoska_take_error).
EMSCRIPTEN_KEEPALIVE const char* vlnoska_values_rows(int kind)
{
    return Made([kind] {
        std::string().swap(Kept());
        Kept() = kind == 0 ? Shell().Values().CopyRows(vlnoska::DecimalSeparator()) : Shell().Values().SaveRows();
        return Kept().c_str();
    });
}

// The energy's chart at width x height CSS pixels and the device ratio:
// [whole, left, top, right, bottom of the damage, device width, device
// height]; its layers by vlnoska_values_energy_layer (0 the decoration, 1 the
// traces), its text runs (when whole) by vlnoska_values_energy_texts.
EMSCRIPTEN_KEEPALIVE const int* vlnoska_values_energy(int width, int height, double ratio)
{
    static int out[7];
    Guarded([=] {
        const vlnoska::WebChart::Frame& frame = Shell().Values().RenderEnergy(width, height, ratio);
        const vlnoska::WebChart& energy = Shell().Values().Energy();
        // The page copies one box of the small chart's traces: all of the
        // boxes that changed, united.
        vlnoska::Rect damage;
        for (const vlnoska::Rect& box : frame.damage)
            damage = damage.United(box);
        out[0] = frame.whole ? 1 : 0;
        out[1] = damage.left;
        out[2] = damage.top;
        out[3] = damage.right;
        out[4] = damage.bottom;
        out[5] = energy.Traces().Width();
        out[6] = energy.Traces().Height();
    });
    return out;
}
EMSCRIPTEN_KEEPALIVE const char* vlnoska_values_energy_texts()
{
    static std::string text;
    Guarded([] { text = Shell().Values().EnergyTextsJson(); });
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* vlnoska_values_energy_layer(int layer)
{
    vlnoska::WebChart& energy = Shell().Values().Energy();
    return (layer == 0 ? energy.Decoration() : energy.Traces()).Pixels().data();
}

} // extern "C"
