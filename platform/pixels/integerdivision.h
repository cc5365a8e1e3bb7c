#pragma once

#include <cstdint>

// Integer division rounded down or up (C++'s / truncates toward zero), for
// the rasterisers' exact pixel arithmetic. The divisor must be positive.
//
// Example: FloorDiv(-7, 2) is -4 and CeilDiv(-7, 2) is -3, where -7 / 2 is -3;
// FloorDiv(7, 2) is 3 and CeilDiv(7, 2) is 4.
namespace vlnoska {

constexpr std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

constexpr std::int64_t CeilDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    if (n % d != 0 && n > 0)
        ++q;
    return q;
}

} // namespace vlnoska
