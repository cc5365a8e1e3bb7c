#include "platform/core/softextended.h"

#include <algorithm>
#include <bit>

namespace vlnoska {
namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t Half = TopBit; // one half of the last place, as the word below it

// A binary format: bits of significand, and the exponents of its smallest and
// largest normal numbers.
struct Format {
    int precision;
    std::int32_t minExponent;
    std::int32_t maxExponent;
};
constexpr Format ExtendedFormat{64, -16382, 16383};
constexpr Format DoubleFormat{53, -1022, 1023};
constexpr Format SingleFormat{24, -126, 127};

// Shifts the 128 bits high:low right by n, folding every bit shifted out into
// the lowest bit of low.
void ShiftRightSticky(std::uint64_t& high, std::uint64_t& low, std::int64_t n)
{
    if (n <= 0)
        return;
    if (n < 64) {
        const int s = static_cast<int>(n);
        const bool lost = (low << (64 - s)) != 0;
        low = (high << (64 - s)) | (low >> s) | static_cast<std::uint64_t>(lost);
        high >>= s;
    } else if (n < 128) {
        const int s = static_cast<int>(n - 64);
        const bool lost = low != 0 || (s > 0 && (high << (64 - s)) != 0);
        low = (s == 0 ? high : high >> s) | static_cast<std::uint64_t>(lost);
        high = 0;
    } else {
        low = static_cast<std::uint64_t>((high | low) != 0);
        high = 0;
    }
}

// 128-bit words. Every compiler the program builds with (g++ and clang, for
// x86-64, aarch64, MinGW-w64 and WebAssembly; see the README) has them.
using Word128 = unsigned __int128;

// The 128-bit product a * b as high:low.
void Multiply64(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low)
{
    const Word128 product = Word128{a} * b;
    high = static_cast<std::uint64_t>(product >> 64);
    low = static_cast<std::uint64_t>(product);
}

// high:low / divisor for high < divisor (so that the quotient fits 64 bits):
// the quotient, and the remainder in remainder.
std::uint64_t Divide128(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder)
{
    const std::uint64_t quotient = static_cast<std::uint64_t>(((Word128{high} << 64) | low) / divisor);
    remainder = low - quotient * divisor; // below divisor, so its low word is all of it
    return quotient;
}

// The word below the quotient's last place for a remainder r of divisor d:
// more than, exactly or less than one half, and sticky when nonzero.
std::uint64_t FractionWord(std::uint64_t r, std::uint64_t d)
{
    if (r == 0)
        return 0;
    if (r == d - r)
        return Half;
    return r > d - r ? Half | 1 : 1;
}

// What rounding to a format leaves: zero, a finite number
// significand * 2^(exponent - 63) with the top bit of significand set, or an
// infinity. The sign is the one of the value rounded.
struct Rounded {
    enum class Class { Zero, Finite, Infinite } what;
    std::int32_t exponent;
    std::uint64_t significand;
};

// Rounding to a format, nearest with ties to even. The format keeps
// `precision` bits from the value's top bit, fewer once the value is below its
// smallest normal number (down to none at all). The bits below them decide:
// more than half of the last kept place rounds up, less rounds down, and
// exactly half rounds to the even neighbour.
//
// Worked example, to the extended format: 1 + 3 * 2^-66 comes as
//   high = 0x8000000000000000 (the 64 bits kept: 1 = 2^63 * 2^(0 - 63))
//   low  = 0x6000000000000000 (3 * 2^-66 is 0.375 of the last place, 2^-63)
// low is below Half, so the result is 1. With 2^-64 more, low would be
// 0xE000000000000000 (0.875), above Half: high becomes 0x8000000000000001,
// that is 1 + 2^-63. With low exactly Half (1 + 2^-64) it is a tie, and high,
// being even, stays. Rounding 0xFFFFFFFFFFFFFFFF up carries out of the
// significand: 2^64 is 2^63 one exponent up.
Rounded RoundTo(const SoftExtended::Unrounded& value, const Format& format)
{
    const std::int64_t exponent = value.exponent;
    const std::int64_t kept = format.precision - std::max<std::int64_t>(0, format.minExponent - exponent);
    std::uint64_t high = value.high;
    std::uint64_t low = value.low;
    ShiftRightSticky(high, low, 64 - kept);
    // The place of high's lowest bit.
    std::int64_t lastPlace = std::max<std::int64_t>(exponent, format.minExponent) - format.precision + 1;
    if (low > Half || (low == Half && (high & 1) != 0)) {
        ++high;
        if (high == 0) { // carried out of all 64 bits
            high = TopBit;
            ++lastPlace;
        }
    }
    if (high == 0)
        return {Rounded::Class::Zero, 0, 0};
    const int zeros = std::countl_zero(high);
    const std::int64_t top = lastPlace + 63 - zeros;
    if (top > format.maxExponent)
        return {Rounded::Class::Infinite, 0, 0};
    return {Rounded::Class::Finite, static_cast<std::int32_t>(top), high << zeros};
}

// Bits of an IEEE binary format (double or single) for a value rounded to it,
// with `fractionBits` stored bits of significand and the sign at `signBit`.
std::uint64_t EncodeIeee(bool negative, const Rounded& r, const Format& format, int fractionBits, int signBit)
{
    const std::int32_t bias = format.maxExponent;
    std::uint64_t bits = 0;
    if (r.what == Rounded::Class::Infinite) {
        bits = std::uint64_t(2 * bias + 1) << fractionBits;
    } else if (r.what == Rounded::Class::Finite) {
        const int drop = 63 - fractionBits; // the significand's bits below the format's
        if (r.exponent >= format.minExponent) {
            const std::uint64_t fraction = (r.significand >> drop) & ((std::uint64_t{1} << fractionBits) - 1);
            bits = (std::uint64_t(r.exponent + bias) << fractionBits) | fraction;
        } else {
            bits = r.significand >> (drop + (format.minExponent - r.exponent));
        }
    }
    if (negative)
        bits |= std::uint64_t{1} << signBit;
    return bits;
}

} // namespace

