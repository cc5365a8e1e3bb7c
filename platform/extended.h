#pragma once

#include <cfloat>
#include <cmath>

#include "platform/errors.h"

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

// Rounds an extended value to double (nearest, ties to even) as a store does.
// A result beyond the double range raises EOverflow instead of storing infinity.
inline double StoreDouble(Extended value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value))
        throw EOverflow();
    return stored;
}

// Rounds an extended value to single precision (nearest, ties to even).
inline float StoreSingle(Extended value)
{
    return static_cast<float>(value);
}

} // namespace vlnoska
