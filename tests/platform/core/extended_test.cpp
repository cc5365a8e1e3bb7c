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
    const Extended boundary = 0x1.fffffffffffff8p1023L;
    const Extended justBelow = std::nextafter(boundary, Extended{0});
    struct Case {
        Extended value;
        bool overflows;
        double stored;
    };
    const Case table[] = {
        {static_cast<Extended>(DBL_MAX), false, DBL_MAX},
        {justBelow, false, DBL_MAX},
        {-justBelow, false, -DBL_MAX},
        {boundary, true, 0},
        {-boundary, true, 0},
        {1e400L, true, 0},
        {LDBL_MAX, true, 0},
        {1e-400L, false, 0.0},
        {-1e-400L, false, -0.0},
        {0x1p-1074L, false, 0x1p-1074},
        {0x1p-1075L, false, 0.0},         // tie to even: 0
        {0x1.8p-1074L, false, 0x1p-1073}, // tie to even: up
        {1 + 0x1p-53L, false, 1.0},       // tie to even: down
        {1 + 0x1.8p-53L, false, 1 + 0x1p-52},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(static_cast<double>(c.value > 0 ? std::fmin(c.value, 1e308L) : c.value));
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
    EXPECT_EQ(StoreSingle(1 + 0x1p-24L), 1.0f);
    EXPECT_EQ(StoreSingle(1 + 0x1.8p-24L), 1 + 0x1p-23f);
    EXPECT_EQ(StoreSingle(0.05L), 0.05f);
}

} // namespace
} // namespace vlnoska
