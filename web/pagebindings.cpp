#include "web/pagebindings.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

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
EM_JS(bool, PageInputPending, (), {
    return globalThis.vlnoskaPage.inputPending();
});
// A canvas's pixels (CanvasPixels: its bytes, width x height) with the boxes
// of them that changed (`count` boxes of four int32: left, top, right, bottom).
EM_JS(void, PageChartDecoration, (const void* pixels, int width, int height, double ratio, const void* boxes,
                                  int count), {
    globalThis.vlnoskaPage.chartDecoration(pixels, width, height, ratio, boxes, count);
});
EM_JS(void, PageChartText, (const char* text, int role, int colour, double x, double y, bool rotated), {
    globalThis.vlnoskaPage.chartText(UTF8ToString(text), role, colour, x, y, rotated);
});
EM_JS(void, PageChartTextsEnd, (), {
    globalThis.vlnoskaPage.chartTextsEnd();
});
EM_JS(void, PageChartTraces, (const void* pixels, int width, int height, const void* boxes, int count), {
    globalThis.vlnoskaPage.chartTraces(pixels, width, height, boxes, count);
});
EM_JS(void, PageSpring, (const void* pixels, int width, int height, const void* boxes, int count, double scale), {
    globalThis.vlnoskaPage.spring(pixels, width, height, boxes, count, scale);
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
// The values view's panel shows anew what the module says it shows.
EM_JS(void, PageValuesChanged, (), {
    if (globalThis.vlnoskaPage.valuesChanged)
        globalThis.vlnoskaPage.valuesChanged();
});
// The readout's text beside its mark shows anew what the module says.
EM_JS(void, PageReadoutChanged, (), {
    if (globalThis.vlnoskaPage.readoutChanged)
        globalThis.vlnoskaPage.readoutChanged();
});
// clang-format on

namespace vlnoska {

// The page reads a box as four int32 in this order.
static_assert(sizeof(Rect) == 16 && offsetof(Rect, left) == 0 && offsetof(Rect, top) == 4 && offsetof(Rect, right) == 8
              && offsetof(Rect, bottom) == 12);

std::string PageBindings::ReadText(InputField field)
{
    // allocateUTF8 takes the block from the module's malloc and leaves it to the caller: the text
    // is copied into `result` first, then freed, once per call.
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
    // The cast checks nothing, so nextEvent must return one of the numbers listed under "events"
    // in PageConstantsJson.
    return static_cast<PageEvent>(PageNextEvent(startAllowed));
}

double PageBindings::Now()
{
    return PageNow();
}

void PageBindings::ChartDecoration(const PixelBuffer& pixels, double ratio, const std::vector<Rect>& changed,
                                   const std::vector<TextRun>& texts)
{
    std::vector<Rect> boxes;
    for (const Rect& box : changed) {
        const std::vector<Rect> within = decoration_.Update(pixels, box);
        boxes.insert(boxes.end(), within.begin(), within.end());
    }
    PageChartDecoration(decoration_.Bytes(), pixels.Width(), pixels.Height(), ratio, boxes.data(),
                        static_cast<int>(boxes.size()));
    for (const TextRun& run : texts)
        PageChartText(run.text.c_str(), PageFontRole(run.role), static_cast<int>(run.colour), run.x, run.y,
                      run.rotated);
    PageChartTextsEnd();
}

void PageBindings::ChartTraces(const PixelBuffer& pixels, const std::vector<Rect>& boxes)
{
    std::vector<Rect> changed;
    for (const Rect& box : boxes) {
        const std::vector<Rect> within = traces_.Update(pixels, box);
        changed.insert(changed.end(), within.begin(), within.end());
    }
    PageChartTraces(traces_.Bytes(), pixels.Width(), pixels.Height(), changed.data(), static_cast<int>(changed.size()));
}

void PageBindings::Spring(const PixelBuffer& pixels, const Rect& box, double scale)
{
    const std::vector<Rect> changed = spring_.Update(pixels, box);
    PageSpring(spring_.Bytes(), pixels.Width(), pixels.Height(), changed.data(), static_cast<int>(changed.size()),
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
    // Zero or less waits for the page's nextFrame; only a positive value sets a timer.
    PageYield(milliseconds);
}

bool PageBindings::InputPending()
{
    return PageInputPending();
}

void PageBindings::ShowError(const std::string& text)
{
    // The pointer stays valid while the box is open, because the suspended caller still holds
    // `text`.
    PageShowError(text.c_str());
}

void PageBindings::ValuesChanged()
{
    PageValuesChanged();
}

void PageBindings::ReadoutChanged()
{
    PageReadoutChanged();
}

void PageBindings::ReportError(const std::string& text)
{
    PageReportError(text.c_str());
}

} // namespace vlnoska
