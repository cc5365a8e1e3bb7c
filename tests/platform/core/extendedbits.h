#pragma once

#include <cstring>

#include "platform/core/extended.h"

// Extended values as the x87 stores them, in either build (native long double
// or SoftExtended), so that tests can name exact values that no double holds.
namespace vlnoska::test {

inline Extended ExtendedFromX87(X87Bits bits)
{
#ifdef VLNOSKA_NATIVE_EXTENDED
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signExponent, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
#else
    return SoftExtended::FromX87(bits);
#endif
}

inline X87Bits X87Of(Extended value)
{
#ifdef VLNOSKA_NATIVE_EXTENDED
    X87Bits bits;
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return bits;
#else
    return value.ToX87();
#endif
}

} // namespace vlnoska::test
