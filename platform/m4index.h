#pragma once

#include <cstddef>
#include <vector>

#include "platform/chunkedvalues.h"

// An append-only sequence of doubles that answers "smallest and largest value
// of elements lo..hi" in about log(n) steps: a pyramid of per-block minima and
// maxima (blocks of Fanout elements, then blocks of Fanout blocks, ...).
// Together with the first and last element of a range this is what the chart
// needs to draw a pixel column of a line (M4 aggregation).
namespace vlnoska {

class M4Index {
public:
    static constexpr std::size_t Fanout = 16;

    struct MinMax {
        double min;
        double max;
    };

    void Append(double value);
    std::size_t Size() const { return values_.Size(); }
    double Value(std::size_t i) const { return values_[i]; }
    const ChunkedValues& Values() const { return values_; }

    // Minimum and maximum of elements lo..hi inclusive; requires lo <= hi < Size().
    MinMax Range(std::size_t lo, std::size_t hi) const;

    // For values in ascending order only: the first index i >= from whose
    // value is >= bound (Size() if none). Descends the pyramid of block
    // minima, so it reads a few short runs of memory instead of probing all
    // over the values.
    std::size_t LowerBound(double bound, std::size_t from) const;

    std::size_t MemoryBytes() const;

private:
    ChunkedValues values_;
    // levels_[0] holds one MinMax per full or partial block of Fanout values,
    // levels_[k] one per block of Fanout entries of levels_[k - 1].
    std::vector<std::vector<MinMax>> levels_;
};

} // namespace vlnoska
