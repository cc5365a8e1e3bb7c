#include "sim/exactsolution.h"

#include <cmath>
#include <limits>

#include "platform/core/extendedfunctions.h"
#include "sim/oscillator.h"

namespace vlnoska {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double U = 0x1p-53;     // the last rounding, relative
constexpr double Tight = 0x1p-60; // the extended part, see the header
constexpr double Loose = 0x1p-59;

} // namespace

ExactSolution::ExactSolution(double m, double k, double x0) : m_(m), k_(k), x0_(x0)
{
    if (m == 0 || std::isnan(m) || std::isnan(k))
        return;
    if (k == 0) {
        kind_ = Kind::Rest;
        return;
    }
    const Extended ratio = Extended(k) / Extended(m); // 1/s², never 0 or infinite for finite doubles
    if (ratio > Extended(0)) {
        kind_ = Kind::Oscillation;
        rate_ = Sqrt(ratio);
    } else {
        kind_ = Kind::Runaway;
        rate_ = Sqrt(-ratio);
    }
}

Extended ExactSolution::Argument(double t) const
{
    return rate_ * Extended(t);
}

Extended ExactSolution::DisplacementExtended(double t) const
{
    switch (kind_) {
    case Kind::Oscillation:
        return Extended(x0_) * CosOf(Argument(t));
    case Kind::Runaway:
        return Extended(x0_) * CoshOf(Argument(t));
    case Kind::Rest:
        return Extended(x0_);
    case Kind::None:
        break;
    }
    return Extended(std::numeric_limits<double>::quiet_NaN());
}

double ExactSolution::Displacement(double t) const
{
    return RoundToDouble(DisplacementExtended(t));
}

double ExactSolution::ExtendedBound(double t) const
{
    switch (kind_) {
    case Kind::Oscillation:
        return Tight * std::fabs(x0_) * (1 + RoundToDouble(Argument(t)));
    case Kind::Runaway:
        return Loose * std::fabs(RoundToDouble(DisplacementExtended(t))) * (1 + RoundToDouble(Argument(t)));
    case Kind::Rest:
        return 0;
    case Kind::None:
        break;
    }
    return Infinity;
}

double ExactSolution::DisplacementBound(double t) const
{
    const double x = Displacement(t);
    if (!std::isfinite(x))
        return Infinity;
    return U * std::fabs(x) + ExtendedBound(t);
}

ExactSolution::Span ExactSolution::Extremes(double t0, double t1) const
{
    const Extended a = DisplacementExtended(t0);
    const Extended b = DisplacementExtended(t1);
    Extended low = a < b ? a : b;
    Extended high = a < b ? b : a;
    if (kind_ == Kind::Oscillation) {
        // The cosine's extremes lie at the multiples of π: θ0 < jπ <= θ1.
        // Between θ0 and θ1 lie floor(θ1/π) - floor(θ0/π) of them, which
        // the quarter turns (mod 4) of both ends give whenever θ1 - θ0 < 2π.
        const Extended theta0 = Argument(t0);
        const Extended theta1 = Argument(t1);
        const Extended pi = PiOf<Extended>();
        const Extended width = theta1 - theta0;
        bool maximum = false; // cos reaches +1 between them
        bool minimum = false; // and -1
        if (!(width < pi + pi)) {
            maximum = minimum = true;
        } else {
            const int q0 = ReduceQuarterTurns(theta0).floorQuadrant;
            const int q1 = ReduceQuarterTurns(theta1).floorQuadrant;
            const bool halfTurn1 = q1 >= 2; // floor(θ1/π) odd
            const bool halfTurn0 = q0 >= 2;
            // One multiple of π when the parities differ, two or none when
            // they agree (two only if the ends lie at least π apart).
            if (halfTurn0 != halfTurn1) {
                // The one at floor(θ1/π)·π: cos is -1 there when it is odd.
                (halfTurn1 ? minimum : maximum) = true;
            } else if (!(width < pi)) {
                maximum = minimum = true;
            }
        }
        const Extended x0 = Extended(x0_);
        const Extended top = x0 < Extended(0) ? -x0 : x0;
        if (maximum || minimum) {
            // x0·(+1) and x0·(-1): which is high depends on the sign of x0.
            const bool reachesTop = x0 < Extended(0) ? minimum : maximum;
            const bool reachesBottom = x0 < Extended(0) ? maximum : minimum;
            if (reachesTop)
                high = top;
            if (reachesBottom)
                low = -top;
        }
    }
    return {RoundToDouble(a), RoundToDouble(b), RoundToDouble(low), RoundToDouble(high)};
}

std::optional<double> ExactSolution::Period() const
{
    if (kind_ != Kind::Oscillation)
        return std::nullopt;
    const Extended pi = PiOf<Extended>();
    return RoundToDouble((pi + pi) * Sqrt(Extended(m_) / Extended(k_)));
}

double ExactSolution::PeriodBound() const
{
    const std::optional<double> p = Period();
    return p ? (U + Tight) * *p : Infinity;
}

std::optional<double> ExactSolution::MethodPeriod() const
{
    if (kind_ != Kind::Oscillation)
        return std::nullopt;
    const Extended y = rate_ * Extended(TimeStep) / Extended(2);
    if (!(y < Extended(1)))
        return std::nullopt;
    return RoundToDouble(PiOf<Extended>() * Extended(TimeStep) / AsinOf(y));
}

double ExactSolution::MethodPeriodBound() const
{
    const std::optional<double> p = MethodPeriod();
    if (!p)
        return Infinity;
    const Extended y = rate_ * Extended(TimeStep) / Extended(2);
    const double gap = RoundToDouble((Extended(1) - y) * (Extended(1) + y)); // 1 - y², > 0
    return U * *p + Tight * *p * (1 + 1 / std::sqrt(gap));
}

} // namespace vlnoska
