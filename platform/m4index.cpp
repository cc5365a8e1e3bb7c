#include "platform/m4index.h"

#include <algorithm>
#include <emmintrin.h>

#include "platform/prefetch.h"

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
    MinMax block{values_[n - 1], values_[n - 1]};
    for (std::size_t i = n - Fanout; i + 1 < n; ++i) {
        const double v = values_[i];
        block.min = std::min(block.min, v);
        block.max = std::max(block.max, v);
    }
    for (std::size_t level = 0; level < levels; ++level) {
        Level& entries = levels_[level];
        entries.push_back(block);
        if (level + 1 == levels)
            break;
        for (auto e = entries.end() - Fanout; e != entries.end(); ++e) {
            block.min = std::min(block.min, e->min);
            block.max = std::max(block.max, e->max);
        }
    }
}

namespace {

// Folds count values at p into r, two at a time (SSE2, part of x86-64). For
// finite values the order of min and max does not matter: -0 and +0 may swap,
// and they map to the same pixel.
void FoldValues(const double* p, std::size_t count, M4Index::MinMax& r)
{
    __m128d lo = _mm_set1_pd(r.min);
    __m128d hi = _mm_set1_pd(r.max);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d v = _mm_loadu_pd(p + i);
        lo = _mm_min_pd(lo, v);
        hi = _mm_max_pd(hi, v);
    }
    if (i < count) {
        const __m128d v = _mm_set1_pd(p[i]);
        lo = _mm_min_pd(lo, v);
        hi = _mm_max_pd(hi, v);
    }
    lo = _mm_min_sd(lo, _mm_unpackhi_pd(lo, lo));
    hi = _mm_max_sd(hi, _mm_unpackhi_pd(hi, hi));
    r.min = _mm_cvtsd_f64(lo);
    r.max = _mm_cvtsd_f64(hi);
}

} // namespace

M4Index::MinMax M4Index::Range(std::size_t lo, std::size_t hi) const
{
    MinMax r{values_[lo], values_[lo]};
    if (hi - lo < ScanLimit) {
        // Short ranges: reading the values straight through is cheaper than
        // the many short, irregular loops through the levels.
        for (std::size_t i = lo; i <= hi;) {
            std::size_t count = 0;
            const double* p = values_.Run(i, count);
            count = std::min(count, hi - i + 1);
            FoldValues(p, count, r);
            i += count;
        }
        return r;
    }
    auto fold = [&r](const MinMax& e) {
        r.min = std::min(r.min, e.min);
        r.max = std::max(r.max, e.max);
    };
    // Level -1 is the values themselves: scan up to the next block boundary on
    // each side, then continue one level up with the whole blocks between
    // (all complete, since they end at or before hi).
    while (lo <= hi && lo % Fanout != 0) {
        fold({values_[lo], values_[lo]});
        ++lo;
    }
    while (lo <= hi && (hi + 1) % Fanout != 0) {
        fold({values_[hi], values_[hi]});
        if (hi == 0)
            return r;
        --hi;
    }
    if (lo > hi)
        return r;
    std::size_t blo = lo / Fanout;
    std::size_t bhi = hi / Fanout;
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        const Level& entries = levels_[level];
        if (level + 1 == levels_.size() || bhi - blo < 2 * Fanout) {
            for (std::size_t b = blo; b <= bhi; ++b)
                fold(entries[b]);
            return r;
        }
        while (blo <= bhi && blo % Fanout != 0)
            fold(entries[blo++]);
        while (blo <= bhi && (bhi + 1) % Fanout != 0)
            fold(entries[bhi--]);
        if (blo > bhi)
            return r;
        blo /= Fanout;
        bhi /= Fanout;
    }
    return r;
}

void M4Index::Prefetch(std::size_t i) const
{
    // A range that starts or ends at i reads the values from i to the end of
    // their block (or from its start), and at each level the entries from
    // i's entry to the end (or start) of their block: an aligned block of
    // Fanout entries, two cache lines.
    values_.Prefetch(i);
    if (i > 0 && i % Fanout == 0)
        values_.Prefetch(i - 1);
    std::size_t entry = i / Fanout;
    for (std::size_t level = 0; level < std::min<std::size_t>(levels_.size(), PrefetchLevels); ++level) {
        const Level& entries = levels_[level];
        const std::size_t first = entry / Fanout * Fanout;
        for (std::size_t e = first; e < first + Fanout && e < entries.size(); e += CacheLineBytes / sizeof(MinMax))
            PrefetchLine(&entries[e]);
        entry /= Fanout;
    }
}

std::size_t M4Index::MemoryBytes() const
{
    std::size_t bytes = sizeof(*this) - sizeof(values_) + values_.MemoryBytes() +
                        levels_.capacity() * sizeof(Level);
    for (const Level& level : levels_)
        bytes += level.capacity() * sizeof(MinMax);
    return bytes;
}

} // namespace vlnoska
