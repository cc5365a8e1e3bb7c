#pragma once

#include <optional>

#include "extendedoperation.h"

// The correctly rounded results of GNU MPFR with the x87 format's precision (64
// bits) and exponent range, subnormals included; and its stores to double and
// single likewise. An oracle independent of both the x87 unit and SoftExtended.
namespace vlnoska::test {

// nullopt for the operations that round nothing (comparison, truncation,
// conversions from narrower types).
std::optional<X87Bits> MpfrResult(Operation op, X87Bits a, X87Bits b);

} // namespace vlnoska::test
