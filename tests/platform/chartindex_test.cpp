#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/chunkedvalues.h"
#include "platform/columncoverage.h"
#include "platform/m4index.h"
#include "platform/traceraster.h"

namespace vlnoska {
namespace {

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

TEST(M4Index, ExtremeAtEveryPositionIsFound)
{
    // A single spike, moved through every position of a few blocks.
    const std::size_t n = M4Index::Fanout * M4Index::Fanout + 5;
    for (std::size_t spike = 0; spike < n; spike += 3) {
        M4Index index;
        for (std::size_t i = 0; i < n; ++i)
            index.Append(i == spike ? 1e300 : (i == n - 1 - spike ? -1e300 : 0.0));
        for (std::size_t lo : {std::size_t{0}, spike / 2, spike})
            for (std::size_t hi : {spike, n - 1}) {
                if (lo > hi)
                    continue;
                EXPECT_EQ(index.Range(lo, hi).max, 1e300) << spike << " " << lo << ".." << hi;
            }
    }
}

TEST(ChunkedValues, KeepsEveryValueAcrossChunkBoundaries)
{
    ChunkedValues values;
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
    EXPECT_LT(small.MemoryBytes(), 256u);
}

TEST(M4Index, LowerBoundOfAscendingValuesMatchesTheStandardSearch)
{
    std::mt19937_64 rng(13);
    for (const std::size_t n : {std::size_t{1}, std::size_t{15}, std::size_t{17}, std::size_t{300},
                                std::size_t{70000}}) {
        M4Index index;
        std::vector<double> values;
        double v = -50;
        for (std::size_t i = 0; i < n; ++i) {
            v += static_cast<double>(rng() % 4) * 0.25; // with runs of equal values
            values.push_back(v);
            index.Append(v);
        }
        std::uniform_real_distribution<double> bound(-52, v + 2);
        for (int q = 0; q < 500; ++q) {
            const double b = q % 3 == 0 ? values[rng() % n] : bound(rng);
            const std::size_t from = q % 2 == 0 ? 0 : rng() % n;
            const std::size_t want = std::max<std::size_t>(
                from, static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), b) - values.begin()));
            ASSERT_EQ(index.LowerBound(b, from), want) << "n=" << n << " bound " << b << " from " << from;
        }
    }
}

TEST(M4Index, MemoryStaysCloseToTheValues)
{
    M4Index index;
    for (int i = 0; i < 100000; ++i)
        index.Append(i);
    // The values themselves and about 2/Fanout for the index.
    EXPECT_LT(index.MemoryBytes(), 100000 * sizeof(double) * 120 / 100);
}

TEST(ColumnCoverage, PaintsEachRowOnceAndOnlyRowsNotYetCovered)
{
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> row(-5, 60);
    for (int round = 0; round < 200; ++round) {
        ColumnCoverage coverage(10, 3);
        std::vector<int> painted(66 * 3, 0); // rows -5..60 of columns 10..12
        std::vector<bool> covered(66 * 3, false);
        for (int n = 0; n < 12; ++n) {
            const int c = 10 + static_cast<int>(rng() % 3);
            int top = row(rng), bottom = row(rng);
            if (n % 5 == 4)
                bottom = top - 1; // empty
            const std::vector<bool> before = covered;
            std::vector<ColumnCoverage::Run> runs;
            coverage.Cover(c, top, bottom, runs);
            for (const auto& [from, to] : runs) {
                ASSERT_LE(from, to);
                for (int y = from; y <= to; ++y) {
                    const std::size_t i = static_cast<std::size_t>((c - 10) * 66 + y + 5);
                    ASSERT_FALSE(before[i]) << "row " << y << " painted twice";
                    ASSERT_GE(y, top);
                    ASSERT_LE(y, bottom);
                    ++painted[i];
                }
            }
            for (int y = top; y <= bottom; ++y)
                covered[static_cast<std::size_t>((c - 10) * 66 + y + 5)] = true;
        }
        for (std::size_t i = 0; i < covered.size(); ++i)
            ASSERT_EQ(painted[i], covered[i] ? 1 : 0) << i;
    }
    ColumnCoverage outside(10, 3);
    std::vector<ColumnCoverage::Run> runs{{1, 1}};
    outside.Cover(9, 0, 5, runs);
    EXPECT_TRUE(runs.empty()) << "column left of the range";
    outside.Cover(13, 0, 5, runs);
    EXPECT_TRUE(runs.empty()) << "column right of the range";
}

TEST(TraceRaster, ColumnSpansOfTypicalSegments)
{
    struct Case {
        PixelPoint a, b;
        std::vector<std::pair<int, int>> spans; // per column from min(a.x, b.x)
    };
    const Case cases[] = {
        {{0, 0}, {4, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},  // horizontal
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},          // diagonal: one per column
        {{2, 5}, {2, 1}, {{1, 5}}},                                   // vertical
        {{0, 0}, {1, 6}, {{0, 3}, {3, 6}}},                           // steep
        {{0, 0}, {4, 1}, {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}}},   // shallow: the middle tie rounds down the screen
        {{0, 0}, {2, -4}, {{-1, 0}, {-3, -1}, {-4, -3}}},             // steep upwards
    };
    for (const Case& c : cases) {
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
                EXPECT_TRUE(top <= prevBottom + 1 && bottom >= prevTop - 1);
            }
            prevTop = top;
            prevBottom = bottom;
        }
    }
}

TEST(TraceRaster, SinglePointAndRepeatedPointsDrawNothing)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage blank = image;
    TraceRaster raster(image, image.rect(), qRgb(255, 0, 0));
    raster.MoveTo({5, 5});
    raster.LineTo({5, 5});
    raster.LineTo({5, 5});
    EXPECT_EQ(image, blank);
    raster.LineTo({8, 5});
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(8, 5), qRgb(255, 0, 0));
}

TEST(TraceRaster, ClipsToTheRectangleAndNeverWritesOutsideTheImage)
{
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect clip(10, 10, 10, 10);
    TraceRaster raster(image, clip, qRgb(0, 0, 255));
    raster.MoveTo({-(1 << 29), -(1 << 29)});
    raster.LineTo({1 << 29, 1 << 29});
    raster.LineTo({15, -(1 << 29)});
    raster.LineTo({15, 1 << 29});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (!clip.contains(x, y)) {
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
            }
    EXPECT_EQ(image.pixel(12, 12), qRgb(0, 0, 255)); // the diagonal
    EXPECT_EQ(image.pixel(15, 10), qRgb(0, 0, 255)); // the vertical, cut at the top
    EXPECT_EQ(image.pixel(15, 19), qRgb(0, 0, 255)); // and at the bottom
}

} // namespace
} // namespace vlnoska
