/*
 * Checks the indexes behind chart drawing against plain reference computations, and then the
 * painting itself on a QImage. M4Index is filled by Append and asked for the extremes of inclusive
 * index ranges, which must equal a linear scan unless the caller names values that are enough.
 * ChunkedValues is checked for its contents and memory, and also feeds AscendingSearch, which is
 * compared with std::lower_bound. The remaining tests compare ColumnCoverage with a bool per row
 * and TraceRaster with ColumnSpan; pixels are read only after Flush or after the raster is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

#include "platform/ascendingsearch.h"
#include "platform/chunkedvalues.h"
#include "platform/columncoverage.h"
#include "platform/m4index.h"
#include "platform/traceraster.h"

namespace vlnoska {
namespace {

// Scans the values lo to hi, both included, hence the + 1 on the end iterator. It requires lo <=
// hi < v.size(), since an empty range has no element to return.
M4Index::MinMax BruteForce(const std::vector<double>& v, std::size_t lo, std::size_t hi)
{
    const auto [mn, mx] = std::minmax_element(v.begin() + static_cast<std::ptrdiff_t>(lo),
                                              v.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
    return {*mn, *mx};
}

// Compares Range with a linear scan for sizes just below, at and just above a full block and a
// full block of blocks, so partly filled last blocks occur. The comparison is exact, because
// taking an extreme selects a stored value and does no arithmetic.
TEST(M4Index, MatchesBruteForceAtEverySizeAroundBlockBoundaries)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    const std::size_t f = M4Index::Fanout;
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
            // The first query takes the whole index, which random ends would rarely give at the
            // larger sizes.
            if (q == 0) {
                lo = 0;
                hi = n - 1;
            }
            // The ends go to Range in ascending order; lo == hi is a range of one value.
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
    // Three full chunks and 100 more values, so the last chunk is only partly filled.
    const std::size_t n = 3 * chunk + 100;
    M4Index index;
    std::vector<double> values;
    for (std::size_t i = 0; i < n; ++i) {
        values.push_back(value(rng));
        index.Append(values.back());
    }
    const std::size_t f = M4Index::Fanout;
    for (const std::size_t start : {std::size_t{0}, f - 1, f * f, f * f * f + 1, chunk - f - 1, chunk - 3, chunk,
                                    2 * chunk - f * f - 5}) {
        // The length ends at three times Fanout cubed or at the last value, whichever comes first.
        // Since hi is inclusive, length 1 gives hi == start.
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
    // Positions 0, 3, 6 and so on are tried, each with a fresh index. The negative extreme sits at
    // the mirrored place n - 1 - spike; where both fall on one position, the positive one wins.
    for (std::size_t spike = 0; spike < n; spike += 3) {
        M4Index index;
        for (std::size_t i = 0; i < n; ++i)
            index.Append(i == spike ? 1e300 : (i == n - 1 - spike ? -1e300 : 0.0));
        // Every range holds the spike, as lo is at most spike and hi at least spike. It is thus
        // met as the first value, as the last, and alone in spike..spike.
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
    // Bounds reach past 100 while the values stay within -100..100, so some queries can never be
    // satisfied and must return the exact extremes.
    std::uniform_real_distribution<double> bound(90, 100.5);
    int early = 0;
    for (int q = 0; q < 20000; ++q) {
        std::size_t lo = pos(rng), hi = pos(rng);
        if (lo > hi)
            std::swap(lo, hi);
        // An even q gives hi at most 2998 beyond lo, so at most 2999 values, cut at the last
        // index.
        if (q % 2 == 0)
            hi = std::min(n - 1, lo + q % 3000); // many short and middling ranges
        const M4Index::MinMax enough{-bound(rng), bound(rng)};
        const M4Index::MinMax got = index.Range(lo, hi, enough);
        const M4Index::MinMax want = BruteForce(values, lo, hi);
        SCOPED_TRACE(testing::Message() << lo << ".." << hi << " enough " << enough.min << ", " << enough.max);
        // With true extremes {-99, 98} and enough {-95, 95}, an answer such as {-96, 97} is
        // accepted. With enough {-99.5, 95} the lower value is out of reach, so the answer must be
        // exactly {-99, 98}.
        if (want.min <= enough.min && want.max >= enough.max) {
            ASSERT_TRUE(got.min <= enough.min && got.max >= enough.max);
            // A partial answer still comes from values of the range, so it can never be wider than
            // the true extremes.
            ASSERT_TRUE(got.min >= want.min && got.max <= want.max);
            early += got.min != want.min || got.max != want.max;
        } else {
            ASSERT_EQ(got.min, want.min);
            ASSERT_EQ(got.max, want.max);
        }
    }
    // Exact answers pass every check above, so without this count an index that ignores enough
    // would go unnoticed.
    EXPECT_GT(early, 100) << "the index never stopped early: the case tests nothing";
}

TEST(ChunkedValues, KeepsEveryValueAcrossChunkBoundaries)
{
    ChunkedValues values;
    // The 17 extra values leave the last chunk partly filled. Halves of integers this small are
    // exact in a double, so the values can be compared for equality.
    const std::size_t n = ChunkedValues::ChunkSize * 3 + 17;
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
    // One value must not cost a large first allocation: 256 bytes is the room of 32 doubles.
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
        // Must be called once for each i in ascending order, because a case may carry state from
        // one call to the next.
        std::function<double(std::size_t, std::mt19937_64&)> value; // ascending in i
    };
    // Running value of the case with equal runs; its lambda holds it by reference and sets it back
    // to -50 at i == 0. The steps are 0, 0.25, 0.5 or 0.75, and a step of 0 makes two neighbours
    // equal.
    double walk = -50;
    // In the clusters case i / 1000 is an integer division: the first thousand values lie within
    // 0.001 of 0, the next just above 1, then 8, up to 29 cubed = 24389. In the huge jump case the
    // last 10 of 5000 values reach about 5e303 while the others stay below 499, so a guess from
    // even spacing would put all the others at the very start.
    const Case cases[] = {
        {"one value", 1, [](std::size_t, auto&) { return 3.0; }},
        {"two values", 2, [](std::size_t i, auto&) { return i * 1.5; }},
        {"evenly spaced", 70000, [](std::size_t i, auto&) { return (i + 1) * 0.05; }},
        {"runs of equal values", 20000,
         [&walk](std::size_t i, auto& r) { return i == 0 ? walk = -50 : walk += static_cast<double>(r() % 4) * 0.25; }},
        {"all equal", 300, [](std::size_t, auto&) { return 7.0; }},
        {"clusters", 30000, [](std::size_t i, auto&) { return std::pow(static_cast<double>(i / 1000), 3) + i * 1e-6; }},
        {"huge jump", 5000, [](std::size_t i, auto&) { return i < 4990 ? i * 0.1 : 1e300 * static_cast<double>(i); }},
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
        // std::lower_bound needs sorted values, so a case that is not ascending stops here instead
        // of giving a wrong reference.
        ASSERT_TRUE(std::is_sorted(values.begin(), values.end())) << c.name;
        const AscendingSearch search(xs);
        // The limits are half of each end widened by 2, and case 2 below doubles the draw, so
        // bounds also fall just outside the values. The evenly spaced case runs from 0.05 to 3500,
        // which gives bounds from about -3.95 to 3504.
        std::uniform_real_distribution<double> between(values.front() / 2 - 2, values.back() / 2 + 2);
        for (int q = 0; q < 2000; ++q) {
            double bound = 0;
            switch (q % 5) {
            case 0: bound = values[rng() % c.n]; break;
            // The next double above a stored value: the answer must pass the whole run of values
            // equal to it, whereas case 0 must give the first index of that run.
            case 1: bound = std::nextafter(values[rng() % c.n], INFINITY); break;
            case 2: bound = between(rng) * 2; break;
            case 3: bound = q % 2 ? INFINITY : -INFINITY; break;
            default: bound = q % 3 ? DBL_MAX : -DBL_MAX; break;
            }
            // An odd q starts at a random index; from == c.n is allowed and leaves nothing to
            // search.
            const std::size_t from = q % 2 == 0 ? 0 : rng() % (c.n + 1);
            // The expected result is the first index, not below from, whose value is at least
            // bound. For the values 0 and 1.5 and bound 1 that is index 1 when from is 0, and 2,
            // the size, when from is 2.
            const std::size_t want = std::max<std::size_t>(
                from, static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), bound) - values.begin()));
            ASSERT_EQ(search.LowerBound(bound, from), want) << c.name << ": bound " << bound << " from " << from;
            // A guess may be far off but must not exceed the number of values, even for an
            // infinite bound.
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
    // One entry per block on every level adds up to about n / (Fanout - 1), and the factor 2
    // allows for spare room. If Fanout were 10, 100000 values would need 10000 + 1000 + 100 + 10 +
    // 1 = 11111 entries, which is 100000 / 9 rounded down.
    const std::size_t entries = 2 * n / (M4Index::Fanout - 1) * sizeof(M4Index::MinMax);
    EXPECT_LT(index.MemoryBytes(), values + entries + 1024);
    EXPECT_EQ(index.All().min, 0);
    EXPECT_EQ(index.All().max, static_cast<double>(n - 1));
}

TEST(ColumnCoverage, PaintsEachRowOnceAndOnlyRowsNotYetCovered)
{
    // Rows 0..149 span three 64-bit words per column, so runs cross words.
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> row(-5, 160);
    for (int round = 0; round < 300; ++round) {
        // Columns 10..12 and rows 0..149. The reference vector covered stores one bool per row,
        // column after column, so column 11 starts at index 150.
        ColumnCoverage coverage(10, 0, 3, 150);
        std::vector<bool> covered(150 * 3, false);
        for (int n = 0; n < 12; ++n) {
            const int c = 10 + static_cast<int>(rng() % 3);
            int top = row(rng), bottom = row(rng);
            // The calls n = 4 and n = 9 force an empty span, which must report no run and change
            // nothing.
            if (n % 5 == 4)
                bottom = top - 1; // empty
            const std::vector<bool> before = covered;
            std::vector<bool> painted(150, false);
            int previousEnd = -10;
            coverage.Cover(c, top, bottom, [&](int from, int to) {
                ASSERT_LE(from, to);
                // Runs without a gap would have to be one run: after 3..5 the next may start at
                // row 7 at the earliest.
                EXPECT_GT(from, previousEnd + 1) << "runs come top to bottom and are maximal";
                previousEnd = to;
                for (int y = from; y <= to; ++y) {
                    ASSERT_TRUE(y >= 0 && y < 150 && y >= top && y <= bottom) << y;
                    painted[static_cast<std::size_t>(y)] = true;
                }
            });
            for (int y = 0; y < 150; ++y) {
                const std::size_t i = static_cast<std::size_t>((c - 10) * 150 + y);
                const bool inside = y >= top && y <= bottom;
                // This works both ways: a row newly inside must be painted, and a row outside or
                // covered by an earlier call must not be.
                ASSERT_EQ(painted[static_cast<std::size_t>(y)], inside && !before[i]) << "row " << y;
                if (inside)
                    covered[i] = true;
            }
            // Covers may miss covered rows but never claims an uncovered one.
            const int qc = 10 + static_cast<int>(rng() % 3);
            const int qa = row(rng), qb = row(rng);
            if (coverage.Covers(qc, qa, qb)) {
                for (int y = std::max(qa, 0); y <= std::min(qb, 149); ++y)
                    ASSERT_TRUE(covered[static_cast<std::size_t>((qc - 10) * 150 + y)]) << "row " << y;
            }
        }
    }
    ColumnCoverage run(0, 100, 2, 50);
    run.Cover(0, 110, 140, [](int, int) {});
    // Row 141 follows 140 directly, so the two covers have to count as one run for the first query
    // below to hold.
    run.Cover(0, 141, 145, [](int, int) {});
    EXPECT_TRUE(run.Covers(0, 112, 145)) << "within the covered run";
    EXPECT_TRUE(run.Covers(0, 90, 90)) << "above the rectangle: nothing would be drawn";
    EXPECT_FALSE(run.Covers(0, 105, 120));
    EXPECT_FALSE(run.Covers(1, 112, 120)) << "another column";
    ColumnCoverage outside(10, 0, 3, 20);
    int calls = 0;
    outside.Cover(9, 0, 5, [&](int, int) { ++calls; });
    outside.Cover(13, 0, 5, [&](int, int) { ++calls; });
    outside.Cover(11, 20, 25, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0) << "left, right and below the rectangle";
}

TEST(TraceRaster, ColumnSpansOfTypicalSegments)
{
    struct Case {
        PixelPoint a, b;
        std::vector<std::pair<int, int>> spans; // per column from min(a.x, b.x)
    };
    // For (0,0)-(2,-4) the line passes row -1 at x = 0.5 and row -3 at x = 1.5, so these rows
    // belong to the columns on both sides: -1..0, -3..-1 and -4..-3. In (0,0)-(4,1) column 2 lies
    // at y = 0.5 and gets row 1, the larger one.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},  // horizontal
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},          // diagonal: one per column
        {{2, 5}, {2, 1}, {{1, 5}}},                                   // vertical
        {{0, 0}, {1, 6}, {{0, 3}, {3, 6}}},                           // steep
        {{0, 0}, {4, 1}, {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}}},   // shallow: the middle tie rounds down the screen
        {{0, 0}, {2, -4}, {{-1, 0}, {-3, -1}, {-4, -3}}},             // steep upwards
    };
    for (const Case& c : cases) {
        // Each segment is also run from b to a; a tie such as y = 0.5 must fall the same way from
        // either end.
        for (const bool reversed : {false, true}) {
            const PixelPoint a = reversed ? c.b : c.a;
            const PixelPoint b = reversed ? c.a : c.b;
            const int x0 = std::min(a.x, b.x);
            for (std::size_t i = 0; i < c.spans.size(); ++i) {
                int top = 0, bottom = 0;
                TraceRaster::ColumnSpan(a, b, x0 + static_cast<int>(i), top, bottom);
                EXPECT_EQ(top, c.spans[i].first) << c.a.x << "," << c.a.y << "-" << c.b.x << "," << c.b.y
                                                 << " col " << i << (reversed ? " reversed" : "");
                EXPECT_EQ(bottom, c.spans[i].second) << c.a.x << "," << c.a.y << "-" << c.b.x << ","
                                                     << c.b.y << " col " << i;
            }
        }
    }
}

TEST(TraceRaster, RandomSegmentsAreConnectedAndHitTheirEnds)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coord(-60, 60);
    for (int n = 0; n < 2000; ++n) {
        const PixelPoint a{coord(rng), coord(rng)};
        const PixelPoint b{coord(rng), coord(rng)};
        // ColumnSpan takes the ends in either order; they are sorted here to know which row the
        // first and the last column must hold.
        const PixelPoint l = a.x <= b.x ? a : b;
        const PixelPoint r = a.x <= b.x ? b : a;
        int prevTop = 0, prevBottom = 0;
        for (int c = l.x; c <= r.x; ++c) {
            int top = 0, bottom = 0;
            TraceRaster::ColumnSpan(a, b, c, top, bottom);
            ASSERT_LE(top, bottom);
            ASSERT_GE(top, std::min(a.y, b.y));
            ASSERT_LE(bottom, std::max(a.y, b.y));
            if (c == l.x) {
                EXPECT_TRUE(top <= l.y && l.y <= bottom);
            }
            if (c == r.x) {
                EXPECT_TRUE(top <= r.y && r.y <= bottom);
            }
            if (c > l.x) { // 8-connected: neighbouring spans touch or overlap
                // One empty row between neighbours is enough to fail: 2..3 followed by 5..6 is
                // broken, followed by 4..6 it is not.
                EXPECT_TRUE(top <= prevBottom + 1 && bottom >= prevTop - 1);
            }
            prevTop = top;
            prevBottom = bottom;
        }
    }
}

TEST(TraceRaster, DrawsExactlyTheColumnSpansOfEachSegment)
{
    // The raster steps through a segment's columns incrementally and gathers
    // the fills of a column; a polyline must still paint the union of what
    // ColumnSpan gives for each of its segments, clipped. Long and steep
    // segments start far outside the image; repeated points are skipped.
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> near(-30, 70);
    std::uniform_int_distribution<int> far(-(1 << 29), 1 << 29);
    const QRgb ink = qRgb(1, 2, 3);
    // QRect takes a width and a height here, so the clip holds columns 5..34 and rows 3..35.
    const QRect clip(5, 3, 30, 33);
    for (int n = 0; n < 3000; ++n) {
        std::vector<PixelPoint> points;
        const int count = 2 + n % 4;
        for (int i = 0; i < count; ++i) {
            // Only the first point of every fourth polyline lies far out. The braces in push_back
            // evaluate x before y, so the order of the draws is fixed.
            auto coord = [&] { return n % 4 == 3 && i == 0 ? far(rng) : near(rng); };
            if (i > 0 && n % 7 == 0)
                points.push_back(points.back()); // a repeated point
            else if (i > 0 && n % 5 == 0)
                points.push_back({points.back().x + static_cast<int>(rng() % 3), near(rng)}); // next column
            else
                points.push_back({coord(), coord()});
        }
        std::vector<bool> want(40 * 40, false);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const PixelPoint a = points[i - 1], b = points[i];
            if (a == b)
                continue;
            // Only columns inside the image are asked for, as a far segment can have half a
            // billion of them.
            for (int x = std::max(0, std::min(a.x, b.x)); x <= std::min(39, std::max(a.x, b.x)); ++x) {
                int top = 0, bottom = 0;
                TraceRaster::ColumnSpan(a, b, x, top, bottom);
                for (int y = std::max(0, top); y <= std::min(39, bottom); ++y)
                    want[static_cast<std::size_t>(y * 40 + x)] = clip.contains(x, y);
            }
        }
        QImage image(40, 40, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it must be filled before anything is compared.
        image.fill(Qt::white);
        {
            // The raster's lifetime ends with this block, and with no Flush call its destructor
            // has to bring the last gathered fills into the image.
            TraceRaster raster(image, clip, ink);
            raster.MoveTo(points[0]);
            for (std::size_t i = 1; i < points.size(); ++i)
                raster.LineTo(points[i]);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(image.pixel(x, y) == ink, want[static_cast<std::size_t>(y * 40 + x)])
                    << "polyline " << n << " at " << x << "," << y;
    }
}

TEST(TraceRaster, ColumnToEqualsItsThreeVerticalSegments)
{
    const QRgb ink = qRgb(9, 9, 9);
    // ColumnTo has to match three lines: from the current point to rowA, on to rowB, and then to
    // the target, with both rows in the target's column.
    struct Case {
        PixelPoint from;
        int rowA, rowB;
        PixelPoint to;
    };
    // The fourth case goes from row 12 up to 1, then to 3 and back to 2, so rows 1..12 are
    // painted. The last one starts in column 2, so its first line slants to (4,1).
    const Case cases[] = {
        {{4, 5}, 2, 9, {4, 7}}, {{4, 5}, 5, 5, {4, 5}}, {{4, 5}, 5, 5, {4, 6}},
        {{4, 12}, 1, 3, {4, 2}}, {{4, -3}, -9, 30, {4, 0}}, // cut at the clip
        {{2, 5}, 1, 8, {4, 6}}, // not in one column: drawn as three segments
    };
    for (const Case& c : cases) {
        QImage want(10, 20, QImage::Format_RGB32), got(10, 20, QImage::Format_RGB32);
        want.fill(Qt::white);
        got.fill(Qt::white);
        // The clip ends at row 14 while the images have 20 rows, so the case reaching down to row
        // 30 is cut by the clip and not by the image edge.
        const QRect clip(0, 0, 10, 15);
        TraceRaster reference(want, clip, ink), raster(got, clip, ink);
        reference.MoveTo(c.from);
        reference.LineTo({c.to.x, c.rowA});
        reference.LineTo({c.to.x, c.rowB});
        reference.LineTo(c.to);
        raster.MoveTo(c.from);
        raster.ColumnTo(c.to, c.rowA, c.rowB);
        reference.Flush();
        raster.Flush();
        EXPECT_EQ(got, want) << c.from.y << " " << c.rowA << " " << c.rowB << " " << c.to.y;
        reference.LineTo({7, 7}); // both continue from the same current point
        raster.LineTo({7, 7});
        reference.Flush();
        raster.Flush();
        EXPECT_EQ(got, want);
    }
}

TEST(TraceRaster, SinglePointAndRepeatedPointsDrawNothing)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Copies of a QImage share their pixels until one is opened for writing, so this copy is taken
    // before the raster is given the image.
    const QImage blank = image;
    TraceRaster raster(image, image.rect(), qRgb(255, 0, 0));
    raster.MoveTo({5, 5});
    raster.LineTo({5, 5});
    raster.LineTo({5, 5});
    raster.Flush();
    EXPECT_EQ(image, blank);
    raster.LineTo({8, 5});
    raster.Flush();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(8, 5), qRgb(255, 0, 0));
}

TEST(TraceRaster, SpansPaintTheirRowsLessWhatNewerTracesCover)
{
    // Spans of consecutive columns are painted together, the rows all of a
    // group share at once: the pixels must be those of painting each span
    // alone, without the rows newer traces cover, and nothing outside the
    // clip. Spans alike (a dense band), different, split by covered rows,
    // covered entirely, crossing the clip, out of order and repeated.
    std::mt19937 rng(37);
    std::uniform_int_distribution<int> row(-10, 130);
    const QRgb white = qRgb(255, 255, 255), blue = qRgb(0, 0, 255);
    for (int round = 0; round < 400; ++round) {
        const bool covering = round % 4 != 3;
        QImage image(40, 120, QImage::Format_RGB32);
        image.fill(white);
        const QRect clip(3, 5, 30, 100);
        ColumnCoverage coverage(clip.left(), clip.top(), clip.width(), clip.height());
        std::vector<bool> newer(40 * 120, false), want(40 * 120, false);
        for (int n = 0; covering && n < 25; ++n) {
            const int c = clip.left() + static_cast<int>(rng() % 30);
            const int a = row(rng), b = a + static_cast<int>(rng() % 30);
            // Each call reports only rows not covered before, but newer is never cleared, so the
            // runs of all calls add up to every covered row.
            coverage.Cover(c, a, b, [&](int from, int to) {
                for (int y = from; y <= to; ++y)
                    newer[static_cast<std::size_t>(y * 40 + c)] = true;
            });
        }
        TraceRaster raster(image, clip, blue, covering ? &coverage : nullptr);
        int c = static_cast<int>(rng() % 40) - 4;
        int top = row(rng), bottom = row(rng);
        for (int n = 0; n < 30; ++n) {
            // Three of the six outcomes keep the span, so groups of equal spans in neighbouring
            // columns are common.
            switch (rng() % 6) {
            case 0: // a new band
                top = row(rng);
                bottom = top + static_cast<int>(rng() % 60);
                break;
            case 1: // a different span
                // The rows are drawn independently, so bottom may lie above top; such a span must
                // paint nothing.
                top = row(rng);
                bottom = row(rng);
                break;
            case 2: // jump, or paint the same column again
                // The column was already advanced after the last span, so adding -1 returns to it,
                // and the whole range -4..2 reaches three columns to either side.
                c += static_cast<int>(rng() % 7) - 4;
                break;
            default: // the same band in the next column
                break;
            }
            raster.PaintSpan(c, top, bottom);
            // QRect::bottom() is the last row inside, here 5 + 100 - 1 = 104, so the loop includes
            // it. The clip test must come before the lookup in newer, since c can lie outside the
            // 40 columns.
            for (int y = std::max(top, clip.top()); y <= std::min(bottom, clip.bottom()); ++y)
                if (clip.contains(c, y) && !newer[static_cast<std::size_t>(y * 40 + c)])
                    want[static_cast<std::size_t>(y * 40 + c)] = true;
            ++c;
        }
        // Spans are held back to be painted in groups and the raster is still alive here, so the
        // last group needs this call to reach the image.
        raster.Flush();
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(image.pixel(x, y), want[static_cast<std::size_t>(y * 40 + x)] ? blue : white)
                    << "round " << round << " at " << x << "," << y;
    }
}

TEST(TraceRaster, ClipsToTheRectangleAndNeverWritesOutsideTheImage)
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect clip(10, 10, 10, 10);
    TraceRaster raster(image, clip, qRgb(0, 0, 255));
    // The ends are up to 1 << 30 apart, which fits a 32-bit int. The diagonal and the vertical
    // both enter and leave the clip, while the line between them reaches column 15 far above it.
    raster.MoveTo({-(1 << 29), -(1 << 29)});
    raster.LineTo({1 << 29, 1 << 29});
    raster.LineTo({15, -(1 << 29)});
    raster.LineTo({15, 1 << 29});
    raster.Flush();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (!clip.contains(x, y)) {
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
            }
    // The clip holds columns and rows 10..19, so the two checks in column 15 take its first and
    // last row.
    EXPECT_EQ(image.pixel(12, 12), qRgb(0, 0, 255)); // the diagonal
    EXPECT_EQ(image.pixel(15, 10), qRgb(0, 0, 255)); // the vertical, cut at the top
    EXPECT_EQ(image.pixel(15, 19), qRgb(0, 0, 255)); // and at the bottom
}

} // namespace
} // namespace vlnoska
