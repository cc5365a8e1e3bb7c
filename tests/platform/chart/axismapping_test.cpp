#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/mapping/axisticks.h"
#include "platform/chart/mapping/extendedmath.h"
#include "platform/core/extended.h"
#include "platform/core/softextended.h"

namespace vlnoska {
namespace {

// The step is a round number no smaller than the span divided by maxCount, and the ticks are its
// multiples within the bounds. For 0.05..50 and 5 intervals that is 49.95 / 5 = 9.99, so the step
// is 10; the first tick is 10 because 0 lies below the range.
TEST(AxisTicks, RoundStepsInsideTheRange)
{
    struct Case {
        double min, max;
        int maxCount;
        double step;
        std::vector<double> values;
    };
    const Case cases[] = {
        {0, 50, 10, 5, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {-16, 16, 15, 5, {-15, -10, -5, 0, 5, 10, 15}},
        {0.05, 50, 5, 10, {10, 20, 30, 40, 50}},
        {-0.3, -0.1, 4, 0.05, {-0.3, -0.25, -0.2, -0.15, -0.1}},
        {0, 1, 3, 0.5, {0, 0.5, 1}},
        {16, -16, 4, 10, {-10, 0, 10}}, // swapped bounds
        {1e-12, 3e-12, 2, 1e-12, {1e-12, 2e-12, 3e-12}},
    };
    for (const Case& c : cases) {
        const AxisTicks t = ComputeAxisTicks(c.min, c.max, c.maxCount);
        EXPECT_EQ(t.step, c.step) << c.min << ".." << c.max;
        // Compared with ==, so each tick must be the very double its decimal literal gives. Adding
        // up steps of 0.05 could drift by a unit of the last place and fail here.
        EXPECT_EQ(t.values, c.values) << c.min << ".." << c.max;
    }
}

#ifdef VLNOSKA_NATIVE_EXTENDED
TEST(AxisTicks, SoftExtendedGivesTheX87sTicks)
{
    // The ticks of a build without the x87 are those of the x87: random
    // ranges of every scale, bounds on round values and the extremes.
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // At 1e-320 the scale is subnormal, and at 1e300 times a mantissa of up to 10 the bounds still
    // stay finite.
    std::uniform_int_distribution<int> exponent(-320, 300);
    std::uniform_int_distribution<int> count(1, 20);
    std::vector<std::pair<double, double>> ranges = {{0, 50},
                                                     {-16, 16},
                                                     {0.05, 50},
                                                     {-0.3, -0.1},
                                                     {-DBL_MAX, DBL_MAX},
                                                     {1e-310, 3e-310},
                                                     {1, std::nextafter(1.0, 2.0)}};
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, exponent(rng));
        const double a = mantissa(rng) * scale;
        // Every third upper value has at most one decimal before scaling, so it often falls on a
        // tick, where a rounding difference would add or drop one.
        const double b = i % 3 == 0 ? std::round(mantissa(rng) * 10) / 10 * scale : mantissa(rng) * scale;
        ranges.push_back({a, b});
    }
    for (const auto& [a, b] : ranges) {
        const int n = count(rng);
        const AxisTicks native = ComputeAxisTicksWith<long double>(a, b, n);
        const AxisTicks soft = ComputeAxisTicksWith<SoftExtended>(a, b, n);
        // The bits are compared because == would take 0 and -0 for the same step.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(native.step), std::bit_cast<std::uint64_t>(soft.step)) << a << ".." << b;
        ASSERT_EQ(native.values, soft.values) << a << ".." << b;
    }
}
#endif

// A notch is 120 units and multiplies the range by 4/5, or by 5/4 the other way. The ratio of
// whole powers is exact up to its one division as long as 5^n fits the 64-bit significand: 5^27 is
// about 7.5e18 and fits, 5^28 is about 3.7e19 and does not.
TEST(WheelZoomFactor, WholeNotchesAreExactRatios)
{
    EXPECT_EQ(WheelZoomFactor<Extended>(0), Extended(1));
    EXPECT_EQ(WheelZoomFactor<Extended>(120), Extended(4) / Extended(5));
    EXPECT_EQ(WheelZoomFactor<Extended>(-120), Extended(5) / Extended(4));
    // Three notches are 4^3 / 5^3, rounded once. Multiplying 4/5 by itself would round at every
    // step and could end on a neighbouring value.
    EXPECT_EQ(WheelZoomFactor<Extended>(360), Extended(64) / Extended(125));
    EXPECT_EQ(WheelZoomFactor<Extended>(-240), Extended(25) / Extended(16));
    // Beyond 27 notches the ratio is taken in parts.
    EXPECT_EQ(WheelZoomFactor<Extended>(120 * 30),
              WheelZoomFactor<Extended>(120 * 27) * WheelZoomFactor<Extended>(120 * 3));
    // Part of a notch: (0.8^(1/2))^2 is 0.8 within rounding, and the factor
    // falls as the wheel turns away.
    const Extended half = WheelZoomFactor<Extended>(60);
    const Extended error = half * half - Extended(4) / Extended(5);
    EXPECT_LT(error < Extended(0) ? -error : error, Extended(1e-18));
    Extended previous = WheelZoomFactor<Extended>(-1200);
    // Steps of 7 land mostly between notches but sometimes on one, as at -1080, so the strict fall
    // also holds where whole and partial notches meet.
    for (int delta = -1199; delta <= 1200; delta += 7) {
        const Extended f = WheelZoomFactor<Extended>(delta);
        EXPECT_LT(f, previous) << delta;
        previous = f;
    }
}

#ifdef VLNOSKA_NATIVE_EXTENDED
TEST(WheelZoomFactor, SoftExtendedGivesTheX87sFactors)
{
    for (int delta = -100000; delta <= 100000; delta += 13) {
        const long double native = WheelZoomFactor<long double>(delta);
        const X87Bits soft = WheelZoomFactor<SoftExtended>(delta).ToX87();
        X87Bits bits;
        // An x87 long double keeps its significand in the first 8 bytes and sign and exponent in
        // the next 2. The rest is padding with no defined content, so the two fields are copied
        // out singly and the whole object is not compared.
        std::memcpy(&bits.significand, &native, sizeof bits.significand);
        std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&native) + 8, sizeof bits.signExponent);
        ASSERT_EQ(bits, soft) << delta;
    }
}
#endif

