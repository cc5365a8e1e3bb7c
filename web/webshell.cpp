#include "web/webshell.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <utility>

#include "platform/canvas/pixelmagnification.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/guard.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "view/interfacemodel.h"
#include "view/readouttext.h"
#include "view/rundata.h"
#include "view/spreadsheetlimit.h"
#include "view/windowdesign.h"

namespace vlnoska {

WebShell::WebShell(PageSide& page, const TextMeasure& measure)
    : page_(page),
      measure_(measure),
      chart_(WindowDesign::ChartWidth, WindowDesign::ChartHeight, measure),
      window_(chart_.Model(), WindowDesign::ImageWidth, WindowDesign::ImageHeight),
      controller_(*this),
      values_(window_.Chart(), measure)
{
    chart_.Model().SetDecimalSeparator(DecimalSeparator());
    controller_.FormCreate();
    page_.Announce(window_.Described(DecimalSeparator()));
}

void WebShell::SetChartSize(int width, int height)
{
    chart_.SetSize(width, height);
    Present();
}

void WebShell::SetSpringFactor(int factor)
{
    const int next = factor > 0 ? factor : 0;
    if (next == springFactor_)
        return;
    springFactor_ = next;
    springWhole_ = true;
    Present();
}

void WebShell::SetDeviceRatio(double ratio)
{
    chart_.SetDeviceRatio(ratio);
    springWhole_ = true;
    Present();
}

int WebShell::SpringFactor() const
{
    return springFactor_ > 0 ? springFactor_ : PixelMagnification::Factor(chart_.DeviceRatio());
}

bool WebShell::PresentSpring()
{
    Rect box = window_.Present().spring;
    springDrawn_ = springDrawn_ || !box.Empty();
    const double ratio = chart_.DeviceRatio(); // the page's, made valid
    const int factor = SpringFactor();
    const PixelBuffer& pixels = window_.Spring().Pixels();
    if (springWhole_) {
        springWhole_ = false;
        springShown_ = PixelBuffer(pixels.Width() * factor, pixels.Height() * factor);
        box = Rect{0, 0, pixels.Width(), pixels.Height()};
    }
    if (box.Empty())
        return false;
    PixelView shown = springShown_.View();
    // The box's square of device pixels, then the box itself in them.
    shown.bits += box.top * factor * shown.stride + box.left * factor * 4;
    shown.width = box.Width() * factor;
    shown.height = box.Height() * factor;
    PixelMagnification::Magnify(pixels, box, factor, shown);
    page_.Spring(springShown_, Rect{box.left * factor, box.top * factor, box.right * factor, box.bottom * factor},
                 factor / ratio);
    return true;
}

void WebShell::Present()
{
    const WebChart::Frame frame = chart_.Render();
    if (frame.whole) {
        page_.ChartDecoration(chart_.Decoration(), chart_.DeviceRatio(), frame.decorated, frame.texts);
    }
    if (frame.Changed())
        page_.ChartTraces(chart_.Traces(), frame.damage);
    const bool springChanged = PresentSpring();
    // The values view follows the run at the frame rate (a few ms of replay
    // a frame: WebValues::StepsPerFrame).
    if (values_.Follow(WebValues::StepsPerFrame))
        page_.ValuesChanged();
    if (!frame.Changed() && !springChanged)
        return;
    const ChartView& view = window_.Chart();
    page_.Describe(PageDescription{view.RunIndex() + 1,
                                   view.RunIndex() >= 0 ? static_cast<int>(view.Trace(view.RunIndex()).Count()) : 0,
                                   chart_.Model().VisibleRange()});
}

void WebShell::ReadoutLeave()
{
    if (!keyboardReadout_ && chart_.ReadoutPointer().Leave()) {
        chart_.ReadoutMoved();
        Present();
        page_.ReadoutChanged();
    }
}

bool WebShell::ReadoutStart()
{
    keyboardReadout_ = chart_.Readout().Start();
    chart_.ReadoutMoved();
    Present();
    return keyboardReadout_;
}

void WebShell::ReadoutStep(vlnoska::ReadoutStep step)
{
    if (chart_.Readout().Step(step)) {
        chart_.ReadoutMoved();
        Present();
    }
}

void WebShell::ReadoutEnd()
{
    keyboardReadout_ = false;
    ReadoutLeave();
}

std::string WebShell::ReadoutJson() const
{
    const std::optional<ReadoutPoint> shown = chart_.Readout().Shown();
    if (!shown)
        return "{}";
    const std::string text = ReadoutText(window_.Chart(), *shown, DecimalSeparator());
    const std::optional<ReadoutLabel> label = PlaceReadoutLabel(chart_.Model(), *shown, chart_.Width(), chart_.Height(),
                                                                text, measure_, chart_.ReadoutPointer().ByFinger());
    nlohmann::json out = {{"text", text}};
    if (label)
        out["box"] = {label->box.left, label->box.top, label->box.right, label->box.bottom};
    return out.dump();
}

void WebShell::ShowExactSolutions(bool shown)
{
    window_.Chart().ShowExactSolutions(shown);
    Present();
}

void WebShell::Sleep(int milliseconds)
{
    // The desktop's Sleep(0) only yields the processor, and its pause blocks
    // the thread; here a step's pause is the browser's turn of its pass
    // (PumpEvents), in which the page paints: every slow step shows.
    presenter_.Paused(milliseconds);
}

void WebShell::PumpEvents()
{
    // A presenting pass gives the browser its turn, for the step's pause or
    // until the display's next frame; a pass that does not present takes
    // none, and the queued clicks are handled either way.
    struct Pass final : PacedPresenter::Shell {
        explicit Pass(WebShell& shell) : web(shell) { }
        WebShell& web;
        bool looked = false; // at the clock
        bool turned = false;
        double Now() override
        {
            looked = true;
            return web.page_.Now();
        }
        void Present() override { web.Present(); }
        void Turn(bool presented, int pauseMs) override
        {
            if (presented) {
                web.page_.Yield(pauseMs);
                turned = true;
            }
        }
    } pass(*this);
    presenter_.Pass(pass);
    // Whenever the clock is looked at, so is the browser's input: a tap or a
    // key waiting for the page gets a turn at once (one without a frame), so
    // that Stop answers within a look at the clock rather than a frame, on a
    // slow phone a twentieth of a second or more. Each of a tap's events
    // (press, release, click) waits for a turn of its own.
    if (pass.looked && !pass.turned && page_.InputPending())
        page_.Yield(1);
    for (;;) {
        const PageEvent event = page_.NextEvent(false);
        if (event == PageEvent::None)
            break;
        Guarded(event);
    }
}

void WebShell::Dispatch()
{
    for (;;) {
        const PageEvent event = page_.NextEvent(true);
        if (event == PageEvent::None)
            break;
        Guarded(event);
    }
    Present();
}

void WebShell::Handle(PageEvent event)
{
    switch (event) {
    case PageEvent::Start:
        controller_.Button1Click();
        break;
    case PageEvent::Stop:
        controller_.Button2Click();
        break;
    case PageEvent::Clear:
        writer_.reset(); // its traces are about to be freed
        controller_.Button3Click();
        break;
    case PageEvent::SlowToggled:
        controller_.CheckBox1Click();
        break;
    case PageEvent::None:
        break;
    }
}

namespace {

RunWindow::Handler HandlerOf(PageEvent event)
{
    switch (event) {
    case PageEvent::Start:
        return RunWindow::Handler::Start;
    case PageEvent::Stop:
        return RunWindow::Handler::Stop;
    case PageEvent::Clear:
        return RunWindow::Handler::Clear;
    default:
        return RunWindow::Handler::SlowMode;
    }
}

// A handler's error, and the error box's text while the box is open: kept
// here, not in locals, since no local with a destructor may live across a
// call that suspends the module (a run, the box).
std::optional<std::string>& HandlerError()
{
    static std::optional<std::string> error;
    return error;
}
std::string& ErrorBoxShown()
{
    static std::string text;
    return text;
}

} // namespace

void WebShell::Guarded(PageEvent event)
{
    const RunWindow::Handler handler = HandlerOf(event);
    if (event == PageEvent::Start)
        presenter_.RunStarted(FrameMs); // the run's first step shows
    HandlerError() = Guard([this, event] { Handle(event); });
    if (event == PageEvent::Start)
        presenter_.RunEnded();
    // What the handler left is shown and told to the page's screen reader,
    // where the window core says so, before any box opens.
    {
        std::optional<std::string> later = Guard([this, handler] {
            if (const std::optional<RunWindow::Announcement> said
                = window_.Ended(handler, HandlerError(), DecimalSeparator())) {
                Present();
                page_.Announce(*said);
            }
        });
        if (!HandlerError())
            HandlerError() = std::move(later);
    }
    if (!HandlerError())
        return;
    ErrorBoxShown() = ErrorBoxText(*HandlerError());
    HandlerError().reset();
    page_.ShowError(ErrorBoxShown());
}

PointerOutcome WebShell::Pointer(PageTarget target, const PointerEvent& event)
{
    // The readout beside the chart's gestures, never instead of them (the
    // keyboard's stays where the keys put it).
    bool readout = false;
    if (target == PageTarget::Chart && !keyboardReadout_)
        readout = chart_.ReadoutPointer().Handle(event, chart_.Width(), chart_.Height());
    const PointerOutcome outcome = target == PageTarget::Spring
        ? spring_.Handle(event)
        : chart_.Pointer().Handle(event, chart_.Width(), chart_.Height());
    if (outcome.menu && target == PageTarget::Chart && !keyboardReadout_)
        readout = chart_.ReadoutPointer().Leave() || readout; // the menu takes the finger's readout away
    if (outcome.menu && outcome.byLongPress)
        menuGuard_.OpenedByLongPress(event.time);
    if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel)
        menuGuard_.Lifted(event.time);
    if (readout)
        chart_.ReadoutMoved();
    Present();
    if (readout)
        page_.ReadoutChanged();
    return outcome;
}

