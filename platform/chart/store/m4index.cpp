#include "platform/chart/store/m4index.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

#include "platform/chart/store/prefetch.h"

namespace vlnoska {

void M4Index::Append(double value)
{
    const std::size_t n = values_.Size() + 1; // values after this one
    values_.PushBack(value);
    if (n % Fanout == 0) {
        try {
            AddBlockEntries(n);
        } catch (...) {
            values_.PopBack(); // out of memory: as if never appended
            throw;
        }
    }
    if (n == 1)
        all_ = {value, value};
    else {
        all_.min = std::min(all_.min, value);
        all_.max = std::max(all_.max, value);
    }
}

void M4Index::AddBlockEntries(std::size_t n)
{
    // Value n - 1 completes a block: add its entry, and one level up whenever
    // that completes a block of entries too. Nothing is added unless all fit.
    std::size_t levels = 1;
    for (std::size_t blocks = n / Fanout; blocks % Fanout == 0; blocks /= Fanout)
        ++levels;
    try {
        while (levels_.size() < levels)
            levels_.emplace_back();
        for (std::size_t level = 0; level < levels; ++level) {
            Level& entries = levels_[level];
            if (entries.size() == entries.capacity())
                entries.reserve(std::max<std::size_t>(2 * entries.capacity(), 1));
        }
    } catch (...) {
        while (!levels_.empty() && levels_.back().empty())
            levels_.pop_back(); // a new level must hold an entry
        throw;
    }
    // No allocation from here on.
    Entry block{values_[n - 1], -values_[n - 1]};
    for (std::size_t i = n - Fanout; i + 1 < n; ++i) {
        const double v = values_[i];
        block.min = std::min(block.min, v);
        block.negatedMax = std::min(block.negatedMax, -v);
    }
    for (std::size_t level = 0; level < levels; ++level) {
        Level& entries = levels_[level];
        entries.push_back(block);
        if (level + 1 == levels)
            break;
        for (auto e = entries.end() - Fanout; e != entries.end(); ++e) {
            block.min = std::min(block.min, e->min);
            block.negatedMax = std::min(block.negatedMax, e->negatedMax);
        }
    }
}

namespace {

// Folds the eight values at p into the packed minima and maxima as a tree:
// four pairs side by side, then together.
inline void FoldEight(const double* p, __m128d& low, __m128d& high)
{
    const __m128d v0 = _mm_loadu_pd(p);
    const __m128d v1 = _mm_loadu_pd(p + 2);
    const __m128d v2 = _mm_loadu_pd(p + 4);
    const __m128d v3 = _mm_loadu_pd(p + 6);
    low = _mm_min_pd(low, _mm_min_pd(_mm_min_pd(v0, v1), _mm_min_pd(v2, v3)));
    high = _mm_max_pd(high, _mm_max_pd(_mm_max_pd(v0, v1), _mm_max_pd(v2, v3)));
}

// Folds count values at p into the packed minima lo and maxima hi (SSE2,
// part of x86-64): eight at a time, or two where there are fewer than eight.
// For finite values the order of min and max
// does not matter: -0 and +0 may swap, and they map to the same pixel.
void FoldValues(const double* p, std::size_t count, __m128d& lo, __m128d& hi)
{
    // Local accumulators: the compiler keeps them in registers, where the
    // references would be written back and read again at every step.
    __m128d low = lo;
    __m128d high = hi;
    if (count >= 8) {
        // Windows of eight; the last one ends at the last value and may
        // overlap the one before, which is harmless for extremes.
        for (std::size_t i = 0; i + 8 < count; i += 8)
            FoldEight(p + i, low, high);
        FoldEight(p + count - 8, low, high);
        lo = low;
        hi = high;
        return;
    }
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d v = _mm_loadu_pd(p + i);
        low = _mm_min_pd(low, v);
        high = _mm_max_pd(high, v);
    }
    if (i < count) {
        const __m128d v = _mm_set1_pd(p[i]);
        low = _mm_min_pd(low, v);
        high = _mm_max_pd(high, v);
    }
    lo = low;
    hi = high;
}

// The packed (min, negated max) of N entries at e, as a tree of minima, so
// that the processor works on its halves side by side rather than one entry
// after the other.
template <std::size_t N, typename Entry>
__m128d MinOfEntries(const Entry* e)
{
    if constexpr (N == 1)
        return _mm_loadu_pd(&e->min);
    else
        return _mm_min_pd(MinOfEntries<N / 2>(e), MinOfEntries<N - N / 2>(e + N / 2));
}

} // namespace

M4Index::MinMax M4Index::Combine(__m128d low, __m128d high, __m128d entries)
{
    low = _mm_min_sd(low, _mm_unpackhi_pd(low, low));
    high = _mm_max_sd(high, _mm_unpackhi_pd(high, high));
    // entries holds (min, -max): negate its upper half and fold it in.
    low = _mm_min_sd(low, entries);
    high = _mm_max_sd(high, _mm_xor_pd(_mm_unpackhi_pd(entries, entries), _mm_set1_pd(-0.0)));
    return {_mm_cvtsd_f64(low), _mm_cvtsd_f64(high)};
}

