#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/softextended.h"

// The few functions of the extended format that the chart's ticks and wheel
// zoom need, built from its four operations and comparisons only. Each
// operation rounds the same on the x87 and in SoftExtended, so these give the
// same bits on every processor (libm's powl, log10l and floorl would not
// exist, or differ, where long double is not the x87 format).
//
// Templates over the number type E (the native long double of an x87 build,
// or SoftExtended), so that tests can check that both give the same bits.
namespace vlnoska {

inline double ToDoubleOf(long double value)
{
    return static_cast<double>(value);
}
inline double ToDoubleOf(const SoftExtended& value)
{
    return value.ToDouble();
}

// Largest integer <= x; x itself when it is already integral (|x| >= 2^63),
// infinite or NaN. Example: FloorOf(-0.5) is -1, FloorOf(2.75) is 2.
template <class E>
E FloorOf(const E& x)
{
    const E limit = 9223372036854775808.0; // 2^63: every extended value beyond is integral
    if (!(x < limit && x > -limit))
        return x;                              // NaN, infinite or integral already
    E whole = E(static_cast<std::int64_t>(x)); // toward zero, exact
    if (whole > x)
        whole = whole - E(1);
    return whole;
}

// Smallest integer >= x. Example: CeilOf(-0.5) is 0 (not -0), CeilOf(2.25) is 3.
template <class E>
E CeilOf(const E& x)
{
    return -FloorOf(-x) + E(0);
}

// 10^k rounded once where |k| <= 27 (10^27 = 5^27 * 2^27 and 5^27 < 2^64 are
// exact), and by a few more roundings beyond. Example: PowerOfTen(-1) is the
// extended value nearest 0.1.
template <class E>
E PowerOfTen(int k)
{
    constexpr int ExactLimit = 27;
    auto exact = [](int n) {
        std::uint64_t p = 1;
        for (int i = 0; i < n; ++i)
            p *= 10;
        return E(p);
    };
    if (k >= 0 && k <= ExactLimit)
        return exact(k);
    if (k < 0 && k >= -ExactLimit)
        return E(1) / exact(-k);
    if (k > 0)
        return exact(ExactLimit) * PowerOfTen<E>(k - ExactLimit);
    return E(1) / PowerOfTen<E>(-k);
}

// The k with 10^k <= x < 10^(k + 1) for a finite x > 0, with 10^k as
// PowerOfTen gives it (the floor of log10 x). Example: DecimalExponent(0.05)
// is -2, DecimalExponent(10) is 1.
template <class E>
int DecimalExponent(const E& x)
{
    // A first guess from double (any guess would do: the loops correct it).
    const double d = ToDoubleOf(x);
    int k = d == 0 ? -330 : !std::isfinite(d) ? 308 : static_cast<int>(std::floor(std::log10(d)));
    while (PowerOfTen<E>(k) > x)
        --k;
    while (PowerOfTen<E>(k + 1) <= x)
        ++k;
    return k;
}

// The factor the wheel scales the shown range by: 0.8 for each notch (a delta
// of 120) away from the user, 1.25 for each toward; 0.8^(delta / 120) in all.
// Whole notches are the ratio 4^n / 5^n of exact integers, rounded once (up to
// 27 notches at a time); the rest of a notch, from a high-resolution wheel, is
// exp(r / 120 * ln 0.8) by series.
// Example: WheelZoomFactor(120) is 4 / 5, WheelZoomFactor(-240) is 25 / 16.
template <class E>
E WheelZoomFactor(int delta)
{
    constexpr int Notch = 120;
    constexpr int Chunk = 27;
    const bool in = delta > 0;
    // Whole notches: (4/5)^n or (5/4)^n.
    long long notches = delta / Notch;
    if (notches < 0)
        notches = -notches;
    E factor = E(1);
    while (notches > 0) {
        const int n = notches > Chunk ? Chunk : static_cast<int>(notches);
        notches -= n;
        std::uint64_t four = 1, five = 1;
        for (int i = 0; i < n; ++i) {
            four *= 4;
            five *= 5;
        }
        factor = factor * (in ? E(four) / E(five) : E(five) / E(four));
    }
    const int rest = delta % Notch; // same sign as delta
    if (rest == 0)
        return factor;
    // ln 0.8 = -2 atanh(1/9) = -2 (u + u^3/3 + u^5/5 + ...), u = 1/9.
    const E u = E(1) / E(9);
    const E u2 = u * u;
    E power = u;
    E atanh = E(0);
    for (int j = 0; j < 16; ++j) {
        atanh = atanh + power / E(2 * j + 1);
        power = power * u2;
    }
    const E y = E(-2) * atanh * E(rest) / E(Notch); // |y| < 0.224
    // exp(y) = 1 + y + y^2/2! + ...
    E term = E(1);
    E sum = E(1);
    for (int j = 1; j <= 24; ++j) {
        term = term * y / E(j);
        sum = sum + term;
    }
    return factor * sum;
}

} // namespace vlnoska
