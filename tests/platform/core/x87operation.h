#pragma once

#include "extendedoperation.h"

// The operations on the x87 unit itself, through long double (x86 only).
namespace vlnoska::test {

long double FromBits(X87Bits bits);
X87Bits BitsOf(long double value);
X87Bits NativeResult(Operation op, X87Bits a, X87Bits b);

} // namespace vlnoska::test