PointerOutcome WebShell::Tick(PageTarget target, double now)
{
    const PointerOutcome outcome = target == PageTarget::Spring
        ? spring_.Tick(now)
        : chart_.Pointer().Tick(now, chart_.Width(), chart_.Height());
    if (outcome.menu && outcome.byLongPress)
        menuGuard_.OpenedByLongPress(now);
    Present();
    return outcome;
}

PointerOutcome WebShell::ChartKey(std::size_t binding)
{
    const std::span<const ChartKeyBinding> keys = InterfaceModel::ChartKeys();
    if (binding >= keys.size())
        return {};
    const PointerOutcome outcome = chart_.Pointer().Key(keys[binding].action, chart_.Width(), chart_.Height());
    Present();
    return outcome;
}

int WebShell::KeyMenuOpened(double now)
{
    menuGuard_.OpenedByKey(now);
    return ChartPointer::KeyMenuInset;
}

bool WebShell::HasRunData() const
{
    return vlnoska::HasRunData(window_.Chart().RunTraces());
}

namespace {

DataLayout LayoutOf(PageData kind)
{
    const std::string separator = DecimalSeparator();
    return kind == PageData::Clipboard ? ClipboardLayout(separator)
        : kind == PageData::LocaleCsv  ? LocaleCsvLayout(separator)
                                       : PlainCsvLayout();
}

} // namespace

