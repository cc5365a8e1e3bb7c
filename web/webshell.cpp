#include "web/webshell.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>

#include "platform/canvas/pixelmagnification.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "view/resultdescription.h"

// The page's side (web/page/vlnoska.js) is reached through globalThis.vlnoskaPage.
// clang-format off
EM_JS(char*, PageReadText, (int field), {
    return allocateUTF8(globalThis.vlnoskaPage.readText(field));
});
EM_JS(void, PageSetEnabled, (int button, bool enabled), {
    globalThis.vlnoskaPage.setEnabled(button, enabled);
});
EM_JS(bool, PageSlowChecked, (), {
    return globalThis.vlnoskaPage.slowChecked();
});
EM_JS(int, PageNextEvent, (bool startAllowed), {
    return globalThis.vlnoskaPage.nextEvent(startAllowed);
});
EM_JS(double, PageNow, (), {
    return performance.now();
});
// The chart's lower canvas, anew: the decoration's pixels, then its text.
EM_JS(void, PageChartDecoration, (const void* pixels, int width, int height, double ratio), {
    globalThis.vlnoskaPage.chartDecoration(pixels, width, height, ratio);
});
EM_JS(void, PageChartText, (const char* text, int role, int colour, bool centred, double x, double y, int width,
                            int height, bool rotated, int originX, int originY), {
    globalThis.vlnoskaPage.chartText(UTF8ToString(text), role, colour, centred, x, y, width, height, rotated,
                                     originX, originY);
});
// The chart's upper canvas: the traces' pixels within the box (device pixels).
EM_JS(void, PageChartTraces, (const void* pixels, int width, int height, int left, int top, int right, int bottom), {
    globalThis.vlnoskaPage.chartTraces(pixels, width, height, left, top, right, bottom);
});
// The spring's canvas: every pixel as factor x factor device pixels, as the
// desktop's image control shows its bitmap at the ratio.
EM_JS(void, PageSpring, (const void* pixels, int width, int height, int factor, double ratio), {
    globalThis.vlnoskaPage.spring(pixels, width, height, factor, ratio);
});
// The text alternatives of the chart and the spring, and (for the tests and
// the bench) what the chart holds and shows.
EM_JS(void, PageDescribe, (const char* chart, const char* spring, int runs, int points, double tMin, double tMax,
                           double xMin, double xMax), {
    globalThis.vlnoskaPage.describe(UTF8ToString(chart), UTF8ToString(spring), runs, points, tMin, tMax, xMin, xMax);
});
// The browser's turn: a pause of at least `ms` (setTimeout), or for 0 the next
// animation frame, so that the page paints at the display's rate.
EM_ASYNC_JS(void, PageYield, (int ms), {
    await new Promise(resolve => {
        if (ms > 0)
            setTimeout(resolve, ms);
        else
            globalThis.vlnoskaPage.nextFrame(resolve);
    });
});
// The error box: resolves when the user has closed it.
EM_ASYNC_JS(void, PageShowError, (const char* text), {
    await globalThis.vlnoskaPage.showError(UTF8ToString(text));
});
// clang-format on

namespace vlnoska {

WebShell::WebShell()
    : chart_(ChartWidth, ChartHeight, measure_),
      spring_(ImageWidth, ImageHeight),
      controller_(*this),
      lastYield_(PageNow())
{
    // The chart's texts as the desktop window sets them.
    ChartModel& chart = chart_.Model();
    chart.SetTitle("Graf");
    chart.BottomAxis().SetTitle("t [s]");
    chart.LeftAxis().SetTitle("x [m]");
    chart.SetDecimalSeparator(DecimalSeparator());
    controller_.FormCreate();
}

std::string WebShell::ReadText(InputField field)
{
    char* text = PageReadText(static_cast<int>(field));
    std::string result(text);
    std::free(text);
    return result;
}

void WebShell::SetEnabled(RunButton button, bool enabled)
{
    PageSetEnabled(static_cast<int>(button), enabled);
}

bool WebShell::SlowModeChecked()
{
    return PageSlowChecked();
}

void WebShell::SetDeviceRatio(double ratio)
{
    chart_.SetDeviceRatio(ratio);
    springStale_ = true;
    Present();
}

void WebShell::Present()
{
    const WebChart::Frame frame = chart_.Render();
    if (frame.whole) {
        PageChartDecoration(chart_.Decoration().Pixels().data(), chart_.Decoration().Width(),
                            chart_.Decoration().Height(), chart_.DeviceRatio());
        for (const TextRun& run : frame.texts)
            PageChartText(run.text.c_str(), run.role == FontRole::Title ? 0 : 1, static_cast<int>(run.colour),
                          run.anchor == TextRun::Anchor::CentredInBox, run.x, run.y, run.width, run.height, run.rotated,
                          run.originX, run.originY);
    }
    if (frame.Changed())
        PageChartTraces(chart_.Traces().Pixels().data(), chart_.Traces().Width(), chart_.Traces().Height(),
                        frame.damage.left, frame.damage.top, frame.damage.right, frame.damage.bottom);
    const bool springChanged = spring_.TakeChanged() || springStale_;
    springStale_ = false;
    const double ratio = chart_.DeviceRatio(); // the page's, made valid
    if (springChanged)
        PageSpring(spring_.Pixels().Pixels().data(), ImageWidth, ImageHeight, PixelMagnification::Factor(ratio), ratio);
    if (!frame.Changed() && !springChanged)
        return;
    const ChartView& view = chart_.View();
    const ChartViewRange shown = chart_.Model().VisibleRange();
    const std::string& separator = DecimalSeparator();
    PageDescribe(ChartDescription(view.RunIndex() + 1, view.NewestLastPoint(), separator).c_str(),
                 SpringDescription(spring_.LatestX(), separator).c_str(), view.RunIndex() + 1,
                 view.RunIndex() >= 0 ? static_cast<int>(view.Trace(view.RunIndex()).Count()) : 0, shown.xMin,
                 shown.xMax, shown.yMin, shown.yMax);
}

void WebShell::Yield(int milliseconds)
{
    Present();
    PageYield(milliseconds);
    lastYield_ = PageNow();
}

void WebShell::Sleep(int milliseconds)
{
    // The desktop's Sleep(0) only yields the processor; here a fast run gives
    // the browser its turn once a frame, in the pump.
    if (milliseconds > 0)
        Yield(milliseconds);
}

void WebShell::PumpEvents()
{
    if (PageNow() - lastYield_ >= FrameMs)
        Yield(0);
    for (;;) {
        const auto event = static_cast<PageEvent>(PageNextEvent(false));
        if (event == PageEvent::None)
            break;
        Guarded(event);
    }
}

void WebShell::Dispatch()
{
    // No local with a destructor lives across a call that may suspend the
    // module (Asyncify cannot unwind through the exception wrappers).
    for (;;) {
        const auto event = static_cast<PageEvent>(PageNextEvent(true));
        if (event == PageEvent::None)
            break;
        if (event == PageEvent::Start) {
            // An error ends the handler and reaches the page (see
            // vlnoska_error_text), which shows the box.
            controller_.Button1Click();
            Present();
        } else {
            Guarded(event);
        }
    }
    Present();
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
    } catch (const Error& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return error.what();
    }
}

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
        PendingErrorText() = ErrorBoxText(PendingErrorText());
        Present();
        PageShowError(PendingErrorText().c_str());
    }
}

} // namespace vlnoska
