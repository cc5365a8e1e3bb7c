/*
 * Checks the two pieces that paint chart traces into a pixel buffer: the per-column record of
 * covered rows, and the raster that turns polylines and vertical spans into pixels. Coverage is
 * compared with a plain bool per row. ColumnSpan is pinned by a table and by general properties,
 * and then serves as the yardstick for what MoveTo and LineTo paint. The raster gathers fills, so
 * pixels are read only after Flush or after the raster is destroyed. Random input comes from fixed
 * seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/chart/raster/columncoverage.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/pixels/pixelbuffer.h"

namespace vlnoska {
namespace {

TEST(ColumnCoverage, PaintsEachRowOnceAndOnlyRowsNotYetCovered)
{
    // Rows 0..149 span three 64-bit words per column, so runs cross words.
    std::mt19937 rng(9);
    // The limits lie outside rows 0..149 on both sides, so spans cut at the top and at the bottom
    // occur. Both rows are drawn independently, so top > bottom turns up as well and counts as
    // empty.
    std::uniform_int_distribution<int> row(-5, 160);
    for (int round = 0; round < 300; ++round) {
        ColumnCoverage coverage(10, 0, 3, 150);
        std::vector<bool> covered(150 * 3, false);
        for (int n = 0; n < 12; ++n) {
            const int c = 10 + static_cast<int>(rng() % 3);
            int top = row(rng), bottom = row(rng);
            if (n % 5 == 4)
                bottom = top - 1; // empty
            // Kept because a row inside the span but already covered must not be reported again:
            // after 10..20, covering 15..25 may report only 21..25.
            const std::vector<bool> before = covered;
            std::vector<bool> painted(150, false);
            int previousEnd = -10;
            // An ASSERT inside the lambda leaves only the lambda, not the test, so the row
            // comparison after the call still runs.
            coverage.Cover(c, top, bottom, [&](int from, int to) {
                ASSERT_LE(from, to);
                // At least one row must separate two runs: 3..5 followed by 6..9 fails, since it
                // should have come as 3..9. The start value -10 lets a first run at row 0 pass.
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
                ASSERT_EQ(painted[static_cast<std::size_t>(y)], inside && !before[i]) << "row " << y;
                if (inside)
                    covered[i] = true;
            }
            // Covers may miss covered rows but never claims an uncovered one.
            const int qc = 10 + static_cast<int>(rng() % 3);
            const int qa = row(rng), qb = row(rng);
            if (coverage.Covers(qc, qa, qb)) {
                // Rows outside 0..149 are left out, as nothing can be drawn there, and an inverted
                // query with qa > qb checks nothing.
                for (int y = std::max(qa, 0); y <= std::min(qb, 149); ++y)
                    ASSERT_TRUE(covered[static_cast<std::size_t>((qc - 10) * 150 + y)]) << "row " << y;
            }
        }
    }
    // The rectangle holds columns 0..1 and rows 100..149. The two covers meet at rows 140 and 141
    // and must act as one run, or the query 112..145 would fail. The query 105..120 must be
    // refused because 105..109 were never covered.
    ColumnCoverage run(0, 100, 2, 50);
    run.Cover(0, 110, 140, [](int, int) {});
    run.Cover(0, 141, 145, [](int, int) {});
    EXPECT_TRUE(run.Covers(0, 112, 145)) << "within the covered run";
    EXPECT_TRUE(run.Covers(0, 90, 90)) << "above the rectangle: nothing would be drawn";
    EXPECT_FALSE(run.Covers(0, 105, 120));
    EXPECT_FALSE(run.Covers(1, 112, 120)) << "another column";
    // Columns 10..12 and rows 0..19 are inside, so columns 9 and 13 and row 20 each miss by one.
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
    // The steep spans follow from where the line crosses the half columns. For (0,0)-(2,5) that is
    // y = 1.25 at x = 0.5 and y = 3.75 at x = 1.5, so the columns get rows 0..1, 2..3 and 4..5.
    // For (0,0)-(1,6) the crossing is exactly row 3, which both columns get. A shallow line has
    // one row per column: (0,0)-(4,2) passes y = 0.5 at x = 1 and gets row 1.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, // horizontal
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},         // diagonal: one per column
        {{2, 5}, {2, 1}, {{1, 5}}},                                 // vertical
        {{0, 0}, {1, 6}, {{0, 3}, {3, 6}}},                         // steep
        {{0, 0}, {4, 1}, {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}}}, // shallow: the middle tie rounds down the screen
        {{0, 0}, {2, -4}, {{-1, 0}, {-3, -1}, {-4, -3}}},           // steep upwards
        {{0, 0}, {2, 5}, {{0, 1}, {2, 3}, {4, 5}}},                 // the header's worked examples
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {1, 1}, {2, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        // Swapping the ends must not change a span, ties included; otherwise a line drawn back
        // over itself would touch further pixels.
        for (const bool reversed : {false, true}) {
            const PixelPoint a = reversed ? c.b : c.a;
            const PixelPoint b = reversed ? c.a : c.b;
            const int x0 = std::min(a.x, b.x);
            for (std::size_t i = 0; i < c.spans.size(); ++i) {
                int top = 0, bottom = 0;
                TraceRaster::ColumnSpan(a, b, x0 + static_cast<int>(i), top, bottom);
                EXPECT_EQ(top, c.spans[i].first) << c.a.x << "," << c.a.y << "-" << c.b.x << "," << c.b.y << " col "
                                                 << i << (reversed ? " reversed" : "");
                EXPECT_EQ(bottom, c.spans[i].second)
                    << c.a.x << "," << c.a.y << "-" << c.b.x << "," << c.b.y << " col " << i;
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
        // With equal x, l is a and r is b, so the single column must pass both end checks and hold
        // the rows of both points.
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
                // Both conditions are needed, as the line may rise or fall. After 4..6, a span
                // 7..9 or 1..3 still touches diagonally, while 8..9 leaves row 7 empty and fails.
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
    // Two coordinates drawn from this range differ by at most 1 << 30, which still fits a 32-bit
    // int.
    std::uniform_int_distribution<int> far(-(1 << 29), 1 << 29);
    const std::uint32_t ink = 0xFF010203u;
    const Rect clip{5, 3, 35, 36};
    for (int n = 0; n < 3000; ++n) {
        std::vector<PixelPoint> points;
        const int count = 2 + n % 4;
        for (int i = 0; i < count; ++i) {
            auto coord = [&] { return n % 4 == 3 && i == 0 ? far(rng) : near(rng); };
            // When 7 divides n, every later point repeats the first, so the whole polyline is a
            // single point and the image must stay blank.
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
            // Cutting the columns to the image keeps the loop at 40 steps or fewer even for a
            // segment hundreds of millions of columns long, and keeps the index into want in
            // range.
            for (int x = std::max(0, std::min(a.x, b.x)); x <= std::min(39, std::max(a.x, b.x)); ++x) {
                int top = 0, bottom = 0;
                TraceRaster::ColumnSpan(a, b, x, top, bottom);
                // Plain assignment is enough: the value depends on the pixel alone, so a later
                // segment cannot clear what an earlier one set.
                for (int y = std::max(0, top); y <= std::min(39, bottom); ++y)
                    want[static_cast<std::size_t>(y * 40 + x)] = clip.Contains(x, y);
            }
        }
        PixelBuffer image(40, 40, 0xFFFFFFFFu);
        {
            // No Flush is called here. The raster goes out of scope before the pixels are read, so
            // its destruction must paint what it still holds.
            TraceRaster raster(image.View(), clip, ink);
            raster.MoveTo(points[0]);
            for (std::size_t i = 1; i < points.size(); ++i)
                raster.LineTo(points[i]);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(image.Pixel(x, y) == ink, want[static_cast<std::size_t>(y * 40 + x)])
                    << "polyline " << n << " at " << x << "," << y;
    }
}

TEST(TraceRaster, ColumnToEqualsItsThreeVerticalSegments)
{
    const std::uint32_t ink = 0xFF090909u;
    struct Case {
        PixelPoint from;
        int rowA, rowB;
        PixelPoint to;
    };
    // The first case runs from row 5 up to 2, down to 9 and back to 7, so rows 2..9 are painted.
    // In the second all points coincide and nothing is drawn. In the fifth the span -9..30 is cut
    // to rows 0..14 of an image with 20 rows.
    const Case cases[] = {
        {{4, 5}, 2, 9, {4, 7}},  {{4, 5}, 5, 5, {4, 5}},    {{4, 5}, 5, 5, {4, 6}},
        {{4, 12}, 1, 3, {4, 2}}, {{4, -3}, -9, 30, {4, 0}}, // cut at the clip
        {{2, 5}, 1, 8, {4, 6}},                             // not in one column: drawn as three segments
    };
    for (const Case& c : cases) {
        PixelBuffer want(10, 20, 0xFFFFFFFFu), got(10, 20, 0xFFFFFFFFu);
        const Rect clip{0, 0, 10, 15};
        TraceRaster reference(want.View(), clip, ink), raster(got.View(), clip, ink);
        reference.MoveTo(c.from);
        reference.LineTo({c.to.x, c.rowA});
        reference.LineTo({c.to.x, c.rowB});
        reference.LineTo(c.to);
        raster.MoveTo(c.from);
        raster.ColumnTo(c.to, c.rowA, c.rowB);
        reference.Flush();
        raster.Flush();
        EXPECT_EQ(got, want) << c.from.y << " " << c.rowA << " " << c.rowB << " " << c.to.y;
        // If ColumnTo left the current point at rowB instead of at its target, the two lines to
        // (7,7) would start from different rows.
        reference.LineTo({7, 7}); // both continue from the same current point
        raster.LineTo({7, 7});
        reference.Flush();
        raster.Flush();
        EXPECT_EQ(got, want);
    }
}

TEST(TraceRaster, SinglePointAndRepeatedPointsDrawNothing)
{
    PixelBuffer image(20, 20, 0xFFFFFFFFu);
    const PixelBuffer blank = image;
    TraceRaster raster(image.View(), Rect{0, 0, 20, 20}, 0xFFFF0000u);
    raster.MoveTo({5, 5});
    raster.LineTo({5, 5});
    raster.LineTo({5, 5});
    raster.Flush();
    EXPECT_EQ(image, blank);
    // The start pixel (5,5) is painted only now: the repeated points did not move the current
    // point, and Flush must keep it.
    raster.LineTo({8, 5});
    raster.Flush();
    EXPECT_EQ(image.Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(image.Pixel(8, 5), 0xFFFF0000u);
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
    const std::uint32_t white = 0xFFFFFFFFu, blue = 0xFF0000FFu;
    for (int round = 0; round < 400; ++round) {
        // Every fourth round passes no coverage; newer then stays empty and want is the plain
        // clipped union of the spans.
        const bool covering = round % 4 != 3;
        PixelBuffer image(40, 120, white);
        const Rect clip{3, 5, 33, 105};
        ColumnCoverage coverage(clip.left, clip.top, clip.Width(), clip.Height());
        std::vector<bool> newer(40 * 120, false), want(40 * 120, false);
        for (int n = 0; covering && n < 25; ++n) {
            const int c = clip.left + static_cast<int>(rng() % 30);
            const int a = row(rng), b = a + static_cast<int>(rng() % 30);
            // The callback gets only rows inside the clip, so y * 40 + c stays within newer
            // although a and b can run from -10 to 159.
            coverage.Cover(c, a, b, [&](int from, int to) {
                for (int y = from; y <= to; ++y)
                    newer[static_cast<std::size_t>(y * 40 + c)] = true;
            });
        }
        TraceRaster raster(image.View(), clip, blue, covering ? &coverage : nullptr);
        int c = static_cast<int>(rng() % 40) - 4;
        int top = row(rng), bottom = row(rng);
        for (int n = 0; n < 30; ++n) {
            switch (rng() % 6) {
            case 0: // a new band
                top = row(rng);
                bottom = top + static_cast<int>(rng() % 60);
                break;
            case 1: // a different span
                top = row(rng);
                bottom = row(rng);
                break;
            case 2: // jump, or paint the same column again
                // Adds -4..2 to a column already advanced by one, so the new span lies within
                // three columns of the last one; -1 paints the same column again.
                c += static_cast<int>(rng() % 7) - 4;
                break;
            default: // the same band in the next column
                break;
            }
            raster.PaintSpan(c, top, bottom);
            // Contains must be asked first: c may be negative or past 39, where the index would
            // name a pixel of another row or lie outside the vector. An inverted span adds nothing
            // to want.
            for (int y = std::max(top, clip.top); y <= std::min(bottom, clip.bottom - 1); ++y)
                if (clip.Contains(c, y) && !newer[static_cast<std::size_t>(y * 40 + c)])
                    want[static_cast<std::size_t>(y * 40 + c)] = true;
            ++c;
        }
        raster.Flush();
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(image.Pixel(x, y), want[static_cast<std::size_t>(y * 40 + x)] ? blue : white)
                    << "round " << round << " at " << x << "," << y;
    }
}

TEST(TraceRaster, ClipsToTheRectangleAndNeverWritesOutsideTheImage)
{
    PixelBuffer image(30, 30, 0xFFFFFFFFu);
    const Rect clip{10, 10, 20, 20};
    TraceRaster raster(image.View(), clip, 0xFF0000FFu);
    // The first line is the diagonal y = x through the clip. The second reaches column 15 only
    // near row -(1 << 29) and so misses the clip; it leads to the vertical in column 15, which
    // overruns both edges.
    raster.MoveTo({-(1 << 29), -(1 << 29)});
    raster.LineTo({1 << 29, 1 << 29});
    raster.LineTo({15, -(1 << 29)});
    raster.LineTo({15, 1 << 29});
    raster.Flush();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (!clip.Contains(x, y)) {
                ASSERT_EQ(image.Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
            }
    EXPECT_EQ(image.Pixel(12, 12), 0xFF0000FFu); // the diagonal
    EXPECT_EQ(image.Pixel(15, 10), 0xFF0000FFu); // the vertical, cut at the top
    EXPECT_EQ(image.Pixel(15, 19), 0xFF0000FFu); // and at the bottom
}

} // namespace
} // namespace vlnoska
