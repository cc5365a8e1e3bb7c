#include "web/webshell.h"

#include "platform/canvas/pixelmagnification.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "view/rundata.h"
#include "view/windowdesign.h"

namespace vlnoska {

WebShell::WebShell(PageSide& page, const TextMeasure& measure)
    : page_(page),
      measure_(measure),
      chart_(WindowDesign::ChartWidth, WindowDesign::ChartHeight, measure),
      window_(chart_.Model(), WindowDesign::ImageWidth, WindowDesign::ImageHeight),
      controller_(*this)
{
    chart_.Model().SetDecimalSeparator(DecimalSeparator());
    controller_.FormCreate();
    Announce({}, false);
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

void WebShell::Announce(const std::string& error, bool speak)
{
    RunWindow::Descriptions texts = window_.Describe(DecimalSeparator());
    std::string message;
    if (speak)
        message = (error.empty() ? "" : error + " ") + texts.chart + ". " + texts.spring + ".";
    page_.Announce(PageAnnouncement{std::move(texts.chart), std::move(texts.spring), std::move(message)});
}

void WebShell::SetDeviceRatio(double ratio)
{
    chart_.SetDeviceRatio(ratio);
    springWhole_ = true;
    Present();
}

bool WebShell::PresentSpring()
{
    Rect box = window_.Present().spring;
    const double ratio = chart_.DeviceRatio(); // the page's, made valid
    const int factor = springFactor_ > 0 ? springFactor_ : PixelMagnification::Factor(ratio);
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
        page_.ChartDecoration(chart_.Decoration(), chart_.DeviceRatio());
        for (const TextRun& run : frame.texts)
            page_.ChartText(run);
    }
    if (frame.Changed())
        page_.ChartTraces(chart_.Traces(), frame.damage);
    const bool springChanged = PresentSpring();
    if (!frame.Changed() && !springChanged)
        return;
    const ChartView& view = window_.Chart();
    RunWindow::Descriptions texts = window_.Describe(DecimalSeparator());
    page_.Describe(PageDescription{std::move(texts.chart), std::move(texts.spring), view.RunIndex() + 1,
                                   view.RunIndex() >= 0 ? static_cast<int>(view.Trace(view.RunIndex()).Count()) : 0,
                                   chart_.Model().VisibleRange()});
}

void WebShell::Yield(int milliseconds)
{
    // The pacer counts the presenting as the paint, ended when the browser's
    // turn returns: the wait for the display's frame inside the turn is no
    // cost of painting, and counting it would thin the turns out to every
    // second frame or fewer. A costly paint still spaces the turns out to
    // twice its time.
    const double start = page_.Now();
    Present();
    const double presented = page_.Now();
    page_.Yield(milliseconds);
    const double end = page_.Now();
    pacer_.Painted(end - (presented - start), end);
}

void WebShell::Sleep(int milliseconds)
{
    // The desktop's Sleep(0) only yields the processor; here a fast run gives
    // the browser its turn when a frame is due, in the pump. A pause is a
    // turn that presents, so every slow step shows.
    if (milliseconds > 0)
        Yield(milliseconds);
}

void WebShell::PumpEvents()
{
    // A pause has just presented (Sleep): only the frame's pace is asked here.
    if (pacer_.PaintDue(page_.Now(), 0))
        Yield(0);
    for (;;) {
        const PageEvent event = page_.NextEvent(false);
        if (event == PageEvent::None)
            break;
        Guarded(event);
    }
}

void WebShell::Dispatch()
{
    // No local with a destructor lives across a call that may suspend the
    // module (its suspension cannot unwind through the exception wrappers).
    for (;;) {
        const PageEvent event = page_.NextEvent(true);
        if (event == PageEvent::None)
            break;
        if (event == PageEvent::Start) {
            // An error ends the handler and leaves Dispatch; the page then
            // calls Failed, which shows the state and gives the box's text.
            pacer_.RunEnded(); // the run's first step shows
            controller_.Button1Click();
            Present();
            Announce({});
        } else {
            Guarded(event);
        }
    }
    Present();
}

std::string WebShell::Failed(std::exception_ptr error)
{
    Present();
    std::string text = ErrorBoxText(ErrorMessage(error));
    Announce(text);
    return text;
}

namespace {

// Runs one of the handlers that never pump; the message of an error, or empty.
std::string Run(RunController& controller, PageEvent event)
{
    try {
        switch (event) {
        case PageEvent::Stop:
            controller.Button2Click();
            break;
        case PageEvent::Clear:
            controller.Button3Click();
            break;
        case PageEvent::SlowToggled:
            controller.CheckBox1Click();
            break;
        default:
            break;
        }
        return {};
    } catch (...) {
        return ErrorBoxText(ErrorMessage(std::current_exception()));
    }
}

// The box's text lives here while the box is open (the module may be
// suspended meanwhile).
std::string& PendingErrorText()
{
    static std::string text;
    return text;
}

} // namespace

void WebShell::Guarded(PageEvent event)
{
    PendingErrorText() = Run(controller_, event);
    if (!PendingErrorText().empty()) {
        Present();
        Announce(PendingErrorText());
        page_.ShowError(PendingErrorText());
    } else if (event == PageEvent::Clear) {
        Present();
        Announce({});
    }
}

PointerOutcome WebShell::Pointer(PageTarget target, const PointerEvent& event)
{
    const PointerOutcome outcome = target == PageTarget::Spring
        ? spring_.Handle(event)
        : chart_.Pointer().Handle(event, chart_.Width(), chart_.Height());
    if (outcome.menu && outcome.byLongPress)
        menuGuard_.OpenedByLongPress(event.time);
    if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel)
        menuGuard_.Lifted(event.time);
    Present();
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

int WebShell::KeyMenuOpened(double now)
{
    menuGuard_.OpenedByKey(now);
    return ChartPointer::KeyMenuInset;
}

bool WebShell::HasRunData() const
{
    return vlnoska::HasRunData(window_.Chart().RunTraces());
}

std::string WebShell::RunData(PageData kind) const
{
    const std::vector<RunTrace> traces = window_.Chart().RunTraces();
    if (!vlnoska::HasRunData(traces))
        return {};
    const std::string separator = DecimalSeparator();
    const DataLayout layout = kind == PageData::Clipboard ? ClipboardLayout(separator)
        : kind == PageData::LocaleCsv                     ? LocaleCsvLayout(separator)
                                                          : PlainCsvLayout();
    return RunDataText(traces, layout);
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
