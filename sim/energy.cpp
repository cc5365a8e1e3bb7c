/*
 * Sums the two energy terms in extended precision, and bounds the error from the same terms taken
 * by magnitude.
 */
#include "sim/energy.h"

#include <cmath>

namespace vlnoska {

Extended EnergyExtended(double m, double k, double x, double v)
{
    const Extended kinetic = Extended(m) * Extended(v) * Extended(v);
    const Extended potential = Extended(k) * Extended(x) * Extended(x);
    return (kinetic + potential) / Extended(2);
}

double Energy(double m, double k, double x, double v)
{
    return RoundToDouble(EnergyExtended(m, k, x, v));
}

double EnergyBound(double m, double k, double x, double v)
{
    // S in extended, so that it cannot overflow where E does not.
    const Extended s
        = (Extended(std::fabs(m)) * Extended(v) * Extended(v) + Extended(std::fabs(k)) * Extended(x) * Extended(x))
        / Extended(2);
    // With m and k of opposite sign the terms can cancel, leaving E near 0 while S, and so the
    // bound, stays large.
    return 0x1p-53 * std::fabs(Energy(m, k, x, v)) + 0x1p-60 * RoundToDouble(s);
}

} // namespace vlnoska