TEST(AxisTicks, AtMostOneTickMoreThanIntervals)
{
    // maxCount bounds the intervals: ranges that are whole multiples of the
    // step get maxCount + 1 ticks, and no range gets more.
    EXPECT_EQ(ComputeAxisTicks(0, 50, 10).values.size(), 11u);
    EXPECT_EQ(ComputeAxisTicks(0, 10, 5).values.size(), 6u);
    EXPECT_EQ(ComputeAxisTicks(0, 1, 1).values.size(), 2u);
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> bound(-100, 100);
    std::uniform_int_distribution<int> count(1, 20);
    int reached = 0;
    for (int i = 0; i < 20000; ++i) {
        // Whole numbers and tenths make spans that are often exact multiples of the step, the case
        // that gives the one extra tick.
        const double a = std::round(bound(rng)) * (i % 2 == 0 ? 1 : 0.1);
        const double b = std::round(bound(rng)) * (i % 2 == 0 ? 1 : 0.1);
        const int maxCount = count(rng);
        const std::size_t n = ComputeAxisTicks(a, b, maxCount).values.size();
        ASSERT_LE(n, static_cast<std::size_t>(maxCount) + 1) << a << ".." << b << " at most " << maxCount;
        reached += n == static_cast<std::size_t>(maxCount) + 1;
    }
    // Without a range that reaches maxCount + 1 the limit above would never have been put to the
    // test.
    EXPECT_GT(reached, 0);
}

TEST(AxisTicks, ExtremeRangesStayBoundedAndOrdered)
{
    // The first span overflows to infinity in double arithmetic. The second and fourth are so
    // narrow that a round step can be finer than the spacing of the doubles.
    const double ranges[][2] = {
        {-DBL_MAX, DBL_MAX},
        {1e300, 1e300 * (1 + 1e-15)},
        {-1e-300, 1e-300},
        {1, std::nextafter(1.0, 2.0)},
        {5, 5},
        {0, 0},
        {-DBL_MAX, -DBL_MAX / 2},
    };
    for (const auto& r : ranges) {
        const AxisTicks t = ComputeAxisTicks(r[0], r[1], 10);
        EXPECT_LE(t.values.size(), 11u) << r[0] << ".." << r[1];
        EXPECT_FALSE(t.values.empty()) << r[0] << ".." << r[1];
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            EXPECT_GE(t.values[i], std::min(r[0], r[1]));
            EXPECT_LE(t.values[i], std::max(r[0], r[1]));
            if (i > 0) {
                // Strictly rising, so ticks that round to the same double may appear once only: 1
                // and its upper neighbour leave room for two at most.
                EXPECT_LT(t.values[i - 1], t.values[i]);
            }
        }
    }
    EXPECT_EQ(ComputeAxisTicks(5, 5, 10).values, std::vector<double>{5});
    // A NaN bound or a count of zero gives no ticks, whereas equal bounds give the one value.
    EXPECT_TRUE(ComputeAxisTicks(0, NAN, 10).values.empty());
    EXPECT_TRUE(ComputeAxisTicks(0, 1, 0).values.empty());
}

