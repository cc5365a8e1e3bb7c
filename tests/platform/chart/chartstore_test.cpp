/*
 * Checks the chart's value store and its two lookups against plain computations on the same data.
 * Values go one by one into the structure under test and, where a reference is needed, into an
 * ordinary vector, which is then scanned or searched with the standard algorithms. Comparisons are
 * exact, with no tolerance, because the lookups must return stored values or positions and not
 * approximations. The random engines have fixed seeds, so a failing query comes up again on the
 * next run. Sizes are expressed through Fanout and ChunkSize, so the boundary cases follow those
 * constants when they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

#include "platform/chart/store/ascendingsearch.h"
#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"

namespace vlnoska {
namespace {

// Both ends are inclusive, as in M4Index::Range, hence the + 1 on the end iterator: lo = hi = 2
// scans just v[2] and returns it as both extremes. Needs lo <= hi < v.size(), since an empty scan
// would dereference the end iterator.
M4Index::MinMax BruteForce(const std::vector<double>& v, std::size_t lo, std::size_t hi)
{
    const auto [mn, mx] = std::minmax_element(v.begin() + static_cast<std::ptrdiff_t>(lo),
                                              v.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
    return {*mn, *mx};
}

TEST(M4Index, MatchesBruteForceAtEverySizeAroundBlockBoundaries)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    const std::size_t f = M4Index::Fanout;
    // One below, at and one above a full block, and the same for a block of blocks, so that the
    // last block of a level is in turn partly filled, exactly full and just begun.
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, f - 1, f, f + 1, f * f - 1, f * f, f * f + 1,
                                f * f * f + 3, std::size_t{20000}}) {
        M4Index index;
        std::vector<double> values;
        for (std::size_t i = 0; i < n; ++i) {
            values.push_back(value(rng));
            index.Append(values.back());
        }
        ASSERT_EQ(index.Size(), n);
        std::uniform_int_distribution<std::size_t> pos(0, n - 1);
        for (int q = 0; q < 400; ++q) {
            std::size_t lo = pos(rng), hi = pos(rng);
            // The first query is the whole range, which random ends would hardly ever hit at the
            // larger sizes.
            if (q == 0) {
                lo = 0;
                hi = n - 1;
            }
            if (lo > hi)
                std::swap(lo, hi);
            const M4Index::MinMax got = index.Range(lo, hi);
            const M4Index::MinMax want = BruteForce(values, lo, hi);
            ASSERT_EQ(got.min, want.min) << "n=" << n << " " << lo << ".." << hi;
            ASSERT_EQ(got.max, want.max) << "n=" << n << " " << lo << ".." << hi;
        }
    }
}

TEST(M4Index, EveryLengthAtBlockAndChunkBoundaries)
{
    // Ranges are read through fixed windows at their ends and at each level
    // of blocks: every length up to a few blocks of blocks, starting on,
    // just before and just after block boundaries and the end of a chunk of
    // values, where a window must not run past what it may read.
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> value(-1e3, 1e3);
    const std::size_t chunk = ChunkedValues::ChunkSize;
    const std::size_t n = 3 * chunk + 100;
    M4Index index;
    std::vector<double> values;
    for (std::size_t i = 0; i < n; ++i) {
        values.push_back(value(rng));
        index.Append(values.back());
    }
    const std::size_t f = M4Index::Fanout;
    for (const std::size_t start :
         {std::size_t{0}, f - 1, f * f, f * f * f + 1, chunk - f - 1, chunk - 3, chunk, 2 * chunk - f * f - 5}) {
        // The second condition keeps hi at n - 1 or below for the starts near the end of the data.
        for (std::size_t length = 1; length <= 3 * f * f * f && start + length <= n; ++length) {
            const std::size_t hi = start + length - 1;
            const M4Index::MinMax got = index.Range(start, hi);
            const M4Index::MinMax want = BruteForce(values, start, hi);
            ASSERT_EQ(got.min, want.min) << start << ".." << hi;
            ASSERT_EQ(got.max, want.max) << start << ".." << hi;
        }
    }
    // Ranges ending at the last value, where the top levels end.
    for (std::size_t lo = 0; lo < n; lo += 97) {
        ASSERT_EQ(index.Range(lo, n - 1).min, BruteForce(values, lo, n - 1).min) << lo;
        ASSERT_EQ(index.Range(lo, n - 1).max, BruteForce(values, lo, n - 1).max) << lo;
    }
}

TEST(M4Index, ExtremeAtEveryPositionIsFound)
{
    // A single spike, moved through every position of a few blocks.
    const std::size_t n = M4Index::Fanout * M4Index::Fanout + 5;
    for (std::size_t spike = 0; spike < n; spike += 3) {
        M4Index index;
        // The low spike mirrors the high one from the other end; where both fall on one position
        // the high one is stored, because it is tested first.
        for (std::size_t i = 0; i < n; ++i)
            index.Append(i == spike ? 1e300 : (i == n - 1 - spike ? -1e300 : 0.0));
        // Every range tried contains the spike, at its start, at its end or within, so the maximum
        // must be 1e300 each time.
        for (std::size_t lo : {std::size_t{0}, spike / 2, spike})
            for (std::size_t hi : {spike, n - 1}) {
                if (lo > hi)
                    continue;
                EXPECT_EQ(index.Range(lo, hi).max, 1e300) << spike << " " << lo << ".." << hi;
            }
    }
}

TEST(M4Index, StopsOnlyOnceARangeReachesEnough)
{
    // A caller that only needs to know whether a range reaches two values
    // gets the exact extremes unless it does, and otherwise extremes of part
    // of it that already reach them.
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> value(-100, 100);
    const std::size_t n = 5 * ChunkedValues::ChunkSize + 77;
    M4Index index;
    std::vector<double> values;
    for (std::size_t i = 0; i < n; ++i) {
        values.push_back(value(rng));
        index.Append(values.back());
    }
    std::uniform_int_distribution<std::size_t> pos(0, n - 1);
    // Values stay within -100..100, so a bound above 100 can't be reached and forces the exact
    // answer, while one near 90 is soon met in a long range.
    std::uniform_real_distribution<double> bound(90, 100.5);
    int early = 0;
    for (int q = 0; q < 20000; ++q) {
        std::size_t lo = pos(rng), hi = pos(rng);
        if (lo > hi)
            std::swap(lo, hi);
        if (q % 2 == 0)
            hi = std::min(n - 1, lo + static_cast<std::size_t>(q % 3000)); // many short and middling ranges
        const M4Index::MinMax enough{-bound(rng), bound(rng)};
        const M4Index::MinMax got = index.Range(lo, hi, enough);
        const M4Index::MinMax want = BruteForce(values, lo, hi);
        SCOPED_TRACE(testing::Message() << lo << ".." << hi << " enough " << enough.min << ", " << enough.max);
        // The true extremes decide which promise applies, and both sides must reach. With enough =
        // -95, 95 and true extremes -99, 98, an answer of -96, 97 is accepted; with a true maximum
        // of 94 the answer must be exact on both sides.
        if (want.min <= enough.min && want.max >= enough.max) {
            ASSERT_TRUE(got.min <= enough.min && got.max >= enough.max);
            // Extremes of a part can't lie outside those of the whole range.
            ASSERT_TRUE(got.min >= want.min && got.max <= want.max);
            // Counts the answers that differ from the exact ones, which proves that the search
            // really ended before reading everything.
            early += got.min != want.min || got.max != want.max;
        } else {
            ASSERT_EQ(got.min, want.min);
            ASSERT_EQ(got.max, want.max);
        }
    }
    EXPECT_GT(early, 100) << "the index never stopped early: the case tests nothing";
}

TEST(ChunkedValues, KeepsEveryValueAcrossChunkBoundaries)
{
    ChunkedValues values;
    const std::size_t n = ChunkedValues::ChunkSize * 3 + 17;
    // Multiples of 0.5 of this size are exact in a double, so the values can be compared for
    // equality.
    for (std::size_t i = 0; i < n; ++i)
        values.PushBack(static_cast<double>(i) * 0.5);
    ASSERT_EQ(values.Size(), n);
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(values[i], static_cast<double>(i) * 0.5) << i;
    EXPECT_EQ(values.Front(), 0.0);
    EXPECT_EQ(values.Back(), static_cast<double>(n - 1) * 0.5);
    // No more than one chunk of unused room.
    EXPECT_LT(values.MemoryBytes(), (n + ChunkedValues::ChunkSize) * sizeof(double) + 1024);
    ChunkedValues small;
    small.PushBack(1);
    // One value must cost less than the room of 32 doubles, so a short trace stays cheap.
    EXPECT_LT(small.MemoryBytes(), 256u);
}

TEST(AscendingSearch, LowerBoundMatchesTheStandardSearch)
{
    // Even spacing (what the guess predicts), runs of equal values, uneven
    // clusters and huge jumps (where the guess is far off), a span too wide
    // for a double.
    struct Case {
        const char* name;
        std::size_t n;
        std::function<double(std::size_t, std::mt19937_64&)> value; // ascending in i
    };
    // Running state of the equal-runs case, captured by reference: its generator must be called
    // once for each i in ascending order, and i = 0 restarts it.
    double walk = -50;
    const Case cases[] = {
        {"one value", 1, [](std::size_t, auto&) { return 3.0; }},
        {"two values", 2, [](std::size_t i, auto&) { return static_cast<double>(i) * 1.5; }},
        {"evenly spaced", 70000, [](std::size_t i, auto&) { return static_cast<double>(i + 1) * 0.05; }},
        {"runs of equal values", 20000,
         [&walk](std::size_t i, auto& r) { return i == 0 ? walk = -50 : walk += static_cast<double>(r() % 4) * 0.25; }},
        {"all equal", 300, [](std::size_t, auto&) { return 7.0; }},
        {"clusters", 30000,
         [](std::size_t i, auto&) {
             return std::pow(static_cast<double>(i / 1000), 3) + static_cast<double>(i) * 1e-6;
         }},
        {"huge jump", 5000,
         [](std::size_t i, auto&) { return i < 4990 ? static_cast<double>(i) * 0.1 : 1e300 * static_cast<double>(i); }},
        {"widest span", 1000, [](std::size_t i, auto&) { return -DBL_MAX + static_cast<double>(i) * (DBL_MAX / 500); }},
    };
    std::mt19937_64 rng(13);
    for (const Case& c : cases) {
        ChunkedValues xs;
        std::vector<double> values;
        for (std::size_t i = 0; i < c.n; ++i) {
            values.push_back(c.value(i, rng));
            xs.PushBack(values.back());
        }
        // std::lower_bound gives a meaningful reference only on sorted values.
        ASSERT_TRUE(std::is_sorted(values.begin(), values.end())) << c.name;
        const AscendingSearch search(xs);
        // Drawn at half scale and doubled when used, because the full width of the widest span
        // would overflow a double. The doubled bounds run from 4 below the first value to 4 above
        // the last: for all values equal to 7, 1.5..5.5 becomes 3..11.
        std::uniform_real_distribution<double> between(values.front() / 2 - 2, values.back() / 2 + 2);
        for (int q = 0; q < 2000; ++q) {
            double bound = 0;
            switch (q % 5) {
            case 0:
                bound = values[rng() % c.n];
                break;
            case 1:
                // Just above a stored value, so the result must pass all its duplicates: with 300
                // values of 7, a bound of 7 gives 0 and this one gives 300.
                bound = std::nextafter(values[rng() % c.n], INFINITY);
                break;
            case 2:
                bound = between(rng) * 2;
                break;
            case 3:
                bound = q % 2 ? INFINITY : -INFINITY;
                break;
            default:
                bound = q % 3 ? DBL_MAX : -DBL_MAX;
                break;
            }
            // May equal c.n, which leaves nothing to search and must give c.n.
            const std::size_t from = q % 2 == 0 ? 0 : rng() % (c.n + 1);
            // The result never lies before from: with all values 7, a bound of 7 and from = 120,
            // the standard search gives 0 and the expected answer is 120.
            const std::size_t want = std::max<std::size_t>(
                from, static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), bound) - values.begin()));
            ASSERT_EQ(search.LowerBound(bound, from), want) << c.name << ": bound " << bound << " from " << from;
            // The guess is held only to the valid positions, with c.n meaning past the end; how
            // close it comes is not checked.
            ASSERT_LE(search.Guess(bound), c.n);
        }
    }
}

TEST(M4Index, MemoryStaysCloseToTheValues)
{
    M4Index index;
    const std::size_t n = 100000;
    for (std::size_t i = 0; i < n; ++i)
        index.Append(static_cast<double>(i));
    // The values (with at most one chunk of room) and 16 bytes per block of
    // Fanout values, per block of those, ...: the entries' room at most doubles it.
    const std::size_t values = (n + ChunkedValues::ChunkSize) * sizeof(double);
    // The levels hold n/f + n/f² + ... entries, which stays below n/(f - 1): for a fanout of 4,
    // 1/4 + 1/16 + ... approaches 1/3.
    const std::size_t entries = 2 * n / (M4Index::Fanout - 1) * sizeof(M4Index::MinMax);
    EXPECT_LT(index.MemoryBytes(), values + entries + 1024);
    EXPECT_EQ(index.All().min, 0);
    EXPECT_EQ(index.All().max, static_cast<double>(n - 1));
}

} // namespace
} // namespace vlnoska
