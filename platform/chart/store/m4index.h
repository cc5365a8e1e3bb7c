#pragma once

#include <cstddef>
#include <vector>

#include "platform/chart/store/cachelineallocator.h"
#include "platform/chart/store/chunkedvalues.h"

// An append-only sequence of doubles that answers "smallest and largest value
// of elements lo..hi" in about log(n) steps: a pyramid of per-block minima and
// maxima (blocks of Fanout elements, then blocks of Fanout blocks, ...).
// Together with the first and last element of a range this is what the chart
// needs to draw a pixel column of a line (M4 aggregation).
//
// A level only holds complete blocks: a block's entry is made when its last
// element arrives, so appending costs a few operations on average and a query
// never needs a partial block (it reads the elements or entries below it).
namespace vlnoska {

class M4Index {
public:
    // Eight values fill one cache line, and so do four entries.
    static constexpr std::size_t Fanout = 8;

    // Ranges of fewer values than this are read value by value, without the
    // index.
    static constexpr std::size_t ScanLimit = 32;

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
    // The same, or as soon as it is known to reach `enough` on both sides,
    // the minimum and maximum of some of those elements: then min <=
    // enough.min and max >= enough.max. For a caller that only needs to know
    // where the extremes lie up to `enough`, such as the rows of a trace's
    // lowest and highest values.
    MinMax Range(std::size_t lo, std::size_t hi, MinMax enough) const;
    // Minimum and maximum of all elements; requires Size() > 0.
    MinMax All() const { return all_; }

    // A hint that Range will soon be asked about ranges that start or end at
    // element i: loads the values about i.
    void Prefetch(std::size_t i) const;

    std::size_t MemoryBytes() const;

private:
    // An entry keeps the maximum negated, so that one packed minimum folds
    // both halves of two entries at once.
    struct Entry {
        double min;
        double negatedMax;
    };
    using Level = std::vector<Entry, CacheLineAllocator<Entry>>;
    // Levels an index can have: 8^21 > 2^63 values.
    static constexpr std::size_t MaxLevels = 21;

    void AddBlockEntries(std::size_t n);

    ChunkedValues values_;
    // levels_[0] holds one entry per complete block of Fanout values,
    // levels_[k] one per complete block of Fanout entries of levels_[k - 1].
    std::vector<Level> levels_;
    MinMax all_{0, 0};
};

} // namespace vlnoska