TEST(AxisMapping, FarthestOnSamePixelWorkedExample)
{
    // The example of the header: 0..10 on pixels 0..100.
    const AxisMapping m(0, 10, 0, 100);
    // 3.04 lies at 30.4, on pixel 30, which holds 3.0 up to just below 3.1. Going up stops one
    // double short of 3.1; going down reaches 3.0 itself, which still belongs to the pixel. 3.06
    // is at 30.6, so there the target is returned unchanged.
    EXPECT_EQ(m.FarthestOnSamePixel(3.04, 7), std::nextafter(3.1, 0.0));
    EXPECT_EQ(m.ToPixel(3.1), 31);
    EXPECT_EQ(m.FarthestOnSamePixel(3.04, -7), 3.0);
    EXPECT_EQ(m.ToPixel(std::nextafter(3.0, 0.0)), 29);
    EXPECT_EQ(m.FarthestOnSamePixel(3.04, 3.06), 3.06);
}

TEST(AxisMapping, TruncatesTowardZeroAndClampsHugeValues)
{
    const AxisMapping x(0, 50, 72, 728); // 13.12 pixels per second
    EXPECT_EQ(x.ToPixel(0), 72);
    EXPECT_EQ(x.ToPixel(50), 728);
    EXPECT_EQ(x.ToPixel(0.05), 72); // 72.656
    EXPECT_EQ(x.ToPixel(1), 85);    // 85.12
    EXPECT_EQ(x.ToPixel(-6), -6);   // -6.72 truncates up
    EXPECT_EQ(x.ToPixel(-5.55), 0); // -0.816 truncates to 0
    EXPECT_EQ(x.ToPixel(1e300), AxisMapping::PixelLimit);
    EXPECT_EQ(x.ToPixel(-DBL_MAX), -AxisMapping::PixelLimit);
    const AxisMapping y(-16, 16, 637, 36); // downwards
    EXPECT_EQ(y.ToPixel(16), 36);
    EXPECT_EQ(y.ToPixel(-16), 637);
    EXPECT_EQ(y.ToPixel(0), 336); // 336.5
    const AxisMapping wide(-DBL_MAX, DBL_MAX, 0, 1000);
    EXPECT_NEAR(wide.ToPixel(0), 500, 1);
    EXPECT_EQ(wide.ToPixel(DBL_MAX), 1000);
}

// The mapping as defined: extended arithmetic, truncated toward zero, in the
// other implementation of the extended format than the one AxisMapping
// uses: SoftExtended where Extended is the x87's long double, the x87's where
// Extended is SoftExtended on x86. (Elsewhere SoftExtended is the only one;
// extended_vectors holds it to the x87's results.)
#if defined(VLNOSKA_NATIVE_EXTENDED)
using OtherExtended = SoftExtended;
#elif LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
using OtherExtended = long double;
#else
using OtherExtended = SoftExtended;
#endif

int ReferencePixel(double minimum, double maximum, int pixelAtMinimum, int pixelAtMaximum, double value)
{
    using E = OtherExtended;
    const E scale = (E(pixelAtMaximum) - E(pixelAtMinimum)) / (E(maximum) - E(minimum));
    const E p = E(pixelAtMinimum) + (E(value) - E(minimum)) * scale;
    if (p >= AxisMapping::PixelLimit)
        return AxisMapping::PixelLimit;
    if (p <= -AxisMapping::PixelLimit)
        return -AxisMapping::PixelLimit;
    return static_cast<int>(p);
}

// Quadruple precision (a 113-bit significand), for the real value of the
// mapping: g++'s and clang's __float128 on x86, long double where it is that
// format (aarch64, WebAssembly).
#if defined(__x86_64__) || defined(__i386__)
using Quad = __float128;
#else
static_assert(LDBL_MANT_DIG == 113, "long double is not quadruple precision here");
using Quad = long double;
#endif

