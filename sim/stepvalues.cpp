/*
 * Turns a run's state into a table row and appends rows as text to the caller's string. ValuesOf
 * fills the record, and AppendStepValues sends its floating-point fields through AppendValue.
 * Fields are not quoted, so the separators must differ for a row to be split again.
 */
#include "sim/stepvalues.h"

#include <cmath>

#include "platform/core/shortestdecimal.h"
#include "sim/energy.h"

namespace vlnoska {

StepValues ValuesOf(std::uint64_t step, const OscillatorState& s, const ExactSolution& exact)
{
    StepValues values;
    values.step = step;
    values.t = s.t;
    values.x = s.x;
    values.v = s.v;
    values.F = s.F;
    values.a = s.a;
    values.E = Energy(s.m, s.k, s.x, s.v);
    const Extended xExact = exact.DisplacementExtended(s.t);
    values.xExact = RoundToDouble(xExact);
    // Subtracts before rounding: the two displacements nearly cancel, so a rounded exact value
    // would cost the difference digits.
    values.difference = RoundToDouble(Extended(s.x) - xExact);
    return values;
}

void AppendValue(std::string& out, double value, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        out += "nan";
    else if (std::isinf(value))
        out += value < 0 ? "-inf" : "inf";
    else
        AppendShortestDecimal(out, value, decimalSeparator);
}

void AppendStepValuesHeader(std::string& out, std::string_view fieldSeparator)
{
    for (std::size_t i = 0; i < StepValueNames.size(); ++i) {
        if (i > 0)
            out += fieldSeparator;
        out += StepValueNames[i];
    }
    out += '\n';
}

void AppendStepValues(std::string& out, const StepValues& v, std::string_view fieldSeparator,
                      std::string_view decimalSeparator)
{
    out += std::to_string(v.step);
    // This order must match StepValueNames after its first entry, since header and rows are
    // written independently.
    for (const double value : {v.t, v.x, v.v, v.F, v.a, v.E, v.xExact, v.difference}) {
        out += fieldSeparator;
        AppendValue(out, value, decimalSeparator);
    }
    out += '\n';
}

} // namespace vlnoska
