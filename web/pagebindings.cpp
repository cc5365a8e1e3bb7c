#include "web/pagebindings.h"

#include <emscripten.h>

#include <cstdlib>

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
EM_JS(void, PageChartDecoration, (const void* pixels, int width, int height, double ratio), {
    globalThis.vlnoskaPage.chartDecoration(pixels, width, height, ratio);
});
EM_JS(void, PageChartText, (const char* text, int role, int colour, double x, double y, bool rotated), {
    globalThis.vlnoskaPage.chartText(UTF8ToString(text), role, colour, x, y, rotated);
});
EM_JS(void, PageChartTraces, (const void* pixels, int width, int height, int left, int top, int right, int bottom), {
    globalThis.vlnoskaPage.chartTraces(pixels, width, height, left, top, right, bottom);
});
EM_JS(void, PageSpring, (const void* pixels, int width, int height, int left, int top, int right, int bottom,
                         double scale), {
    globalThis.vlnoskaPage.spring(pixels, width, height, left, top, right, bottom, scale);
});
// The chart's visible ranges by its own names: x the time axis, y the displacement.
EM_JS(void, PageDescribe, (int runs, int points, double xMin, double xMax, double yMin, double yMax), {
    globalThis.vlnoskaPage.describe(runs, points, xMin, xMax, yMin, yMax);
});
EM_JS(void, PageAnnounce, (const char* chart, const char* spring, const char* message), {
    globalThis.vlnoskaPage.announce(UTF8ToString(chart), UTF8ToString(spring), UTF8ToString(message));
});
// The browser's turn: a pause of at least `ms` (setTimeout), or for 0 the
// page's next turn, so that the page paints at the display's rate.
EM_ASYNC_JS(void, PageYield, (int ms), {
    await new Promise(resolve => {
        if (ms > 0)
            setTimeout(resolve, ms);
        else
            globalThis.vlnoskaPage.nextFrame(resolve);
    });
});
// The error box for an entry's error, opened once the entry has returned.
EM_JS(void, PageReportError, (const char* text), {
    if (globalThis.vlnoskaPage)
        globalThis.vlnoskaPage.reportError(UTF8ToString(text));
    else
        console.error(UTF8ToString(text)); // before the page's script has set itself up
});
// The error box: resolves when the user has closed it.
EM_ASYNC_JS(void, PageShowError, (const char* text), {
    await globalThis.vlnoskaPage.showError(UTF8ToString(text));
});
// clang-format on

namespace vlnoska {

std::string PageBindings::ReadText(InputField field)
{
    char* text = PageReadText(static_cast<int>(field));
    std::string result(text);
    std::free(text);
    return result;
}

void PageBindings::SetEnabled(RunButton button, bool enabled)
{
    PageSetEnabled(static_cast<int>(button), enabled);
}

bool PageBindings::SlowChecked()
{
    return PageSlowChecked();
}

PageEvent PageBindings::NextEvent(bool startAllowed)
{
    return static_cast<PageEvent>(PageNextEvent(startAllowed));
}

double PageBindings::Now()
{
    return PageNow();
}

void PageBindings::ChartDecoration(const PixelBuffer& pixels, double ratio)
{
    PageChartDecoration(pixels.Pixels().data(), pixels.Width(), pixels.Height(), ratio);
}

void PageBindings::ChartText(const TextRun& run)
{
    PageChartText(run.text.c_str(), PageFontRole(run.role), static_cast<int>(run.colour), run.x, run.y, run.rotated);
}

void PageBindings::ChartTraces(const PixelBuffer& pixels, const Rect& box)
{
    PageChartTraces(pixels.Pixels().data(), pixels.Width(), pixels.Height(), box.left, box.top, box.right, box.bottom);
}

void PageBindings::Spring(const PixelBuffer& pixels, const Rect& box, double scale)
{
    PageSpring(pixels.Pixels().data(), pixels.Width(), pixels.Height(), box.left, box.top, box.right, box.bottom,
               scale);
}

void PageBindings::Describe(const PageDescription& d)
{
    PageDescribe(d.runs, d.points, d.shown.xMin, d.shown.xMax, d.shown.yMin, d.shown.yMax);
}

void PageBindings::Announce(const PageAnnouncement& a)
{
    PageAnnounce(a.chart.c_str(), a.spring.c_str(), a.message.c_str());
}

void PageBindings::Yield(int milliseconds)
{
    PageYield(milliseconds);
}

void PageBindings::ShowError(const std::string& text)
{
    PageShowError(text.c_str());
}

void PageBindings::ReportError(const std::string& text)
{
    PageReportError(text.c_str());
}

} // namespace vlnoska
