#pragma once

#include <optional>

#include "referencegrammar.h"

namespace vlnoska::fuzz {

// The number correctly rounded by GNU MPFR to the extended format (64-bit
// significand, the x87's exponent range with its subnormals), or nothing when
// it rounds beyond that range. A third reading, independent of the C library.
std::optional<long double> MpfrValue(const ReferenceNumber& number);

} // namespace vlnoska::fuzz
