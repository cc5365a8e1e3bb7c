#pragma once

#include <cfloat>
#include <cstring>

#include "platform/core/extended.h"
#include "platform/core/x87longdouble.h"

// Extended values as the x87 stores them, in either build (native long double
// or SoftExtended), so that tests can name exact values that no double holds.
namespace vlnoska::test {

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
