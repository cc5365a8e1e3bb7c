#pragma once

#include <algorithm>
#include <cstdint>

namespace vlnoska {

// The last of the positions 0 .. end at which holds() is true, for a
// predicate that is true from 0 up to some point and false from there on,
// with holds(0) true and holds(end) false (it may be asked about end too).
// It starts from a guess of the answer, widens by doubling steps until the
// edge is bracketed, and bisects: O(log distance) calls of holds() for a
// guess that far off, so only a few for a good one.
template <typename Holds>
std::uint64_t LastHolding(std::uint64_t guess, std::uint64_t end, Holds&& holds)
{
    std::uint64_t good = 0;  // holds(good)
    std::uint64_t bad = end; // !holds(bad)
    guess = std::min(guess, end);
    std::uint64_t step = 1;
    if (holds(guess)) {
        good = guess;
        while (bad - good > step) {
            const std::uint64_t probe = good + step;
            if (!holds(probe)) {
                bad = probe;
                break;
            }
            good = probe;
            step *= 2;
        }
    } else {
        bad = guess;
        while (bad - good > step) {
            const std::uint64_t probe = bad - step;
            if (holds(probe)) {
                good = probe;
                break;
            }
            bad = probe;
            step *= 2;
        }
    }
    while (bad - good > 1) {
        const std::uint64_t mid = good + (bad - good) / 2;
        if (holds(mid))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

} // namespace vlnoska
