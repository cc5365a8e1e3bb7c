#pragma once

#include <string_view>

#include "platform/chart/model/textmeasure.h"

// A text measure that needs no fonts, for tests of the chart's layout: every
// character 7 pixels wide, a 12-pixel font's ascent (11) and height (14), in
// both roles. "0.25" is then 28 pixels wide.
namespace vlnoska::test {

class FixedMeasure final : public TextMeasure {
public:
    int Advance(FontRole, std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
    int Ascent(FontRole) const override { return 11; }
    int Height(FontRole) const override { return 14; }
};

} // namespace vlnoska::test
