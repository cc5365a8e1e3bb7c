#pragma once

#include "platform/core/extended.h"

// The functions beyond the four operations that the exact solution of the
// oscillator, its periods and its energy need (cosine, hyperbolic cosine, arc
// sine, pi), built from the extended format's operations, comparisons and
// integer arithmetic only. Each operation rounds alike on the x87 and in
// SoftExtended, so these give the same bits on every processor; the C
// libraries' cos, cosh and asin differ between glibc, MinGW's runtime and
// emscripten's musl, most of all for large arguments.
//
// Accuracy, for the arguments the program gives them: CosOf and CoshOf are
// within 8 * 2^-64 of the true value relative to their magnitude (1 for the
// cosine), AsinOf within 8 * 2^-64 relative. The argument reduction of CosOf
// is exact to 2^-126 of a quarter turn for every finite argument below
// 2^1408 (beyond that it gives NaN); the oscillator's arguments stay below
// 2^1100 (sqrt(k/m) below 2^1049, t below 2^50 s).
//
// Templates over the number type E (SoftExtended, and long double where it is
// the x87 format; Extended is one of them), so that tests can hold both to
// the same bits.
namespace vlnoska {

// pi rounded to the extended format (nearest).
template <class E>
E PiOf();

// theta in quarter turns: theta = (n + f) * pi/2 with the integer n = floor
// (theta * 2/pi) and 0 <= f < 1, given as the nearest quarter turn and the
// rest: quadrant = round(n + f) mod 4, remainder = (n + f - round(n + f))
// * pi/2 in [-pi/4, pi/4]; floorQuadrant = n mod 4 (the quadrant the argument
// lies in). theta must be finite and >= 0.
//
// Example: theta = 10 is 6.366 quarter turns: quadrant 2 (6 mod 4),
// remainder 10 - 3 pi = 0.575222..., floorQuadrant 2.
template <class E>
struct QuarterTurns {
    int quadrant = 0;
    int floorQuadrant = 0;
    E remainder = E(0);
};
template <class E>
QuarterTurns<E> ReduceQuarterTurns(const E& theta);

// cos(theta) for a finite theta (any sign); NaN where the reduction has no
// bits of 2/pi left (|theta| >= 2^1408).
template <class E>
E CosOf(const E& theta);

// cosh(y) for a finite y (any sign); infinite where it leaves the extended range.
template <class E>
E CoshOf(const E& y);

// asin(y) for 0 <= y <= 1; NaN outside.
template <class E>
E AsinOf(const E& y);

} // namespace vlnoska
