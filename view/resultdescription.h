#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the chart and the spring show, as short texts for a screen reader (the
// controls' accessible descriptions), in the language spoken (see Translate).
// Plain C++: the window sets them on its controls when a run ends, after Clear
// and after an error.
namespace vlnoska {

// A point of a trace: t in s, x in m.
struct TracePoint {
    double t = 0.0; // s
    double x = 0.0; // m
};

// The chart: how many runs it holds and where the newest ended. `newestLast`
// is the newest trace's last point, empty when that trace has none (a run that
// failed before its first step). Numbers use `decimalSeparator`; t is given to
// the hundredth of a second (the step is 0.05 s), x to six significant digits.
// Example: 2 runs, newest ending at (5.05, -3.2159), separator ","
//   -> "2 runs, the newest: t = 5,05 s, x = -3,2159 m" in English,
//      "2 běhy, poslední: t = 5,05 s, x = -3,2159 m" in Czech.
std::string ChartDescription(int runs, const std::optional<TracePoint>& newestLast, std::string_view decimalSeparator);

// The spring: the displacement its picture shows, m; empty before the first
// frame. Example: 14.9625 with "," -> "Displacement x = 14,9625 m" in English,
// "Výchylka x = 14,9625 m" in Czech.
std::string SpringDescription(const std::optional<double>& x, std::string_view decimalSeparator);

} // namespace vlnoska