// The pixel that real arithmetic gives (pixelAtMinimum + (value - minimum) *
// scale, truncated toward zero), computed in quadruple precision: whether
// `pixel` is it. Where the real value lies so near a whole pixel that the
// extended format's six roundings (a relative 2^-64 each) may carry it across,
// either side is accepted (the extended reference decides there).
::testing::AssertionResult RealPixel(double minimum, double maximum, int pixelAtMinimum, int pixelAtMaximum,
                                     double value, int pixel)
{
    const Quad scale = (Quad(pixelAtMaximum) - Quad(pixelAtMinimum)) / (Quad(maximum) - Quad(minimum));
    const Quad offset = (Quad(value) - Quad(minimum)) * scale;
    const Quad p = Quad(pixelAtMinimum) + offset;
    const Quad limit = AxisMapping::PixelLimit;
    const int real = p >= limit ? AxisMapping::PixelLimit
        : p <= -limit           ? -AxisMapping::PixelLimit
                                : static_cast<int>(static_cast<long long>(p));
    if (pixel == real)
        return ::testing::AssertionSuccess();
    const Quad magnitude
        = (pixelAtMinimum < 0 ? -Quad(pixelAtMinimum) : Quad(pixelAtMinimum)) + (offset < 0 ? -offset : offset) + 1;
    const Quad tolerance = magnitude * Quad(0x1p-60);
    for (const Quad edge : {Quad(static_cast<long long>(p)), Quad(static_cast<long long>(p)) + 1,
                            Quad(static_cast<long long>(p)) - 1, limit, -limit})
        if (p - edge < tolerance && edge - p < tolerance)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << pixel << ", real arithmetic gives " << real << " ("
                                         << static_cast<double>(p) << ")";
}

TEST(AxisMapping, ShortcutGivesTheExtendedPixelForEveryKindOfValue)
{
    // ToPixel takes a double-precision shortcut away from pixel boundaries;
    // compare it with the extended definition on random values, on the
    // values right at and around every boundary, and on extremes.
    struct Case {
        double min, max;
        int pixelAtMin, pixelAtMax;
    };
    const Case cases[] = {
        {0, 50, 72, 728},           {0.05, 50.05, 72, 728}, {-16, 16, 637, 36},
        {-3, 7.5, 72, 728},         {12.25, 12.5, 72, 728}, {-1e300, 1e300, 72, 728},
        {1e-300, 3e-300, 0, 1000},  {0, 1, -5, 5},          {-DBL_MAX, DBL_MAX, 0, 1000},
        {1, 1 + 0x1p-40, 100, 900}, {-7, 7, 40000000, 0},   {0.1, 0.3, -2000000000, 2000000000},
    };
    std::mt19937_64 rng(17);
    for (const Case& c : cases) {
        const AxisMapping m(c.min, c.max, c.pixelAtMin, c.pixelAtMax);
        auto check = [&](double v) {
            ASSERT_EQ(m.ToPixel(v), ReferencePixel(c.min, c.max, c.pixelAtMin, c.pixelAtMax, v))
                << std::hexfloat << v << " on " << c.min << ".." << c.max << std::defaultfloat << " -> " << c.pixelAtMin
                << ".." << c.pixelAtMax;
            ASSERT_TRUE(RealPixel(c.min, c.max, c.pixelAtMin, c.pixelAtMax, v, m.ToPixel(v)))
                << std::hexfloat << v << " on " << c.min << ".." << c.max << std::defaultfloat << " -> " << c.pixelAtMin
                << ".." << c.pixelAtMax;
            ASSERT_EQ(m.ToPixel(v), m.ToPixelExact(v));
        };
        const double span = c.max - c.min;
        std::uniform_real_distribution<double> inside(c.min, c.max);
        std::uniform_real_distribution<double> around(-2, 3);
        for (int i = 0; i < 20000; ++i) {
            check(inside(rng));
            if (std::isfinite(span))
                check(c.min + around(rng) * span);
            const double any = std::bit_cast<double>(rng()); // any finite bit pattern
            if (std::isfinite(any))
                check(any);
        }
        for (const double v : {0.0, -0.0, c.min, c.max, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, 5e-324})
            check(v);
        // Every pixel boundary, its neighbours and values a few units of the
        // last place away (where the double result can round across it).
        const long long lo = std::min(c.pixelAtMin, c.pixelAtMax), hi = std::max(c.pixelAtMin, c.pixelAtMax);
        const long long step = std::max(1LL, (hi - lo) / 3000);
        for (long long px = lo - 3; px <= hi + 3; px += step) {
            const double v = m.ToValue(static_cast<double>(px));
            double below = v, above = v;
            for (int k = 0; k < 8; ++k) {
                check(below);
                check(above);
                below = std::nextafter(below, -INFINITY);
                above = std::nextafter(above, INFINITY);
            }
        }
    }
}

