#pragma once

#include "platform/chart/model/textmeasure.h"

// The chart's text measured by the browser, in the fonts the page draws it in
// (vlnoskaPage.measureText and fontMetric in web/page/canvas.js), so that the
// layout the chart core computes puts each text run where the page's text
// drawing needs it.
namespace vlnoska {

class WebTextMeasure final : public TextMeasure {
public:
    int Advance(FontRole role, std::string_view text) const override;
    int Ascent(FontRole role) const override;
    int Height(FontRole role) const override;
};

} // namespace vlnoska
