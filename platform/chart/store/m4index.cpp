#include "platform/chart/store/m4index.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/simd.h"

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

using simd::Double2;

// Folds the eight values at p into the packed minima and maxima as a tree:
// four pairs side by side, then together.
inline void FoldEight(const double* p, Double2& low, Double2& high)
{
    const Double2 v0 = simd::Load2(p);
    const Double2 v1 = simd::Load2(p + 2);
    const Double2 v2 = simd::Load2(p + 4);
    const Double2 v3 = simd::Load2(p + 6);
    low = simd::Min(low, simd::Min(simd::Min(v0, v1), simd::Min(v2, v3)));
    high = simd::Max(high, simd::Max(simd::Max(v0, v1), simd::Max(v2, v3)));
}

// Folds count values at p into the packed minima lo and maxima hi: eight at
// a time, or two where there are fewer than eight. For finite values the
// order of min and max does not matter: -0 and +0 may swap, and they map to
// the same pixel.
void FoldValues(const double* p, std::size_t count, Double2& lo, Double2& hi)
{
    // Local accumulators: the compiler keeps them in registers, where the
    // references would be written back and read again at every step.
    Double2 low = lo;
    Double2 high = hi;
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
        const Double2 v = simd::Load2(p + i);
        low = simd::Min(low, v);
        high = simd::Max(high, v);
    }
    if (i < count) {
        const Double2 v = simd::Splat(p[i]);
        low = simd::Min(low, v);
        high = simd::Max(high, v);
    }
    lo = low;
    hi = high;
}

// Folds values from..from + count - 1 into the packed minima and maxima.
void FoldRun(const ChunkedValues& values, std::size_t from, std::size_t count, Double2& low, Double2& high)
{
    while (count > 0) {
        std::size_t run = 0;
        const double* p = values.Run(from, run);
        run = std::min(run, count);
        FoldValues(p, run, low, high);
        from += run;
        count -= run;
    }
}

// Folds the entries first..end - 1 at e, each a packed (min, negated max),
// into entries.
template <typename Entry>
void FoldEntries(const Entry* e, std::size_t first, std::size_t end, Double2& entries)
{
    for (std::size_t k = first; k < end; ++k)
        entries = simd::Min(entries, simd::Load2(&e[k].min));
}

// The minimum and maximum of the packed minima, the packed maxima and the
// entries (min, negated max).
M4Index::MinMax Combine(Double2 low, Double2 high, Double2 entries)
{
    double min = simd::Lane0(low);
    double max = simd::Lane0(high);
    const double low1 = simd::Lane1(low);
    const double high1 = simd::Lane1(high);
    const double entriesMin = simd::Lane0(entries);
    const double entriesMax = -simd::Lane1(entries);
    min = min < low1 ? min : low1;
    max = max > high1 ? max : high1;
    min = min < entriesMin ? min : entriesMin;
    max = max > entriesMax ? max : entriesMax;
    return {min, max};
}

} // namespace

M4Index::MinMax M4Index::Range(std::size_t lo, std::size_t hi) const
{
    return Range(lo, hi, {-HUGE_VAL, HUGE_VAL});
}

M4Index::MinMax M4Index::Range(std::size_t lo, std::size_t hi, MinMax enough) const
{
    Double2 low = simd::Splat(values_[lo]);
    Double2 high = low;
    const std::size_t count = hi - lo + 1;
    if (count < ScanLimit || levels_.empty()) {
        // Short ranges: reading the values straight through is cheaper.
        FoldRun(values_, lo, count, low, high);
        return Combine(low, high, simd::Splat(HUGE_VAL));
    }
    // The whole blocks of each level that lie in the range, bottom up: at
    // each level the entries outside the whole blocks of the level above are
    // read, and at the top level all of them.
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
    const Double2 stop = simd::Make2(enough.min, -enough.max);
    Double2 entries = simd::Splat(HUGE_VAL);
    for (std::size_t level = used; level-- > 0;) {
        const Entry* e = levels_[level].data();
        const std::size_t first = blocks[level].a;
        const std::size_t end = blocks[level].b;
        if (level + 1 == used) {
            FoldEntries(e, first, end, entries);
        } else {
            FoldEntries(e, first, blocks[level + 1].a * Fanout, entries);
            FoldEntries(e, blocks[level + 1].b * Fanout, end, entries);
        }
        if (simd::BothAtMost(entries, stop))
            return Combine(low, high, entries);
    }
    // The values before the first whole block and after the last one. (Fixed
    // windows of Fanout values at each end, and of 8, 4 or 2 entries on each
    // level, in place of these loops saved nothing: 0.97x to 1.02x the time
    // on 1, 64 and 64 stacked traces x 10^7 points and 64 stacked x 10^6,
    // and 2% fewer instructions; chart-bench TRACES POINTS, A/B x 6, and
    // callgrind, chart-bench 1 10000000 10.)
    const std::size_t firstWhole = (lo + Fanout - 1) / Fanout * Fanout;
    const std::size_t endWhole = (hi + 1) / Fanout * Fanout;
    if (firstWhole > lo)
        FoldRun(values_, lo, firstWhole - lo, low, high);
    if (hi + 1 > endWhole)
        FoldRun(values_, endWhole, hi + 1 - endWhole, low, high);
    return Combine(low, high, entries);
}

void M4Index::Prefetch(std::size_t i) const
{
    // A range that starts or ends at i reads the values about i: the cache
    // lines of i, of i + Fanout - 1 and of i - Fanout. These prefetches save
    // 30% on 1 trace x 10^7 points and 44% on 64 stacked traces x 10^7
    // (chart-bench 1 10000000 and 64s 10000000, A/B x 3 against none, CPU time
    // of the redraw). Prefetching the index entries about i as well (two
    // levels) gained at most 6%, within the noise, and was removed.
    //
    // Written out, not as a lambda called three times: g++ 12 finds that
    // such a lambda has no effect (a prefetch changes nothing it can see) and
    // drops its calls, though not a prefetch written in place.
    const std::size_t n = values_.Size();
    if (i < n)
        simd::PrefetchLine(values_.Address(i));
    if (i + Fanout - 1 < n)
        simd::PrefetchLine(values_.Address(i + Fanout - 1));
    if (i >= Fanout && i - Fanout < n)
        simd::PrefetchLine(values_.Address(i - Fanout));
}

std::size_t M4Index::MemoryBytes() const
{
    std::size_t bytes = sizeof(*this) - sizeof(values_) + values_.MemoryBytes() + levels_.capacity() * sizeof(Level);
    for (const Level& level : levels_)
        bytes += level.capacity() * sizeof(Entry);
    return bytes;
}

} // namespace vlnoska