SoftExtended SoftExtended::Round(const Unrounded& value)
{
    // The usual case, a normal result: all 64 bits kept, the rule above
    // applied directly (a step of the oscillator is a third faster with it).
    if (value.exponent >= ExtendedFormat.minExponent && value.exponent < ExtendedFormat.maxExponent) {
        std::uint64_t high = value.high;
        std::int32_t exponent = value.exponent;
        if (value.low > Half || (value.low == Half && (high & 1) != 0)) {
            if (++high == 0) {
                high = TopBit;
                ++exponent;
            }
        }
        return SoftExtended(Kind::Normal, value.negative, exponent, high);
    }
    const Rounded r = RoundTo(value, ExtendedFormat);
    switch (r.what) {
    case Rounded::Class::Zero:
        return Special(Kind::Zero, value.negative);
    case Rounded::Class::Infinite:
        return Special(Kind::Infinity, value.negative);
    case Rounded::Class::Finite:
        break;
    }
    return SoftExtended(Kind::Normal, value.negative, r.exponent, r.significand);
}

SoftExtended::SoftExtended(bool negative, std::uint64_t magnitude)
{
    negative_ = negative;
    if (magnitude == 0)
        return;
    const int zeros = std::countl_zero(magnitude);
    kind_ = Kind::Normal;
    exponent_ = 63 - zeros;
    significand_ = magnitude << zeros;
}

SoftExtended::SoftExtended(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        kind_ = fraction != 0 ? Kind::NaN : Kind::Infinity;
    } else if (biased == 0) {
        if (fraction != 0) { // subnormal: fraction * 2^-1074
            const int zeros = std::countl_zero(fraction);
            kind_ = Kind::Normal;
            exponent_ = -1074 + 63 - zeros;
            significand_ = fraction << zeros;
        }
    } else {
        kind_ = Kind::Normal;
        exponent_ = biased - 1023;
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    }
}

SoftExtended::SoftExtended(float value) : SoftExtended(static_cast<double>(value))
{
}

SoftExtended SoftExtended::FromX87(X87Bits bits)
{
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const std::int32_t biased = bits.signExponent & 0x7FFF;
    if (biased == 0x7FFF)
        return Special((bits.significand << 1) != 0 ? Kind::NaN : Kind::Infinity, negative);
    if (bits.significand == 0)
        return Special(Kind::Zero, negative);
    // Subnormals (biased 0) have the exponent of the smallest normal number.
    const int zeros = std::countl_zero(bits.significand);
    return SoftExtended(Kind::Normal, negative, std::max(biased, 1) - 16383 - zeros, bits.significand << zeros);
}

X87Bits SoftExtended::ToX87() const
{
    const std::uint16_t sign = negative_ ? 0x8000 : 0;
    switch (kind_) {
    case Kind::Zero:
        return {sign, 0};
    case Kind::Infinity:
        return {static_cast<std::uint16_t>(sign | 0x7FFF), TopBit};
    case Kind::NaN:
        return {static_cast<std::uint16_t>(sign | 0x7FFF), TopBit | (TopBit >> 1)};
    case Kind::Normal:
        break;
    }
    if (exponent_ < ExtendedFormat.minExponent)
        return {sign, significand_ >> (ExtendedFormat.minExponent - exponent_)};
    return {static_cast<std::uint16_t>(sign | (exponent_ + 16383)), significand_};
}

