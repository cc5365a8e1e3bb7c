#pragma once

#include <optional>

#include "platform/core/extended.h"

// The exact motion the method approximates: x'' = -(k/m)·x from x0 at rest,
//   x(t) = x0·cos(ω·t)        with ω = √(k/m)   for k/m > 0,
//   x(t) = x0·cosh(λ·t)       with λ = √(-k/m)  for k/m < 0,
//   x(t) = x0                                   for k = 0,
// and its period 2π·√(m/k), beside the method's own period
// 2π·h / arccos(1 - ω²h²/2) = π·h / asin(ω·h/2) (the same for 0 < ω²h² < 4,
// the second without the cancellation in 1 - ω²h²/2).
//
// Everything is computed with a 64-bit significand from the run's own doubles
// (ω and λ, the argument, the cosine by the program's own reduction) and
// rounded to double once, so every processor gives the same bits.
// Error bounds, with u = 2^-53 for the last rounding and the measured
// extended errors well inside 2^-60 (see extendedfunctions.h):
//   x: |x̃ - x(t)| <= u·|x̃| + 2^-60·|x0|·(1 + ω·t)         (oscillation)
//      |x̃ - x(t)| <= u·|x̃| + 2^-59·|x̃|·(1 + λ·t)          (runaway)
//   period:         |P̃ - P| <= u·P̃ + 2^-60·P̃
//   method period:  |P̃ - P| <= u·P̃ + 2^-60·P̃·(1 + 1/√(1 - y²)), y = ω·h/2
// (the phase ω·t is known only to about 2^-62 of itself, so the bound of a
// late x grows with t: 2·10^-12 m for x0 = 15 m at ω·t = 4·10^7).
//
// Example: m = 1 kg, k = 1 N/m, x0 = 15 m: Displacement(0.05) =
// 14.981254686685668 m (15·cos 0.05), Period() = 6.283185307179586 s,
// MethodPeriod() = 6.2824... s.
namespace vlnoska {

class ExactSolution {
public:
    enum class Kind {
        Oscillation, // k/m > 0
        Runaway,     // k/m < 0
        Rest,        // k = 0: x stays at x0
        None,        // m = 0: no motion is defined
    };

    // The run's inputs: m in kg, k in N/m, x0 in m (finite doubles).
    ExactSolution(double m, double k, double x0);

    Kind GetKind() const { return kind_; }

    // x(t) in m for t >= 0 in s, rounded to double (infinite beyond the
    // double range); NaN for Kind::None.
    double Displacement(double t) const;
    // The same before its rounding to double.
    Extended DisplacementExtended(double t) const;
    // The bound on |Displacement(t) - x(t)| above, m; infinite where x̃ is.
    double DisplacementBound(double t) const;
    // The bound on the extended value's error (no rounding to double), m.
    double ExtendedBound(double t) const;

    // Over t0 <= t <= t1 (s): x at both ends, and the lowest and highest x
    // there, the cosine's extremes between the ends included (m).
    struct Span {
        double start; // m
        double end;   // m
        double low;   // m
        double high;  // m
    };
    Span Extremes(double t0, double t1) const;

    // 2π·√(m/k) in s for an oscillation; none otherwise.
    std::optional<double> Period() const;
    double PeriodBound() const; // s
    // π·h / asin(ω·h/2) in s with h = TimeStep, for 0 < ω·h/2 < 1 (the
    // method oscillates: 0 < k/m < 1600 about); none otherwise.
    std::optional<double> MethodPeriod() const;
    double MethodPeriodBound() const; // s

private:
    Extended Argument(double t) const; // ω·t or λ·t

    Kind kind_ = Kind::None;
    double m_;      // kg
    double k_;      // N/m
    double x0_;     // m
    Extended rate_; // ω or λ, 1/s
};

} // namespace vlnoska
