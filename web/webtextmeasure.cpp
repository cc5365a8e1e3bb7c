/*
 * Answers the chart's text measurements by calling straight into the page's JavaScript, so
 * globalThis.vlnoskaPage must exist before the first one.
 */
#include "web/webtextmeasure.h"

#include <emscripten.h>

#include "web/pageprotocol.h"

// clang-format off
EM_JS(int, PageTextAdvance, (int role, const char* text, int length), {
    return globalThis.vlnoskaPage.measureText(role, UTF8ToString(text, length));
});
EM_JS(int, PageFontMetricOf, (int role, int which), {
    return globalThis.vlnoskaPage.fontMetric(role, which);
});
// clang-format on

namespace vlnoska {

int WebTextMeasure::Advance(FontRole role, std::string_view text) const
{
    // A string_view need not end in a NUL, so its byte count bounds UTF8ToString's read.
    return PageTextAdvance(PageFontRole(role), text.data(), static_cast<int>(text.size()));
}

int WebTextMeasure::Ascent(FontRole role) const
{
    // The page's fontMetric must number its metrics as PageFontMetric does.
    return PageFontMetricOf(PageFontRole(role), static_cast<int>(PageFontMetric::Ascent));
}

int WebTextMeasure::Height(FontRole role) const
{
    return PageFontMetricOf(PageFontRole(role), static_cast<int>(PageFontMetric::Height));
}

} // namespace vlnoska