double SoftExtended::ToDouble() const
{
    if (kind_ == Kind::NaN)
        return std::numeric_limits<double>::quiet_NaN();
    if (kind_ == Kind::Normal && exponent_ >= DoubleFormat.minExponent && exponent_ <= DoubleFormat.maxExponent) {
        // A normal double: the top 53 bits, rounded by the 11 below them. The
        // significand m keeps its leading bit 2^52, so adding it to the
        // exponent field one below the right one gives the right field, and a
        // carry to 2^53 moves up one exponent (to infinity above the range).
        const std::uint64_t below = significand_ & 0x7FF;
        std::uint64_t m = significand_ >> 11;
        if (below > 0x400 || (below == 0x400 && (m & 1) != 0))
            ++m;
        std::uint64_t bits = (static_cast<std::uint64_t>(exponent_ + 1022) << 52) + m;
        if (negative_)
            bits |= TopBit;
        return std::bit_cast<double>(bits);
    }
    Rounded r{Rounded::Class::Zero, 0, 0};
    if (kind_ == Kind::Infinity)
        r.what = Rounded::Class::Infinite;
    else if (kind_ == Kind::Normal)
        r = RoundTo({negative_, exponent_, significand_, 0}, DoubleFormat);
    return std::bit_cast<double>(EncodeIeee(negative_, r, DoubleFormat, 52, 63));
}

float SoftExtended::ToSingle() const
{
    if (kind_ == Kind::NaN)
        return std::numeric_limits<float>::quiet_NaN();
    Rounded r{Rounded::Class::Zero, 0, 0};
    if (kind_ == Kind::Infinity)
        r.what = Rounded::Class::Infinite;
    else if (kind_ == Kind::Normal)
        r = RoundTo({negative_, exponent_, significand_, 0}, SingleFormat);
    return std::bit_cast<float>(static_cast<std::uint32_t>(EncodeIeee(negative_, r, SingleFormat, 23, 31)));
}

std::int64_t SoftExtended::Truncate(std::int64_t min, std::int64_t max) const
{
    if (kind_ == Kind::Zero || (kind_ == Kind::Normal && exponent_ < 0))
        return 0;
    if (kind_ != Kind::Normal || exponent_ > 63)
        return min;
    const std::uint64_t magnitude = significand_ >> (63 - exponent_);
    if (negative_) {
        if (magnitude > 0 - static_cast<std::uint64_t>(min))
            return min;
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<std::uint64_t>(max))
        return min;
    return static_cast<std::int64_t>(magnitude);
}

SoftExtended operator-(const SoftExtended& a)
{
    SoftExtended r = a;
    r.negative_ = !r.negative_;
    return r;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b)
{
    return SoftExtended::Add(a, b, false);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b)
{
    return SoftExtended::Add(a, b, true);
}

