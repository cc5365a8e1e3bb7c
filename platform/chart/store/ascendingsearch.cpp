#include "platform/chart/store/ascendingsearch.h"

#include <cmath>
#include <cstdint>

#include "platform/chart/store/lastholding.h"

namespace vlnoska {

AscendingSearch::AscendingSearch(const ChunkedValues& values)
    : values_(values), size_(static_cast<double>(values.Size()))
{
    const std::size_t n = values.Size();
    if (n < 2)
        return;
    first_ = values.Front();
    const double span = values.Back() - first_;
    if (span > 0 && std::isfinite(span))
        perUnit_ = static_cast<double>(n - 1) / span;
}

std::size_t AscendingSearch::Search(double bound, std::size_t from, std::size_t guess) const
{
    const std::size_t n = values_.Size();
    if (from >= n || values_[from] >= bound)
        return from;
    // Positions d from `from` on: below the bound up to some point, then
    // (ascending values) at or above it, or past the end.
    const std::uint64_t last
        = LastHolding(guess > from ? guess - from : 0, n - from, [this, bound, from, n](std::uint64_t d) {
              return from + d < n && values_[from + static_cast<std::size_t>(d)] < bound;
          });
    return from + static_cast<std::size_t>(last) + 1;
}

} // namespace vlnoska
