#pragma once

#include <string>
#include <string_view>

#include "platform/chart/model/chartreadout.h"

// What the readout says of the point it marks, on the chart beside the mark
// and to a screen reader: the run's number (as Copy data numbers the runs),
// the step, t and x exact (the shortest digits that read back to the same
// double), with the decimal separator given, in the user's language.
//
// Example: the default run's step 100 with "," -> "Run 1, step 100:
// t = 4,99999999999999 s, x = 4,62207945300523 m".
namespace vlnoska {

class ChartView;

std::string ReadoutText(const ChartView& chart, const ReadoutPoint& point, std::string_view decimalSeparator);

} // namespace vlnoska