SoftExtended SoftExtended::Add(const SoftExtended& a, const SoftExtended& bIn, bool negateB)
{
    SoftExtended b = bIn;
    if (negateB)
        b.negative_ = !b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return Special(Kind::NaN, false);
    if (a.kind_ == Kind::Infinity) {
        if (b.kind_ == Kind::Infinity && b.negative_ != a.negative_)
            return Special(Kind::NaN, true); // inf - inf
        return a;
    }
    if (b.kind_ == Kind::Infinity)
        return b;
    if (a.kind_ == Kind::Zero)
        return b.kind_ == Kind::Zero ? Special(Kind::Zero, a.negative_ && b.negative_) : b;
    if (b.kind_ == Kind::Zero)
        return a;

    // x is the operand of the larger magnitude; y is aligned to it.
    const bool aLarger = a.exponent_ > b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
    const SoftExtended& x = aLarger ? a : b;
    const SoftExtended& y = aLarger ? b : a;
    std::uint64_t yHigh = y.significand_, yLow = 0;
    ShiftRightSticky(yHigh, yLow, std::int64_t{x.exponent_} - y.exponent_);

    Unrounded sum{x.negative_, x.exponent_, 0, 0};
    if (x.negative_ == y.negative_) {
        sum.high = x.significand_ + yHigh;
        sum.low = yLow;
        if (sum.high < yHigh) { // carried out: one place up
            sum.low = (sum.low >> 1) | (sum.high << 63) | (sum.low & 1);
            sum.high = (sum.high >> 1) | TopBit;
            ++sum.exponent;
        }
    } else {
        // The sticky bit stands in for the bits of y shifted out. That is only
        // so when y moved by two places or more, and then the difference
        // loses at most its top place, so the sticky bit stays far below the
        // rounding place. A shift of one place or none is exact.
        sum.low = 0 - yLow;
        sum.high = x.significand_ - yHigh - (yLow != 0 ? 1 : 0);
        if (sum.high == 0 && sum.low == 0)
            return Special(Kind::Zero, false); // exact cancellation gives +0
        const int zeros = sum.high != 0 ? std::countl_zero(sum.high) : 64 + std::countl_zero(sum.low);
        if (zeros >= 64) {
            sum.high = sum.low << (zeros - 64);
            sum.low = 0;
        } else if (zeros > 0) {
            sum.high = (sum.high << zeros) | (sum.low >> (64 - zeros));
            sum.low <<= zeros;
        }
        sum.exponent -= zeros;
    }
    return Round(sum);
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return SoftExtended::Special(Kind::NaN, false);
    if (a.kind_ == Kind::Infinity || b.kind_ == Kind::Infinity) {
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
            return SoftExtended::Special(Kind::NaN, true); // 0 * inf
        return SoftExtended::Special(Kind::Infinity, negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
        return SoftExtended::Special(Kind::Zero, negative);

    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    SoftExtended::Unrounded product{negative, a.exponent_ + b.exponent_ + 1, 0, 0};
    Multiply64(a.significand_, b.significand_, product.high, product.low);
    if ((product.high & TopBit) == 0) {
        product.high = (product.high << 1) | (product.low >> 63);
        product.low <<= 1;
        --product.exponent;
    }
    return SoftExtended::Round(product);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return SoftExtended::Special(Kind::NaN, false);
    if (a.kind_ == b.kind_ && (a.kind_ == Kind::Zero || a.kind_ == Kind::Infinity))
        return SoftExtended::Special(Kind::NaN, true); // 0/0, inf/inf
    if (a.kind_ == Kind::Infinity || b.kind_ == Kind::Zero)
        return SoftExtended::Special(Kind::Infinity, negative);
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Infinity)
        return SoftExtended::Special(Kind::Zero, negative);

    // a.significand_ / b.significand_ lies in (1/2, 2). Dividing a's
    // significand, halved if need be, times 2^64 gives a quotient in
    // [2^63, 2^64); the remainder gives the bits below it.
    SoftExtended::Unrounded quotient{negative, a.exponent_ - b.exponent_, 0, 0};
    std::uint64_t high = a.significand_, low = 0;
    if (a.significand_ >= b.significand_) {
        low = high << 63;
        high >>= 1;
    } else {
        --quotient.exponent;
    }
    std::uint64_t remainder = 0;
    quotient.high = Divide128(high, low, b.significand_, remainder);
    quotient.low = FractionWord(remainder, b.significand_);
    return SoftExtended::Round(quotient);
}

SoftExtended Sqrt(const SoftExtended& a)
{
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || (a.negative_ && a.kind_ != Kind::Zero))
        return SoftExtended::Special(Kind::NaN, true);
    if (a.kind_ != Kind::Normal)
        return a; // +-0, +inf

    // The radicand as a 128-bit integer M = significand * 2^shift with an
    // even power of two left over: M lies in [2^126, 2^128), its root in
    // [2^63, 2^64).
    const int shift = (a.exponent_ % 2 != 0) ? 64 : 63;
    const std::uint64_t mHigh = shift == 64 ? a.significand_ : a.significand_ >> 1;
    const std::uint64_t mLow = shift == 64 ? 0 : a.significand_ << 63;
    // The root's bits from the top: keep a bit when its square stays within M.
    std::uint64_t root = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
        std::uint64_t sqHigh = 0, sqLow = 0;
        Multiply64(candidate, candidate, sqHigh, sqLow);
        if (sqHigh < mHigh || (sqHigh == mHigh && sqLow <= mLow))
            root = candidate;
    }
    // M - root^2 is at most 2 root; the exact root lies above root + 1/2 iff
    // it exceeds root (never exactly: a root is not a half-integer).
    std::uint64_t sqHigh = 0, sqLow = 0;
    Multiply64(root, root, sqHigh, sqLow);
    const std::uint64_t remLow = mLow - sqLow;
    const std::uint64_t remHigh = mHigh - sqHigh - (mLow < sqLow ? 1 : 0);
    std::uint64_t below = 0;
    if (remHigh != 0 || remLow > root)
        below = Half | 1;
    else if (remLow != 0)
        below = 1;
    const std::int32_t exponent = 63 + (a.exponent_ - 63 - shift) / 2;
    return SoftExtended::Round({false, exponent, root, below});
}

std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b)
{
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return std::partial_ordering::unordered;
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero)
        return std::partial_ordering::equivalent;
    if (a.negative_ != b.negative_)
        return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: order the magnitudes, zero below every number, infinity above.
    // By kind, then exponent, then significand (member by member: the libc++
    // of the WebAssembly build has no <=> on std::tuple).
    std::partial_ordering order = static_cast<int>(a.kind_) <=> static_cast<int>(b.kind_);
    if (order == 0)
        order = a.exponent_ <=> b.exponent_;
    if (order == 0)
        order = a.significand_ <=> b.significand_;
    return a.negative_ ? 0 <=> order : order;
}

} // namespace vlnoska
