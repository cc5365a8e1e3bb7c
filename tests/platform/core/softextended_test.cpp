/*
 * Checks SoftExtended's arithmetic, comparisons and conversions on chosen edge cases. Expected
 * values are mostly built from SoftExtended itself, out of powers of two and small integers that
 * are exact, so a row fails only where the rounding or special case under test goes wrong. Same
 * compares bits, while the comparison tests use the operators.
 */
#include "platform/core/softextended.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

// The rules of SoftExtended on any processor. Its results bit for bit are
// checked against the x87 and MPFR by extended_differential_tests, and against
// a table of x87 results by extended_vectors_tests.
namespace vlnoska {
namespace {

using X = SoftExtended;

::testing::AssertionResult Same(const X& actual, const X& expected)
{
    // Comparing bits tells -0 from +0, which operator== treats as equal.
    if (actual.ToX87() == expected.ToX87())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << actual.ToX87().signExponent << ":" << actual.ToX87().significand
                                         << " instead of " << expected.ToX87().signExponent << ":"
                                         << expected.ToX87().significand;
}

// 2^e, exactly, also beyond the double range.
X Power2(int e)
{
    X value = 1;
    // A double holds 2^1000 and 2^-1000 exactly, so larger exponents are reached in such steps.
    // For e = -16445, sixteen steps leave -445 for ldexp.
    for (; e > 1000; e -= 1000)
        value = value * X(0x1p1000);
    for (; e < -1000; e += 1000)
        value = value * X(0x1p-1000);
    return value * std::ldexp(1.0, e);
}

TEST(SoftExtended, RoundsToNearestWithTiesToEven)
{
    const X one = 1;
    const X ulp = X(0x1p-63);
    struct Case {
        const char* what;
        X value;
        X expected;
    };
    // One place at 1 is 2^-63. Adding 3 * 2^-66 is 3/8 of a place and is lost, while 2^-64 is
    // exactly half and goes to the even neighbour. The product is (2^32 - 1)(2^32 + 1) = 2^64 - 1,
    // which just fits 64 bits. In the gradual underflow row the quotient is 2^-16450 + 2^-16410,
    // and the first term lies below the smallest subnormal, 2^-16445.
    const Case table[] = {
        {"below half a place", one + X(0x1p-66) * 3, one},
        {"tie, even stays", one + X(0x1p-64), one},
        {"tie, odd rounds up", (one + ulp) + X(0x1p-64), one + ulp * 2},
        {"above half a place", one + (X(0x1p-64) + X(0x1p-100)), one + ulp},
        {"carry out of the significand", X(std::uint64_t{0xFFFFFFFFFFFFFFFF}) + 0.5, X(0x1p64)},
        {"cancellation is exact", (one + ulp) - one, ulp},
        {"x - x is +0", ulp - ulp, X(0.0)},
        {"product rounded once", X(std::uint64_t{0xFFFFFFFF}) * X(std::uint64_t{0x100000001}),
         X(std::uint64_t{0xFFFFFFFFFFFFFFFF})},
        {"quotient", X(1) / 3 * 3, one},
        {"square root", Sqrt(X(2)), X::FromX87({0x3FFF, 0xB504F333F9DE6484})}, // then 0101...: down
        {"exact square root", Sqrt(X(std::uint64_t{0xFFFFFFFE00000001})), X(std::uint64_t{0xFFFFFFFF})},
        {"gradual underflow", (Power2(-16440) + Power2(-16400)) / X(0x1p10), Power2(-16410)}, // loses 2^-16450
        {"smallest subnormal", Power2(-16440) / X(0x1p5), Power2(-16445)},
        {"half of it: tie to 0", Power2(-16445) / 2, X(0.0)},
        {"above half of it", Power2(-16445) * 0.75, Power2(-16445)},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Same(c.value, c.expected));
    }
}

TEST(SoftExtended, FaultsGiveTheMaskedResults)
{
    const X zero = 0.0;
    const X one = 1;
    EXPECT_TRUE(Same(one / zero, X(HUGE_VAL)));
    EXPECT_TRUE(Same(-one / zero, X(-HUGE_VAL)));
    EXPECT_TRUE(IsNan(zero / zero));
    EXPECT_TRUE(IsNan(Sqrt(-one)));
    EXPECT_TRUE(IsNan(X(HUGE_VAL) - X(HUGE_VAL)));
    EXPECT_TRUE(IsNan(zero * X(HUGE_VAL)));
    EXPECT_TRUE(Same(Sqrt(X(-0.0)), X(-0.0)));
    // The product is 2^16384, the first power of two out of range. The next line's 1.5 * 2^16383
    // is still below it.
    EXPECT_TRUE(Same(Power2(16000) * Power2(384), X(HUGE_VAL))); // beyond the extended range
    EXPECT_TRUE(IsFinite(Power2(16383) * 1.5));
    // About 2^2048: infinite as a double, but well within the extended exponent range.
    EXPECT_TRUE(IsFinite(X(DBL_MAX) * X(DBL_MAX)));
    EXPECT_FALSE(IsFinite(X(HUGE_VAL)));
}

TEST(SoftExtended, ComparesLikeTheHardware)
{
    const X nan = X(0.0) / X(0.0);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // NaN is unordered, so all four comparisons must be false; writing >= as "not <" would break
    // this.
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
    EXPECT_TRUE(X(-0.0) == X(0.0));
    EXPECT_FALSE(X(-0.0) < X(0.0));
    EXPECT_TRUE(X(-2) < X(-1));
    EXPECT_TRUE(X(-1) < X(0.0));
    EXPECT_TRUE(X(1) < X(1) + X(0x1p-63));
    EXPECT_TRUE(X(HUGE_VAL) > X(DBL_MAX) * X(DBL_MAX));
    EXPECT_TRUE(X(2147483647) < 2147483648.0);
}

TEST(SoftExtended, ConvertsExactlyAndTruncatesTowardZero)
{
    EXPECT_EQ(static_cast<std::int64_t>(X(INT64_MIN)), INT64_MIN);
    EXPECT_EQ(static_cast<std::int64_t>(X(INT64_MAX)), INT64_MAX);
    // Both operands need all 64 significand bits. Passing through a double would round each to
    // 2^64 and give 0.
    EXPECT_TRUE(Same(X(std::uint64_t{0xFFFFFFFFFFFFFFFF}) - X(std::uint64_t{0xFFFFFFFFFFFFFFFE}), X(1)));
    EXPECT_EQ(X(0x1p-1074).ToDouble(), 0x1p-1074);
    EXPECT_EQ(X(0x1p-149f).ToSingle(), 0x1p-149f);
    struct Case {
        X value;
        int expected;
    };
    // Truncation comes before the range check: 2147483647.5 becomes INT_MAX, and only 2147483648
    // is too large. NaN and values out of range give INT_MIN.
    const Case table[] = {
        {X(16.9), 16},
        {X(-16.9), -16},
        {X(-0.5), 0},
        {X(0.0), 0},
        {X(-2147483648.0), INT_MIN},
        {X(2147483647.5), INT_MAX},
        {X(2147483648.0), INT_MIN}, // too large
        {X(0.0) / X(0.0), INT_MIN}, // NaN
    };
    for (const Case& c : table)
        EXPECT_EQ(static_cast<int>(c.value), c.expected) << c.value.ToDouble();
}

} // namespace
} // namespace vlnoska
