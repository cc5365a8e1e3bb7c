#include "platform/core/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace vlnoska {
namespace {

// The store to double overflows exactly from the largest double plus half of
// its last place on; everything below rounds to a finite double.
TEST(StoreDouble, OverflowsExactlyAtTheRoundingBoundary)
{
    const Extended boundary = Extended(DBL_MAX) + 0x1p970; // plus half of its last place
    const Extended justBelow = boundary - 0x1p960;         // one extended place below
    const Extended huge = Extended(DBL_MAX) * DBL_MAX;
    const Extended tiny = Extended(DBL_TRUE_MIN) * DBL_TRUE_MIN;
    struct Case {
        Extended value;
        bool overflows;
        double stored;
    };
    const Case table[] = {
        {Extended(DBL_MAX), false, DBL_MAX},
        {justBelow, false, DBL_MAX},
        {-justBelow, false, -DBL_MAX},
        {boundary, true, 0},
        {-boundary, true, 0},
        {huge, true, 0},
        {-huge, true, 0},
        {tiny, false, 0.0},
        {-tiny, false, -0.0},
        {Extended(0x1p-1074), false, 0x1p-1074},
        {Extended(0x1p-1074) / 2, false, 0.0},                                       // tie to even: 0
        {Extended(0x1p-1074) * 1.5, false, 0x1p-1073},                               // tie to even: up
        {Extended(0x1p-1074) / 2 + Extended(0x1p-1074) * 0x1p-26, false, 0x1p-1074}, // above the tie
        {Extended(1) + 0x1p-53, false, 1.0},                                         // tie to even: down
        {Extended(1) + 0x1.8p-53, false, 1 + 0x1p-52},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.stored);
        if (c.overflows) {
            EXPECT_THROW(StoreDouble(c.value), EOverflow);
        } else {
            const double stored = StoreDouble(c.value);
            EXPECT_EQ(stored, c.stored);
            EXPECT_EQ(std::signbit(stored), std::signbit(c.stored));
        }
    }
}

TEST(StoreSingle, RoundsToNearestEven)
{
    EXPECT_EQ(StoreSingle(Extended(1) + 0x1p-24), 1.0f);
    EXPECT_EQ(StoreSingle(Extended(1) + 0x1.8p-24), 1 + 0x1p-23f);
    EXPECT_EQ(StoreSingle(Extended(5) / 100), 0.05f);
    EXPECT_EQ(StoreSingle(Extended(0x1p-149) / 2), 0.0f);        // tie to even: 0
    EXPECT_EQ(StoreSingle(Extended(0x1p-149) * 1.5), 0x1p-148f); // a subnormal, tie to even
}

} // namespace
} // namespace vlnoska
