/*
 * Turns a marked point into one translated sentence, taking t and x from the chart's own trace at
 * the mark's series and index.
 */
#include "view/readouttext.h"

#include "platform/chart/model/fastlineseries.h"
#include "platform/core/shortestdecimal.h"
#include "view/chartview.h"
#include "view/uitext.h"

namespace vlnoska {

namespace {

constexpr UiText ReadoutLine = VLNOSKA_TEXT("Readout", "Run %1, step %2: t = %3 s, x = %4 m");

} // namespace

std::string ReadoutText(const ChartView& chart, const ReadoutPoint& point, std::string_view decimalSeparator)
{
    const FastLineSeries& trace = chart.Trace(point.series);
    std::string t, x;
    AppendShortestDecimal(t, trace.X(point.index), decimalSeparator);
    AppendShortestDecimal(x, trace.Y(point.index), decimalSeparator);
    // Both count from 0, the text from 1: index 99 reads as step 100.
    return FillIn(Translate(ReadoutLine), {std::to_string(point.series + 1), std::to_string(point.index + 1), t, x});
}

} // namespace vlnoska
