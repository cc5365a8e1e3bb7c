#include "platform/core/extendedfunctions.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/x87longdouble.h"

namespace vlnoska {

namespace {

using Word128 = unsigned __int128;

// The bits of 2/pi after the binary point, 64 to a word, the first word's top
// bit standing for 2^-1: 1536 bits, enough for every argument below 2^1408
// (the reduction reads a window of 192 bits that starts 64 bits above the
// argument's lowest bit of weight 4 quarter turns).
constexpr std::array<std::uint64_t, 24> TwoOverPi = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D,
    0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
    0xA9E391615EE61B08, 0x6599855F14A06840, 0x8DFFD8804D732731, 0x06061556CA73A8C9,
};

// The x87 bits of pi and of ln 2, each the nearest extended value, and ln 2
// split in two: LnTwoHigh keeps 48 bits, so that j * LnTwoHigh is exact for
// every |j| < 2^16, and LnTwoLow is the rest, rounded.
constexpr X87Bits PiBits{0x4000, 0xC90FDAA22168C235};
constexpr X87Bits HalfPiBits{0x3FFF, 0xC90FDAA22168C235};
constexpr X87Bits LnTwoHighBits{0x3FFE, 0xB17217F7D1CF0000};
constexpr X87Bits LnTwoLowBits{0x3FCD, 0xF35793C7673007E6};

template <class E>
E FromBits(X87Bits bits);
template <class E>
X87Bits BitsOf(const E& value);

template <>
SoftExtended FromBits<SoftExtended>(X87Bits bits)
{
    return SoftExtended::FromX87(bits);
}
template <>
X87Bits BitsOf<SoftExtended>(const SoftExtended& value)
{
    return value.ToX87();
}
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
template <>
long double FromBits<long double>(X87Bits bits)
{
    return LongDoubleFromX87(bits);
}
template <>
X87Bits BitsOf<long double>(const long double& value)
{
    return X87OfLongDouble(value);
}
#endif

// NaN tests and square roots of both types, also where Extended is not long
// double (extended.h has them for Extended only).
bool IsNanOf(const SoftExtended& value)
{
    return value.IsNan();
}
SoftExtended SqrtOf(const SoftExtended& value)
{
    return Sqrt(value);
}
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
bool IsNanOf(long double value)
{
    return std::isnan(value);
}
long double SqrtOf(long double value)
{
    return std::sqrt(value); // the x87's own, rounded once as SoftExtended's
}
#endif

// 2^k exactly, for |k| <= 1022.
template <class E>
E PowerOfTwo(int k)
{
    return E(std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52));
}

// value * 2^k exactly (while the result stays in the extended range).
template <class E>
E Scaled(E value, int k)
{
    while (k > 1000) {
        value = value * PowerOfTwo<E>(1000);
        k -= 1000;
    }
    while (k < -1000) {
        value = value * PowerOfTwo<E>(-1000);
        k += 1000;
    }
    return value * PowerOfTwo<E>(k);
}

// The Taylor coefficients: cos r = sum CosTerm[n] r^(2n), sin r = r * sum
// SinTerm[n] r^(2n), exp r = sum ExpTerm[n] r^n, each 1/n! with its sign,
// formed by exact integers and one division where n! < 2^64, then by one
// more division per term. For |r| <= pi/4 the first omitted terms of cos
// and sin are below 2^-70 (r^24/24!); for |r| <= 0.35, that of exp
// (r^21/21!) is below 2^-84.
constexpr int TrigTerms = 12;
constexpr int ExpTerms = 21;

template <class E>
struct Coefficients {
    std::array<E, TrigTerms> cosTerm;
    std::array<E, TrigTerms> sinTerm;
    std::array<E, ExpTerms> expTerm;
    // asin y = sum AsinTerm[n] y^(2n+1) for 0 <= y <= 1/2: (2n)! / (4^n (n!)^2 (2n+1)).
    std::array<E, 36> asinTerm;
};

