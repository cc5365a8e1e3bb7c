// The browser edition's entry points, called by the page (web/page/vlnoska.js).
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/chart/mapping/axisticks.h"
#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "web/webshell.h"

namespace {

vlnoska::WebShell* shell = nullptr;

} // namespace

// clang-format off
// Throws the exception object `thrown` (an error that left the module, as the
// page caught it) once more, so that C++ can catch it by type. exceptionLast
// is where emscripten 3.1.6's JavaScript exceptions keep the object in flight.
EM_JS(void, ThrowAgain, (int thrown), {
    exceptionLast = thrown;
    throw thrown;
});
// clang-format on

extern "C" {

// Builds the window: decimal separator of the page's language, then the
// controller's FormCreate.
EMSCRIPTEN_KEEPALIVE void vlnoska_create(const char* decimalSeparator)
{
    vlnoska::SetDecimalSeparator(decimalSeparator);
    shell = new vlnoska::WebShell();
    shell->Present();
}

// Handles the queued clicks (a Start returns when its run has ended).
EMSCRIPTEN_KEEPALIVE void vlnoska_dispatch()
{
    shell->Dispatch();
}

// The error box's text for an error that ended vlnoska_dispatch.
EMSCRIPTEN_KEEPALIVE const char* vlnoska_error_text(int thrown)
{
    static std::string text;
    try {
        ThrowAgain(thrown);
    } catch (const vlnoska::Error& error) {
        text = error.Message();
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        text = "Unknown error";
    }
    text = vlnoska::ErrorBoxText(text);
    return text.c_str();
}

// Pointer gestures on the chart, in chart pixels.
EMSCRIPTEN_KEEPALIVE void vlnoska_zoom_box(int x0, int y0, int x1, int y1)
{
    shell->Chart().ZoomToBox(x0, y0, x1, y1);
    shell->Present();
}

EMSCRIPTEN_KEEPALIVE void vlnoska_scroll(int dx, int dy)
{
    shell->Chart().Scroll(dx, dy);
    shell->Present();
}

EMSCRIPTEN_KEEPALIVE void vlnoska_zoom_about(int x, int y, double factor)
{
    shell->Chart().ZoomAbout(x, y, factor);
    shell->Present();
}

// The chart core's ticks of an axis: [count, values...], at most 64 values.
EMSCRIPTEN_KEEPALIVE const double* vlnoska_ticks(double minimum, double maximum, int maxCount)
{
    static double out[65];
    const vlnoska::AxisTicks ticks = vlnoska::ComputeAxisTicks(minimum, maximum, maxCount);
    const std::size_t n = std::min<std::size_t>(ticks.values.size(), 64);
    out[0] = static_cast<double>(n);
    std::copy(ticks.values.begin(), ticks.values.begin() + static_cast<std::ptrdiff_t>(n), out + 1);
    return out;
}

} // extern "C"
