// The browser edition's entry points, called by the page (web/page/vlnoska.js).
#include <emscripten.h>

#include <exception>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "platform/core/strtofloat.h"
#include "web/webshell.h"

namespace {

vlnoska::WebShell* shell = nullptr;

// The page's numbering of pointer events and buttons (web/page/vlnoska.js).
enum class PagePointer { Press = 0, Move = 1, Release = 2, DoubleClick = 3, Wheel = 4 };

vlnoska::PointerButton ButtonOf(int button)
{
    using vlnoska::PointerButton;
    switch (button) {
    case 0:
        return PointerButton::None;
    case 1:
        return PointerButton::Left;
    case 2:
        return PointerButton::Right;
    case 3:
        return PointerButton::Middle;
    default:
        return PointerButton::Other;
    }
}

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

// Device pixels per CSS pixel of the page's screen.
EMSCRIPTEN_KEEPALIVE void vlnoska_set_device_ratio(double ratio)
{
    shell->SetDeviceRatio(ratio);
}

// The pointer on the chart, at chart pixels (x, y): kind a PagePointer; button
// 0 none, 1 left, 2 right, 3 middle, 4 other; delta the wheel's, in eighths of
// a degree, away from the user > 0. Returns 1 when the chart used the event
// (the page then keeps the browser from scrolling the page with it).
EMSCRIPTEN_KEEPALIVE int vlnoska_pointer(int kind, int x, int y, int button, int delta)
{
    const vlnoska::PointerEvent e{x, y, ButtonOf(button), delta};
    vlnoska::WebChart& chart = shell->Chart();
    vlnoska::ChartPointer& pointer = chart.Pointer();
    vlnoska::PointerOutcome outcome;
    switch (static_cast<PagePointer>(kind)) {
    case PagePointer::Press:
        outcome = pointer.Press(e, chart.Width(), chart.Height());
        break;
    case PagePointer::Move:
        outcome = pointer.Move(e, chart.Width(), chart.Height());
        break;
    case PagePointer::Release:
        outcome = pointer.Release(e, chart.Width(), chart.Height());
        break;
    case PagePointer::DoubleClick:
        outcome = pointer.DoubleClick(e);
        break;
    case PagePointer::Wheel:
        outcome = pointer.Wheel(e, chart.Width(), chart.Height());
        break;
    }
    shell->Present();
    return outcome.accepted ? 1 : 0;
}

// Two fingers on the chart: their distance now over their distance before,
// about the point (x, y) between them, chart pixels.
EMSCRIPTEN_KEEPALIVE void vlnoska_pinch(int x, int y, double spread)
{
    vlnoska::WebChart& chart = shell->Chart();
    chart.Pointer().Pinch(vlnoska::PointerEvent{x, y}, spread, chart.Width(), chart.Height());
    shell->Present();
}

// The box of a left drag in progress, chart pixels: [left, top, right, bottom),
// or all zero when there is none.
EMSCRIPTEN_KEEPALIVE const int* vlnoska_zoom_box()
{
    static int out[4];
    vlnoska::Rect box;
    if (!shell->Chart().Pointer().ZoomBox(box))
        box = {};
    out[0] = box.left;
    out[1] = box.top;
    out[2] = box.right;
    out[3] = box.bottom;
    return out;
}

} // extern "C"
