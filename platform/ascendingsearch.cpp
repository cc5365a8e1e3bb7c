/*
 * Finds the first index at or after a start whose value reaches a bound, in values that must
 * ascend. The search gallops outward from a guess in doubling steps, then bisects the bracket, so
 * a near guess costs few reads and a bad one only time.
 */
#include "platform/ascendingsearch.h"

#include <algorithm>
#include <cmath>

namespace vlnoska {

AscendingSearch::AscendingSearch(const ChunkedValues& values)
    : values_(values), size_(static_cast<double>(values.Size()))
{
    const std::size_t n = values.Size();
    if (n < 2)
        return;
    first_ = values.Front();
    const double span = values.Back() - first_;
    // Indexes per unit of value: 101 values from 0 to 50 give 2. A zero or non-finite span is
    // never divided by.
    if (span > 0 && std::isfinite(span))
        perUnit_ = static_cast<double>(n - 1) / span;
}

std::size_t AscendingSearch::Search(double bound, std::size_t from, std::size_t guess) const
{
    const std::size_t n = values_.Size();
    if (from >= n || values_[from] >= bound)
        return from;
    // Without this return, the clamp's lower limit would exceed its upper one.
    if (from + 1 == n)
        return n;
    // Invariant from here: values_[lo] < bound, and hi == n or values_[hi] >= bound.
    guess = std::clamp(guess, from + 1, n - 1);
    std::size_t lo = from;
    std::size_t hi = n;
    std::size_t step = 1;
    if (values_[guess] >= bound) {
        // The answer is at or before the guess: gallop back.
        hi = guess;
        // From guess 100 the probes are 99, 97, 93, 85, stopping before lo.
        while (hi - lo > step) {
            const std::size_t probe = hi - step;
            if (values_[probe] < bound) {
                lo = probe;
                break;
            }
            hi = probe;
            step *= 2;
        }
    } else {
        // After the guess: gallop forward.
        lo = guess;
        while (n - lo > step) {
            const std::size_t probe = lo + step;
            if (values_[probe] >= bound) {
                hi = probe;
                break;
            }
            lo = probe;
            step *= 2;
        }
    }
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (values_[mid] < bound)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

} // namespace vlnoska