template <class E>
const Coefficients<E>& Terms()
{
    static const Coefficients<E> terms = [] {
        Coefficients<E> c;
        std::uint64_t exact = 1; // n! while it fits 64 bits (up to 20!)
        std::array<E, 2 * TrigTerms + 2> inverse{};
        for (int n = 0; n < static_cast<int>(inverse.size()); ++n) {
            if (n > 0 && n <= 20) {
                exact *= static_cast<std::uint64_t>(n);
                inverse[static_cast<std::size_t>(n)] = E(1) / E(exact);
            } else if (n > 20) {
                inverse[static_cast<std::size_t>(n)] = inverse[static_cast<std::size_t>(n - 1)] / E(n);
            } else {
                inverse[0] = E(1);
            }
        }
        for (int n = 0; n < TrigTerms; ++n) {
            const E sign = n % 2 == 0 ? E(1) : E(-1);
            c.cosTerm[static_cast<std::size_t>(n)] = sign * inverse[static_cast<std::size_t>(2 * n)];
            c.sinTerm[static_cast<std::size_t>(n)] = sign * inverse[static_cast<std::size_t>(2 * n + 1)];
        }
        for (int n = 0; n < ExpTerms; ++n)
            c.expTerm[static_cast<std::size_t>(n)] = inverse[static_cast<std::size_t>(n)];
        E central = E(1); // (2n)! / (4^n (n!)^2)
        for (int n = 0; n < static_cast<int>(c.asinTerm.size()); ++n) {
            if (n > 0)
                central = central * E(2 * n - 1) / E(2 * n);
            c.asinTerm[static_cast<std::size_t>(n)] = central / E(2 * n + 1);
        }
        return c;
    }();
    return terms;
}

// sum terms[n] z^n by Horner's rule.
template <class E, std::size_t N>
E Polynomial(const std::array<E, N>& terms, const E& z)
{
    E sum = terms[N - 1];
    for (std::size_t n = N - 1; n > 0; --n)
        sum = sum * z + terms[n - 1];
    return sum;
}

template <class E>
E CosKernel(const E& r)
{
    return Polynomial(Terms<E>().cosTerm, r * r);
}

template <class E>
E SinKernel(const E& r)
{
    return r * Polynomial(Terms<E>().sinTerm, r * r);
}

} // namespace

template <class E>
E PiOf()
{
    return FromBits<E>(PiBits);
}

template <class E>
QuarterTurns<E> ReduceQuarterTurns(const E& theta)
{
    QuarterTurns<E> result;
    const E halfPi = FromBits<E>(HalfPiBits);
    if (theta < halfPi / E(2)) {
        result.remainder = theta;
        return result;
    }
    // theta = M * 2^(e - 63) with the 64-bit significand M. The bits of 2/pi
    // above i0 = e - 64 only add multiples of 4 quarter turns to theta * 2/pi:
    // a window of 192 bits from there gives the quarter turns mod 4 and their
    // fraction to 2^-126.
    const X87Bits bits = BitsOf(theta);
    const int e = (bits.signExponent & 0x7FFF) - 16383;
    const std::uint64_t m = bits.significand;
    const int i0 = e - 64 > 1 ? e - 64 : 1; // first bit of 2/pi used, counted from 2^-1 as 1
    const int offset = i0 - 1;
    const int word = offset / 64;
    const int shift = offset % 64;
    if (word + 3 >= static_cast<int>(TwoOverPi.size())) {
        result.remainder = E(std::numeric_limits<double>::quiet_NaN());
        return result;
    }
    std::uint64_t w[3];
    for (int k = 0; k < 3; ++k) {
        const std::uint64_t high = TwoOverPi[static_cast<std::size_t>(word + k)];
        const std::uint64_t low = TwoOverPi[static_cast<std::size_t>(word + k + 1)];
        w[k] = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    }
    // p = m * (w0:w1:w2), 256 bits in p[0] (highest) .. p[3].
    std::uint64_t p[4] = {0, 0, 0, 0};
    Word128 carry = 0;
    for (int k = 2; k >= 0; --k) {
        const Word128 product = Word128{m} * w[k] + carry;
        p[k + 1] = static_cast<std::uint64_t>(product);
        carry = product >> 64;
    }
    p[0] = static_cast<std::uint64_t>(carry);
    // The product's weight: p * 2^(e - 63 - (i0 + 191)); its binary point
    // lies `point` bits above its lowest bit (190 <= point <= 256).
    const int point = 63 + i0 + 191 - e;
    // Bit b of p (0 the lowest).
    auto bit = [&p](int b) -> std::uint64_t {
        if (b < 0 || b > 255)
            return 0;
        return (p[3 - b / 64] >> (b % 64)) & 1;
    };
    const int whole = static_cast<int>(bit(point) | (bit(point + 1) << 1)); // floor mod 4
    // The 128 bits of the fraction below the point.
    Word128 fraction = 0;
    {
        const int low = point - 128; // >= 62
        const int wordLow = low / 64;
        const int shiftLow = low % 64;
        // p as limbs from the lowest: limb(j) = p[3 - j].
        auto limb = [&p](int j) -> std::uint64_t { return j >= 0 && j <= 3 ? p[3 - j] : 0; };
        const std::uint64_t f0
            = shiftLow == 0 ? limb(wordLow) : (limb(wordLow) >> shiftLow) | (limb(wordLow + 1) << (64 - shiftLow));
        const std::uint64_t f1 = shiftLow == 0
            ? limb(wordLow + 1)
            : (limb(wordLow + 1) >> shiftLow) | (limb(wordLow + 2) << (64 - shiftLow));
        fraction = (Word128{f1} << 64) | f0;
    }
    result.floorQuadrant = whole;
    const bool roundUp = (fraction >> 127) != 0;
    result.quadrant = (whole + (roundUp ? 1 : 0)) % 4;
    const Word128 magnitude = roundUp ? Word128{0} - fraction : fraction; // 2^128 - f, or f
    if (magnitude == 0)
        return result; // remainder 0
    const auto highHalf = static_cast<std::uint64_t>(magnitude >> 64);
    const int zeros
        = highHalf != 0 ? std::countl_zero(highHalf) : 64 + std::countl_zero(static_cast<std::uint64_t>(magnitude));
    const auto top = static_cast<std::uint64_t>((magnitude << zeros) >> 64); // 64 bits, top bit set, truncated
    const E quarter = Scaled(E(top), -64 - zeros);                           // exact: magnitude / 2^128
    result.remainder = (roundUp ? -quarter : quarter) * halfPi;
    return result;
}

