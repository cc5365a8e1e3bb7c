#pragma once

#include <cstddef>

#include "platform/chart/store/chunkedvalues.h"

// Finds positions in ascending values (a series' X values) in few memory
// reads. Points of a run are nearly evenly spaced, so the mean spacing
// predicts where a value lies to within a point or two; a gallop from that
// guess checks and corrects it, and keeps any other data sound in
// O(log distance) reads.
namespace vlnoska {

class AscendingSearch {
public:
    // values must be in ascending order and outlive the search.
    explicit AscendingSearch(const ChunkedValues& values);

    // The predicted index of the first value >= bound (0 .. Size()).
    std::size_t Guess(double bound) const
    {
        const double position = (bound - first_) * perUnit_;
        // Written so that NaN (an infinite bound with perUnit_ 0) gives 0.
        if (!(position > 0))
            return 0;
        if (!(position < size_))
            return values_.Size();
        const auto i = static_cast<std::size_t>(position); // rounded up below
        return static_cast<double>(i) < position ? i + 1 : i;
    }

    // The first index i >= from whose value is >= bound, or Size() if none.
    std::size_t LowerBound(double bound, std::size_t from) const
    {
        // The usual case, answered by the guess and its neighbour.
        const std::size_t guess = Guess(bound);
        if (guess > from && guess < values_.Size() && values_[guess] >= bound && values_[guess - 1] < bound)
            return guess;
        return Search(bound, from, guess);
    }

private:
    std::size_t Search(double bound, std::size_t from, std::size_t guess) const;

    const ChunkedValues& values_;
    double size_ = 0;    // values, as a double
    double first_ = 0;   // the first value
    double perUnit_ = 0; // points per unit of value; 0 when it cannot guess
};

} // namespace vlnoska