// Two checks pin the boundary down: the value found reaches column c, and the double just below it
// does not.
TEST(AxisMapping, FirstValueAtPixelIsTheExactColumnBoundary)
{
    const AxisMapping x(0.05, 50.05, 72, 728);
    for (int c = 60; c <= 740; c += 7) {
        const double v = x.FirstValueAtPixel(c);
        EXPECT_GE(x.ToPixel(v), c);
        EXPECT_LT(x.ToPixel(std::nextafter(v, -INFINITY)), c);
    }
    // Pixels are clamped to the limits, so even the lowest double reaches -PixelLimit, and no
    // finite value gets past PixelLimit.
    EXPECT_EQ(x.FirstValueAtPixel(-AxisMapping::PixelLimit), -DBL_MAX);
    EXPECT_TRUE(std::isinf(x.FirstValueAtPixel(AxisMapping::PixelLimit + 1)));
}

TEST(AxisMapping, FarthestOnSamePixelStopsAtThePixelEdge)
{
    // Left axes map downward and bottom axes upward; pixel 0 is two pixels
    // wide (truncation toward zero), so edges on both sides of it matter.
    struct Case {
        double min, max;
        int pixelAtMin, pixelAtMax;
    };
    const Case cases[] = {
        {-16, 16, 689, 40},       // the run's left axis
        {0.05, 50.05, 72, 728},   // a bottom axis
        {-3, 2, 5, -20},          // pixels on both sides of 0
        {-1e300, 1e300, 600, 10}, // huge values
        {1, 1 + 1e-12, 0, 500},   // values a few units of the last place apart
    };
    std::mt19937_64 rng(29);
    for (const Case& c : cases) {
        const AxisMapping m(c.min, c.max, c.pixelAtMin, c.pixelAtMax);
        const double span = c.max - c.min;
        std::uniform_real_distribution<double> around(-0.2, 1.2);
        auto value = [&] {
            return std::isfinite(span) ? c.min + around(rng) * span
                                       : std::uniform_real_distribution<double>(-1e300, 1e300)(rng);
        };
        for (int i = 0; i < 3000; ++i) {
            const double from = value();
            // Every fiftieth pair has equal ends, where the only right answer is the start itself.
            const double toward = i % 50 == 0 ? from : value();
            const double got = m.FarthestOnSamePixel(from, toward);
            SCOPED_TRACE(testing::Message()
                         << std::hexfloat << from << " toward " << toward << " on " << c.min << ".." << c.max);
            ASSERT_EQ(m.ToPixel(got), m.ToPixel(from));
            ASSERT_TRUE(from <= toward ? from <= got && got <= toward : toward <= got && got <= from);
            // A result short of the target must be the last on its pixel, so the very next double
            // has to map elsewhere. With the two checks above this leaves one possible answer.
            if (got != toward) {
                ASSERT_NE(m.ToPixel(std::nextafter(got, toward)), m.ToPixel(from)) << "not the last value";
            }
        }
    }
}

// Equal bounds are widened by 1 on both sides, as 1024 to 1023..1025, so that a mapping never
// divides by a zero span.
TEST(AxisMapping, DisplayRangeOrdersAndWidensEmptyRanges)
{
    struct Case {
        double min, max, lo, hi;
    };
    const Case cases[] = {
        {0, 50, 0, 50},
        {50, 0, 0, 50},
        {0, 0, -1, 1},
        {1024, 1024, 1023, 1025},
    };
    for (const Case& c : cases) {
        const DisplayRange r = MakeDisplayRange(c.min, c.max);
        EXPECT_EQ(r.minimum, c.lo);
        EXPECT_EQ(r.maximum, c.hi);
    }
    // Near DBL_MAX a change of 1 is lost in rounding and a larger step up would overflow, so only
    // a finite, non-empty range is asked for.
    const DisplayRange top = MakeDisplayRange(DBL_MAX, DBL_MAX);
    EXPECT_TRUE(std::isfinite(top.minimum) && std::isfinite(top.maximum));
    EXPECT_LT(top.minimum, top.maximum);
    const DisplayRange bottom = MakeDisplayRange(-DBL_MAX, -DBL_MAX);
    EXPECT_TRUE(std::isfinite(bottom.minimum) && std::isfinite(bottom.maximum));
    EXPECT_LT(bottom.minimum, bottom.maximum);
}

} // namespace
} // namespace vlnoska