M4Index::MinMax M4Index::Range(std::size_t lo, std::size_t hi) const
{
    return Range(lo, hi, {-HUGE_VAL, HUGE_VAL});
}

M4Index::MinMax M4Index::Range(std::size_t lo, std::size_t hi, MinMax enough) const
{
    __m128d low = _mm_set1_pd(values_[lo]);
    __m128d high = low;
    const std::size_t count = hi - lo + 1;
    if (count < ScanLimit || levels_.empty()) {
        // Short ranges: reading the values straight through is cheaper.
        FoldRun(lo, count, low, high);
        return Combine(low, high, _mm_set1_pd(HUGE_VAL));
    }
    // The whole blocks of each level that lie in the range, bottom up: at
    // each level a window of Fanout entries at each end is read, and the
    // whole blocks between them one level up; a level of fewer entries is
    // covered by two smaller windows, and the top level's middle entries are
    // read one by one.
    struct Blocks {
        std::size_t a; // first whole block
        std::size_t b; // one past the last
    };
    Blocks blocks[MaxLevels];
    std::size_t used = 0;
    std::size_t a = (lo + Fanout - 1) / Fanout;
    std::size_t b = (hi + 1) / Fanout;
    while (a < b) {
        blocks[used++] = {a, b};
        if (b - a <= 2 * Fanout || used == levels_.size())
            break;
        a = (a + Fanout - 1) / Fanout;
        b /= Fanout;
    }
    // Read top down, where the entries are few and cover most of the range:
    // once they reach `enough` on both sides, the rest cannot change what the
    // caller needs. The entries are folded as (min, negated max).
    const __m128d stop = _mm_set_pd(-enough.max, enough.min);
    __m128d entries = _mm_set1_pd(HUGE_VAL);
    for (std::size_t level = used; level-- > 0;) {
        const Entry* e = levels_[level].data();
        const std::size_t first = blocks[level].a;
        const std::size_t end = blocks[level].b;
        const std::size_t n = end - first;
        if (n >= Fanout) {
            entries = _mm_min_pd(entries,
                                 _mm_min_pd(MinOfEntries<Fanout>(e + first), MinOfEntries<Fanout>(e + end - Fanout)));
            if (n > 2 * Fanout) // only on the top level: nothing above holds the middle
                for (std::size_t k = first + Fanout; k < end - Fanout; ++k)
                    entries = _mm_min_pd(entries, MinOfEntries<1>(e + k));
        } else if (n >= 4) {
            entries = _mm_min_pd(entries, _mm_min_pd(MinOfEntries<4>(e + first), MinOfEntries<4>(e + end - 4)));
        } else if (n >= 2) {
            entries = _mm_min_pd(entries, _mm_min_pd(MinOfEntries<2>(e + first), MinOfEntries<2>(e + end - 2)));
        } else {
            entries = _mm_min_pd(entries, MinOfEntries<1>(e + first));
        }
        if (_mm_movemask_pd(_mm_cmple_pd(entries, stop)) == 3)
            return Combine(low, high, entries);
    }
    // The values up to the first block boundary and from the last one: a
    // window of Fanout values at each end (overlapping the whole blocks is
    // harmless for extremes, and fixed-size windows have no loops whose ends
    // the processor would mispredict).
    FoldRun(lo, Fanout, low, high);
    FoldRun(hi + 1 - Fanout, Fanout, low, high);
    return Combine(low, high, entries);
}

void M4Index::FoldRun(std::size_t from, std::size_t count, __m128d& low, __m128d& high) const
{
    while (count > 0) {
        std::size_t run = 0;
        const double* p = values_.Run(from, run);
        run = std::min(run, count);
        FoldValues(p, run, low, high);
        from += run;
        count -= run;
    }
}

void M4Index::Prefetch(std::size_t i, std::size_t length) const
{
    // A range that starts or ends at i reads a window of values on each side
    // of i, and at each level it reaches a window of entries on each side of
    // i's entry. Only the two lowest levels are loaded: they are large and
    // seldom cached, while the levels above are a small fraction of them.
    values_.Prefetch(i);
    values_.Prefetch(i + Fanout - 1);
    if (i >= Fanout)
        values_.Prefetch(i - Fanout);
    std::size_t entry = i / Fanout;
    length /= Fanout; // entries of level 0 the range holds
    for (std::size_t level = 0; level < std::min<std::size_t>(levels_.size(), PrefetchLevels) && length >= 2; ++level) {
        // The windows on both sides: entries entry - Fanout .. entry + Fanout.
        const Level& entries = levels_[level];
        const Entry* first = entries.data() + (entry >= Fanout ? entry - Fanout : 0);
        const Entry* end = entries.data() + std::min(entry + Fanout + 1, entries.size());
        for (const Entry* e = first; e < end; e += CacheLineBytes / sizeof(Entry))
            PrefetchLine(e);
        PrefetchLine(end - 1);
        entry /= Fanout;
        length /= Fanout;
    }
}

std::size_t M4Index::MemoryBytes() const
{
    std::size_t bytes = sizeof(*this) - sizeof(values_) + values_.MemoryBytes() + levels_.capacity() * sizeof(Level);
    for (const Level& level : levels_)
        bytes += level.capacity() * sizeof(Entry);
    return bytes;
}

} // namespace vlnoska
