#pragma once

#include <cfloat>
#include <cmath>

#include "platform/core/errors.h"

// Arithmetic with a 64-bit significand, and the rounding that happens where a
// value is stored at its declared width.
//
// The simulation and the spring figure are defined on the x87 extended format:
// every intermediate result rounds to a 64-bit significand and only the store
// rounds to double or single. On x86-64 with g++, `long double` is exactly that
// format and the x87 unit runs at full precision, so plain `long double`
// expressions give the required intermediate roundings (one per operation).
namespace vlnoska {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Vlnoska computes with the 80-bit extended format (64-bit significand). "
              "This platform's long double is a different format, so the results "
              "would not match the reference values bit for bit; build on x86-64.");

using Extended = long double;

// The smallest magnitude that rounds to infinity when stored as double: the
// largest double plus half of its last place (the tie rounds up to infinity,
// since the largest double's significand is odd). Exact in extended.
inline constexpr Extended DoubleOverflowThreshold = 0x1.fffffffffffff8p1023L;

// Rounds an extended value to double (nearest, ties to even) as a store does.
// A finite result beyond the double range raises EOverflow instead of storing
// infinity. The test comes before the conversion, so an out-of-range value is
// never converted (which C++ leaves undefined).
inline double StoreDouble(Extended value)
{
    if (std::isfinite(value) && std::fabs(value) >= DoubleOverflowThreshold)
        throw EOverflow();
    return static_cast<double>(value);
}

// Rounds an extended value to single precision (nearest, ties to even).
inline float StoreSingle(Extended value)
{
    return static_cast<float>(value);
}

} // namespace vlnoska
