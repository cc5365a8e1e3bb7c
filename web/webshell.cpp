#include "web/webshell.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>

#include "platform/core/errors.h"
#include "platform/core/messagetext.h"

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
EM_JS(void, PagePresent, (const void* chart, int chartWidth, int chartHeight, const void* spring, int springWidth,
                          int springHeight, int runs, int points, double t, double x, double tMin, double tMax,
                          double xMin, double xMax), {
    globalThis.vlnoskaPage.present(chart, chartWidth, chartHeight, spring, springWidth, springHeight, runs, points,
                                   t, x, tMin, tMax, xMin, xMax);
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
    : chart_(ChartWidth, ChartHeight), spring_(ImageWidth, ImageHeight), controller_(*this), lastYield_(PageNow())
{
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

void WebShell::AppendPoint(double t, double x)
{
    chart_.AppendPoint(t, x);
    latestT_ = t;
}

void WebShell::Present()
{
    const bool chartChanged = chart_.Render();
    const bool springChanged = spring_.TakeChanged();
    if (!chartChanged && !springChanged)
        return;
    PagePresent(chartChanged ? chart_.Pixels().Pixels().data() : nullptr, ChartWidth, ChartHeight,
                springChanged ? spring_.Pixels().Pixels().data() : nullptr, ImageWidth, ImageHeight,
                chart_.RunIndex() + 1,
                chart_.RunIndex() >= 0 ? static_cast<int>(chart_.PointCount(chart_.RunIndex())) : 0, latestT_,
                spring_.LatestX(), chart_.TimeMin(), chart_.TimeMax(), chart_.XMin(), chart_.XMax());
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