std::string WebShell::RunData(PageData kind) const
{
    const std::vector<RunTrace> traces = window_.Chart().RunTraces();
    if (!vlnoska::HasRunData(traces))
        return {};
    return RunDataText(traces, LayoutOf(kind));
}

std::size_t WebShell::DataRows(PageData, std::size_t every) const
{
    return RunDataWriter::RowsOf(window_.Chart().RunTraces(), every == 0 ? 1 : every);
}

WebShell::SheetOffer WebShell::SheetOfferFor(PageData kind) const
{
    SheetOffer offer;
    if (kind == PageData::Clipboard || (kind == PageData::PlainCsv && CsvChoice()))
        return offer;
    const std::vector<RunTrace> traces = window_.Chart().RunTraces();
    offer.every = SpreadsheetLimit::EveryNth(traces);
    if (offer.every > 1) {
        offer.question = SpreadsheetLimit::TooManyForASheet(RunDataWriter::RowsOf(traces), offer.every,
                                                            RunDataWriter::RowsOf(traces, offer.every));
        offer.everyButton = SpreadsheetLimit::EveryNthButton(offer.every);
    }
    return offer;
}

std::size_t WebShell::BeginData(PageData kind, std::size_t every)
{
    writer_.reset();
    std::vector<RunTrace> traces = window_.Chart().RunTraces();
    if (!vlnoska::HasRunData(traces))
        return 0;
    writer_ = std::make_unique<RunDataWriter>(std::move(traces), LayoutOf(kind), every == 0 ? 1 : every);
    return writer_->Rows();
}

std::string WebShell::DataSlice(std::size_t rows)
{
    std::string text;
    if (writer_ != nullptr)
        writer_->Write(rows, [&text](std::string_view piece) { text += piece; });
    return text;
}

bool WebShell::CsvChoice()
{
    return LocaleCsvLayout(DecimalSeparator()) != PlainCsvLayout();
}

const WebPrintout& WebShell::MakePrintout(int pageWidth, int pageHeight)
{
    printout_.reset(); // its raster's memory first
    const std::vector<RunTrace> traces = window_.Chart().RunTraces();
    printout_ = std::make_unique<WebPrintout>(chart_, traces, DecimalSeparator(), pageWidth, pageHeight, measure_);
    return *printout_;
}

} // namespace vlnoska
