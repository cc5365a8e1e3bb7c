#pragma once

#include <cfloat>
#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/softextended.h"

// Arithmetic with a 64-bit significand, and the rounding that happens where a
// value is stored at its declared width.
//
// The simulation and the spring figure are defined on the x87 extended format:
// every intermediate result rounds to a 64-bit significand and only the store
// rounds to double or single. On x86 with g++ or clang, `long double` is exactly
// that format and the x87 unit runs at full precision, so plain `long double`
// expressions give the required intermediate roundings (one per operation).
// Elsewhere, or when VLNOSKA_PORTABLE_EXTENDED is defined, Extended is
// SoftExtended, which computes the same bits in software. Code written against
// Extended reads the same either way: operators, Sqrt, IsNan, static_cast to
// an integer (truncation), StoreDouble and StoreSingle.
#if !defined(VLNOSKA_PORTABLE_EXTENDED) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define VLNOSKA_NATIVE_EXTENDED 1
#endif

namespace vlnoska {

// The stores of SoftExtended, in every build: they are Extended's own where
// Extended is SoftExtended, and let tests and benchmarks use the software type
// beside the native one elsewhere.

// Rounds to double (nearest, ties to even) as a store does; a finite value
// that rounds beyond the double range raises EOverflow.
inline double StoreDouble(const SoftExtended& value)
{
    const double stored = value.ToDouble();
    if (std::isinf(stored) && value.IsFinite())
        throw EOverflow();
    return stored;
}

// Rounds to single precision (nearest, ties to even).
inline float StoreSingle(const SoftExtended& value)
{
    return value.ToSingle();
}

inline double RoundToDouble(const SoftExtended& value)
{
    return value.ToDouble();
}

#ifdef VLNOSKA_NATIVE_EXTENDED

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

inline Extended Sqrt(Extended value)
{
    return std::sqrt(value);
}

inline bool IsNan(Extended value)
{
    return std::isnan(value);
}

// Rounds to double (nearest, ties to even) where no store is meant, e.g. for
// a shortcut computed in double: a value beyond the range becomes infinity.
inline double RoundToDouble(Extended value)
{
    return static_cast<double>(value);
}

#else

using Extended = SoftExtended;

#endif

} // namespace vlnoska
