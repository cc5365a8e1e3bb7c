#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/softextended.h"

namespace vlnoska {

// The extended value nearest to digits * 10^scale (ties to even), computed
// exactly with big integers, subnormal extended results included; nullopt when
// it rounds beyond the extended range. digits are decimal digits, the first
// one not 0; the result is positive.
std::optional<SoftExtended> DecimalToExtended(std::string_view digits, std::int64_t scale);

} // namespace vlnoska
