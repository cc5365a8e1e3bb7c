#include "platform/m4index.h"

#include <algorithm>

namespace vlnoska {

void M4Index::Append(double value)
{
    const std::size_t i = values_.Size();
    values_.PushBack(value);
    // Fold the value into the block that holds it at every level. A level
    // with a single entry is the top; when it gains a second one, a new top
    // level starts from the two.
    std::size_t pos = i / Fanout;
    for (std::size_t level = 0;; ++level) {
        if (level == levels_.size())
            levels_.emplace_back();
        std::vector<MinMax>& entries = levels_[level];
        if (pos == entries.size())
            entries.push_back({value, value});
        else {
            MinMax& e = entries[pos];
            e.min = std::min(e.min, value);
            e.max = std::max(e.max, value);
        }
        if (entries.size() == 1)
            return;
        if (entries.size() == 2 && level + 1 == levels_.size()) {
            const MinMax top{std::min(entries[0].min, entries[1].min),
                             std::max(entries[0].max, entries[1].max)};
            levels_.push_back({top});
            return;
        }
        pos /= Fanout;
    }
}

M4Index::MinMax M4Index::Range(std::size_t lo, std::size_t hi) const
{
    MinMax r{values_[lo], values_[lo]};
    auto fold = [&r](const MinMax& e) {
        r.min = std::min(r.min, e.min);
        r.max = std::max(r.max, e.max);
    };
    // Level -1 is the values themselves: scan up to the next block boundary on
    // each side, then continue one level up with the whole blocks between.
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
        const std::vector<MinMax>& entries = levels_[level];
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

std::size_t M4Index::LowerBound(double bound, std::size_t from) const
{
    const std::size_t n = values_.Size();
    if (from >= n || values_[from] >= bound)
        return from;
    // Nearby answers (a pixel column of few points) are found by a short scan.
    const std::size_t near = std::min(n, from + Fanout);
    for (std::size_t i = from + 1; i < near; ++i)
        if (values_[i] >= bound)
            return i;
    // A few pixel columns further: walk the block minima (each a block's
    // first value) from here; the answer lies in the last block below bound.
    const std::vector<MinMax>& blocks = levels_[0];
    std::size_t b = from / Fanout + 1;
    const std::size_t limit = std::min(blocks.size(), b + 4 * Fanout);
    while (b < limit && blocks[b].min < bound)
        ++b;
    if (b < limit || b == blocks.size()) {
        std::size_t i = std::max(from, (b - 1) * Fanout);
        const std::size_t end = std::min(n, b * Fanout);
        while (i < end && values_[i] < bound)
            ++i;
        return i;
    }
    if (values_[n - 1] < bound)
        return n;
    // Now values_[n - 1] >= bound: the answer is the index after the last
    // value below bound. At each level, the block minimum is the block's
    // first value; descend into the last block that starts below bound.
    std::size_t block = 0; // block of the current level known to hold the last value < bound
    for (std::size_t level = levels_.size(); level-- > 0;) {
        const std::vector<MinMax>& entries = levels_[level];
        const std::size_t first = level + 1 == levels_.size() ? 0 : block * Fanout;
        const std::size_t end = std::min(entries.size(), first + (level + 1 == levels_.size() ? entries.size() : Fanout));
        std::size_t last = first;
        for (std::size_t e = first + 1; e < end && entries[e].min < bound; ++e)
            last = e;
        block = last;
    }
    const std::size_t first = block * Fanout;
    const std::size_t end = std::min(n, first + Fanout);
    std::size_t i = first;
    while (i < end && values_[i] < bound)
        ++i;
    return std::max(i, from);
}

std::size_t M4Index::MemoryBytes() const
{
    std::size_t bytes = sizeof(*this) - sizeof(values_) + values_.MemoryBytes() +
                        levels_.capacity() * sizeof(std::vector<MinMax>);
    for (const std::vector<MinMax>& level : levels_)
        bytes += level.capacity() * sizeof(MinMax);
    return bytes;
}

} // namespace vlnoska
