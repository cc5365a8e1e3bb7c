/*
 * Turns each entry of Equations() into text with EquationText and compares it with five fixed
 * strings, in order, after checking the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "view/equations.h"

namespace vlnoska {
namespace {

TEST(Equations, TheFiveLinesAsText)
{
    const char* const expected[] = {"F = −k·x", "a = F/m", "v = v + a·dt", "x = x + v·dt", "t = t + dt"};
    ASSERT_EQ(Equations().size(), std::size(expected));
    for (std::size_t i = 0; i < Equations().size(); ++i)
        EXPECT_EQ(EquationText(Equations()[i]), expected[i]) << "line " << i;
}

} // namespace
} // namespace vlnoska
