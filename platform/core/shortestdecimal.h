#pragma once

#include <string>
#include <string_view>

// Numbers written for people and spreadsheets: the fewest digits that read
// back to the same double, independent of the process's locale.
namespace vlnoska {

// Appends value in its shortest round-trip form, with decimalSeparator in place
// of the decimal point. For example 0.15000000000000002 stays
// "0.15000000000000002", 14.9625 with "," gives "14,9625", 1e-05 gives
// "1e-05" (an exponent where that is shorter). Finite values only.
void AppendShortestDecimal(std::string& out, double value, std::string_view decimalSeparator = ".");

} // namespace vlnoska
