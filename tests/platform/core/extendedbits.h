#pragma once

#include <cfloat>
#include <cstring>

#include "platform/core/extended.h"

// Extended values as the x87 stores them, in either build (native long double
// or SoftExtended), so that tests can name exact values that no double holds.
namespace vlnoska::test {

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// The x87's long double: 10 bytes, significand first (little-endian).
inline long double LongDoubleFromX87(X87Bits bits)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signExponent, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline X87Bits X87OfLongDouble(long double value)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    X87Bits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signExponent, bytes + 8, 2);
    return bits;
}
#endif

inline Extended ExtendedFromX87(X87Bits bits)
{
#ifdef VLNOSKA_NATIVE_EXTENDED
    return LongDoubleFromX87(bits);
#else
    return SoftExtended::FromX87(bits);
#endif
}

inline X87Bits X87Of(Extended value)
{
#ifdef VLNOSKA_NATIVE_EXTENDED
    return X87OfLongDouble(value);
#else
    return value.ToX87();
#endif
}

} // namespace vlnoska::test
