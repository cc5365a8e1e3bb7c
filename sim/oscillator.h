#pragma once

#include <bit>
#include <cstdint>

// The undamped mass on a spring, x'' = -(k/m)·x, advanced by semi-implicit
// (symplectic) Euler steps of a fixed length. Knows nothing of drawing.
namespace vlnoska {

// The fixed time step in s: the double nearest to 0.05 (bits 0x3FA999999999999A).
inline constexpr double TimeStep = std::bit_cast<double>(std::uint64_t{0x3FA999999999999A});

// The simulation quantities, all in SI units. Zero before the first run.
struct OscillatorState {
    double F = 0;  // spring force of the latest step, N
    double a = 0;  // acceleration of the latest step, m/s²
    double m = 0;  // mass, kg
    double k = 0;  // stiffness, N/m
    double v = 0;  // velocity, m/s
    double x = 0;  // displacement from the rest position, m
    double t = 0;  // simulated time since Start, s
    double dt = 0; // time step, s (TimeStep once a run has started)
};

// Starts a run: m, k and x as given (kg, N/m, m), t = 0 s, v = 0 m/s,
// dt = TimeStep; F and a are left alone.
void InitOscillator(OscillatorState& state, double m, double k, double x);

// Advances the state by one time step with five updates, in this order:
//   F := -k·x;  a := F/m;  v := a·dt + v;  x := v·dt + x;  t := t + dt.
// Each update is evaluated with a 64-bit significand and rounded to double when
// stored. An update whose result would be infinite or undefined stores nothing
// and raises EZeroDivide, EInvalidOp or EOverflow; the updates before it in the
// same step keep their new values.
void StepOscillator(OscillatorState& state);

// The same step with the arithmetic type E: StepOscillator is
// StepWith<Extended>. Defined for Extended and SoftExtended, so that a build
// with the native long double can run (and time) the software type's step too.
template <class E>
void StepWith(OscillatorState& state);

} // namespace vlnoska
