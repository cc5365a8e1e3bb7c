#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

// The x87 extended format computed in software, for processors and compilers
// whose `long double` is something else (aarch64, WebAssembly) and for checking the native
// type: a sign, a 64-bit significand and the format's exponent range (15 bits,
// with gradual underflow below 2^-16382 and infinity beyond 2^16384).
//
// Every operation gives the result the x87 unit gives at 64-bit precision,
// rounding to nearest with ties to even; floating-point faults are masked, so a
// zero divisor gives an infinity and an invalid operation a NaN (its payload is
// not modelled). Conversions from double, float and integers are exact; the
// value is stored at a narrower width by ToDouble and ToSingle.
namespace vlnoska {

// The bits of an x87 extended value: sign and 15-bit biased exponent, and the
// 64-bit significand with its explicit integer bit.
struct X87Bits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    friend bool operator==(const X87Bits&, const X87Bits&) = default;
};

class SoftExtended {
public:
    // +0.
    constexpr SoftExtended() = default;
    // The same value, exactly. Implicit, as long double's conversions are, so
    // that mixed expressions (x * 2, y + 0.5f) read as with the native type.
    SoftExtended(double value);
    SoftExtended(float value);
    template <std::integral I>
    SoftExtended(I value) : SoftExtended(FromInteger(value))
    {
    }

    static SoftExtended FromX87(X87Bits bits);
    X87Bits ToX87() const;

    // Rounded to double or single (nearest, ties to even), subnormal results
    // included; a value beyond the range becomes an infinity.
    double ToDouble() const;
    float ToSingle() const;

    // Truncation toward zero. A NaN or a value whose truncation does not fit I
    // gives I's smallest value, as the x87 store to an integer does.
    template <std::signed_integral I>
    explicit operator I() const
    {
        return static_cast<I>(Truncate(std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    }

    bool IsNan() const { return kind_ == Kind::NaN; }
    bool IsFinite() const { return kind_ == Kind::Zero || kind_ == Kind::Normal; }

    friend SoftExtended operator-(const SoftExtended& a);
    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended Sqrt(const SoftExtended& a);
    // Unordered when either side is NaN; -0 equals +0.
    friend std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b);
    friend bool operator==(const SoftExtended& a, const SoftExtended& b) { return (a <=> b) == 0; }

    // An exact or nearly exact intermediate result before rounding:
    // (high + low / 2^64) * 2^(exponent - 63), the top bit of high set. The
    // lowest bit of low also stands for every nonzero bit below it (sticky).
    struct Unrounded {
        bool negative;
        std::int32_t exponent;
        std::uint64_t high;
        std::uint64_t low;
    };
    // The extended value nearest to it (ties to even).
    static SoftExtended Round(const Unrounded& value);

private:
    enum class Kind : std::uint8_t { Zero, Normal, Infinity, NaN };

    SoftExtended(bool negative, std::uint64_t magnitude);
    template <std::integral I>
    static SoftExtended FromInteger(I value)
    {
        if constexpr (std::signed_integral<I>) {
            if (value < 0)
                return SoftExtended(true, 0 - static_cast<std::uint64_t>(value));
        }
        return SoftExtended(false, static_cast<std::uint64_t>(value));
    }
    constexpr SoftExtended(Kind kind, bool negative, std::int32_t exponent, std::uint64_t significand)
        : kind_(kind), negative_(negative), exponent_(exponent), significand_(significand)
    {
    }
    static SoftExtended Special(Kind kind, bool negative) { return SoftExtended(kind, negative, 0, 0); }
    static SoftExtended Add(const SoftExtended& a, const SoftExtended& b, bool negateB);
    std::int64_t Truncate(std::int64_t min, std::int64_t max) const;

    // A normal value is significand_ * 2^(exponent_ - 63) with the top bit of
    // significand_ set, also below 2^-16382 where the format keeps fewer bits
    // (the bits it cannot keep are zero).
    Kind kind_ = Kind::Zero;
    bool negative_ = false;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

SoftExtended Sqrt(const SoftExtended& a);
inline bool IsNan(const SoftExtended& a)
{
    return a.IsNan();
}
inline bool IsFinite(const SoftExtended& a)
{
    return a.IsFinite();
}

} // namespace vlnoska