template <class E>
E CosOf(const E& theta)
{
    if (IsNanOf(theta))
        return theta;
    const E magnitude = theta < E(0) ? -theta : theta;
    const QuarterTurns<E> q = ReduceQuarterTurns(magnitude);
    if (IsNanOf(q.remainder))
        return q.remainder;
    switch (q.quadrant) {
    case 0:
        return CosKernel(q.remainder);
    case 1:
        return -SinKernel(q.remainder);
    case 2:
        return -CosKernel(q.remainder);
    default:
        return SinKernel(q.remainder);
    }
}

template <class E>
E CoshOf(const E& y)
{
    if (IsNanOf(y))
        return y;
    const E a = y < E(0) ? -y : y;
    // Beyond about 11356.5 the result leaves the extended range.
    if (a > E(11357))
        return E(std::numeric_limits<double>::infinity());
    // a = j ln 2 + r with |r| <= ln 2 / 2 (and a little), exp a = 2^j exp r.
    const E lnTwoHigh = FromBits<E>(LnTwoHighBits);
    const E lnTwoLow = FromBits<E>(LnTwoLowBits);
    const int j = static_cast<int>(a * E(1.4426950408889634) + E(0.5)); // near a / ln 2, truncated
    const E r = (a - E(j) * lnTwoHigh) - E(j) * lnTwoLow;
    const E er = Polynomial(Terms<E>().expTerm, r);
    const E up = Scaled(er, j); // exp a
    const E down = Scaled(E(1) / er, -j);
    return (up + down) / E(2);
}

template <class E>
E AsinOf(const E& y)
{
    if (IsNanOf(y) || y < E(0) || y > E(1))
        return E(std::numeric_limits<double>::quiet_NaN());
    const auto& terms = Terms<E>().asinTerm;
    if (y <= E(0.5))
        return y * Polynomial(terms, y * y);
    // asin y = pi/2 - 2 asin z with z = sqrt((1 - y) / 2) <= 1/2; 1 - y is
    // exact for y >= 1/2.
    const E z = SqrtOf((E(1) - y) / E(2));
    return FromBits<E>(HalfPiBits) - E(2) * (z * Polynomial(terms, z * z));
}

// SoftExtended always, and long double where it is the x87 format (also in a
// build whose Extended is SoftExtended), so that tests can compare the two.
template SoftExtended PiOf<SoftExtended>();
template QuarterTurns<SoftExtended> ReduceQuarterTurns<SoftExtended>(const SoftExtended&);
template SoftExtended CosOf<SoftExtended>(const SoftExtended&);
template SoftExtended CoshOf<SoftExtended>(const SoftExtended&);
template SoftExtended AsinOf<SoftExtended>(const SoftExtended&);
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
template long double PiOf<long double>();
template QuarterTurns<long double> ReduceQuarterTurns<long double>(const long double&);
template long double CosOf<long double>(const long double&);
template long double CoshOf<long double>(const long double&);
template long double AsinOf<long double>(const long double&);
#endif

} // namespace vlnoska
