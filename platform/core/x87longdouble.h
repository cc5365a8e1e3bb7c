#pragma once

#include <cfloat>
#include <cstring>

#include "platform/core/softextended.h"

// Where long double is the x87's 80-bit format: its bytes, little-endian, are
// the 8-byte significand and then the 2-byte sign and exponent.
namespace vlnoska {

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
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

} // namespace vlnoska
