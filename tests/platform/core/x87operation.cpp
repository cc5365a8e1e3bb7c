/*
 * Computes reference results with the compiler's x87 long double and hands them back as raw bits.
 * NativeResult decodes both operands through FromBits, picks the computation by operation, and
 * encodes extended results through BitsOf. Stored doubles, singles and truncated integers travel
 * in the significand instead, normally with a zero signExponent, and the From operations take
 * their source bits from that same field.
 */
#include "x87operation.h"

#include "extendedbits.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace vlnoska::test {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "the x87 reference needs the x87 long double");

long double FromBits(X87Bits bits)
{
    return LongDoubleFromX87(bits);
}

X87Bits BitsOf(long double value)
{
    return CanonicalNan(X87OfLongDouble(value));
}

X87Bits NativeResult(Operation op, X87Bits aBits, X87Bits bBits)
{
    const long double a = FromBits(aBits);
    const long double b = FromBits(bBits);
    // The largest double plus half its last place: from there on the store
    // rounds to infinity.
    constexpr long double overflow = 0x1.fffffffffffff8p1023L;
    switch (op) {
    case Operation::Add:
        return BitsOf(a + b);
    case Operation::Subtract:
        return BitsOf(a - b);
    case Operation::Multiply:
        return BitsOf(a * b);
    case Operation::Divide:
        return BitsOf(a / b);
    case Operation::Sqrt:
        return BitsOf(std::sqrt(a));
    case Operation::StoreDouble:
        // A finite value that overflows is reported as 1 in signExponent with no double at all;
        // infinities and NaNs skip this and are converted below.
        if (std::isfinite(a) && std::fabs(a) >= overflow)
            return {1, 0};
        return {0, std::bit_cast<std::uint64_t>(static_cast<double>(a))};
    case Operation::StoreSingle:
        // The limit is half a unit beyond the largest float, 0x1.fffffep127; unlike the double
        // store, this one yields a signed infinity.
        if (std::isfinite(a) && std::fabs(a) >= 0x1.ffffffp127L)
            return {0, std::bit_cast<std::uint32_t>(std::signbit(a) ? -HUGE_VALF : HUGE_VALF)};
        return {0, std::bit_cast<std::uint32_t>(static_cast<float>(a))};
    case Operation::Compare:
        return CompareResult(a, b);
    case Operation::TruncateInt64:
        return {0, static_cast<std::uint64_t>(static_cast<std::int64_t>(a))};
    case Operation::TruncateInt32:
        // Going through uint32_t keeps the upper half zero: -1.5 truncates to -1 and gives
        // 0xFFFFFFFF.
        return {0, static_cast<std::uint32_t>(static_cast<std::int32_t>(a))};
    case Operation::FromDouble:
        return BitsOf(static_cast<long double>(std::bit_cast<double>(aBits.significand)));
    case Operation::FromSingle:
        return BitsOf(static_cast<long double>(std::bit_cast<float>(static_cast<std::uint32_t>(aBits.significand))));
    case Operation::FromInteger:
        return BitsOf(static_cast<long double>(static_cast<std::int64_t>(aBits.significand)));
    }
    throw std::invalid_argument("unknown operation");
}

} // namespace vlnoska::test
