#include "web/webtextmeasure.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, PageTextAdvance, (int role, const char* text, int length), {
    return globalThis.vlnoskaPage.measureText(role, UTF8ToString(text, length));
});
EM_JS(int, PageFontMetric, (int role, int which), {
    return globalThis.vlnoskaPage.fontMetric(role, which);
});
// clang-format on

namespace vlnoska {

namespace {

// The page's font roles and metrics, as vlnoska.js numbers them.
int RoleOf(FontRole role)
{
    return role == FontRole::Title ? 0 : 1;
}

constexpr int MetricAscent = 0;
constexpr int MetricHeight = 1;

} // namespace

int WebTextMeasure::Advance(FontRole role, std::string_view text) const
{
    return PageTextAdvance(RoleOf(role), text.data(), static_cast<int>(text.size()));
}

int WebTextMeasure::Ascent(FontRole role) const
{
    return PageFontMetric(RoleOf(role), MetricAscent);
}

int WebTextMeasure::Height(FontRole role) const
{
    return PageFontMetric(RoleOf(role), MetricHeight);
}

} // namespace vlnoska
