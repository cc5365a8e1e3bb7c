#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/exactsolution.h"
#include "sim/oscillator.h"

// One step of a run as the blackboard's table has it: step n, t, x, v, F, a
// (the run's own values after the step), the energy E = ½·m·v² + ½·k·x², the
// exact solution's x at that t and the difference x - x_exact; and the same
// as a line of text, every number in its shortest form that reads back to the
// same double (as vlnoska-sim writes them), "inf", "-inf" or "nan" where a
// value is not finite.
//
// Example, the default run's first step with "," and ".":
//   step,t,x,v,F,a,E,x_exact,x-x_exact
//   1,0.05,14.9625,-0.75,-15,-15,112.21265625,14.981254686685668,-0.018754686685668
// (the difference as it rounds from the unrounded exact x).
namespace vlnoska {

struct StepValues {
    std::uint64_t step = 0;
    double t = 0;          // s
    double x = 0;          // m
    double v = 0;          // m/s
    double F = 0;          // N
    double a = 0;          // m/s²
    double E = 0;          // J
    double xExact = 0;     // m
    double difference = 0; // m, x - xExact from the unrounded exact value
};

// The values of step `step` from the state after it; the exact solution of
// the same run's inputs.
StepValues ValuesOf(std::uint64_t step, const OscillatorState& state, const ExactSolution& exact);

// The names of the columns, in order.
inline constexpr std::array<std::string_view, 9> StepValueNames
    = {"step", "t", "x", "v", "F", "a", "E", "x_exact", "x-x_exact"};

// The names joined by fieldSeparator, and a newline.
void AppendStepValuesHeader(std::string& out, std::string_view fieldSeparator);
// One row: the values joined by fieldSeparator, numbers with decimalSeparator
// for the point, and a newline.
void AppendStepValues(std::string& out, const StepValues& values, std::string_view fieldSeparator,
                      std::string_view decimalSeparator);
// One number as a row writes it.
void AppendValue(std::string& out, double value, std::string_view decimalSeparator);

} // namespace vlnoska
