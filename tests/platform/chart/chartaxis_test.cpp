/*
 * Pins down how an axis combines its stored bounds with the flags that let them follow the data.
 * Setters change a bound or flag and call the changed handler; ApplyDataRange then overwrites the
 * bounds whose flag is set, without calling it. Each case starts from a fresh axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/model/chartaxis.h"
#include "platform/core/errors.h"

namespace vlnoska {
namespace {

TEST(ChartAxis, NewAxisIsAutomaticAtZero)
{
    const ChartAxis axis;
    EXPECT_TRUE(axis.Automatic());
    EXPECT_TRUE(axis.AutomaticMinimum());
    EXPECT_TRUE(axis.AutomaticMaximum());
    EXPECT_EQ(axis.Minimum(), 0.0);
    EXPECT_EQ(axis.Maximum(), 0.0);
}

TEST(ChartAxis, AutomaticSetsBothSubFlagsAndBoundsLeaveFlagsAlone)
{
    ChartAxis axis;
    axis.SetAutomatic(false);
    EXPECT_FALSE(axis.AutomaticMinimum());
    EXPECT_FALSE(axis.AutomaticMaximum());
    axis.SetAutomaticMaximum(true);
    // Automatic is not raised again by a sub-flag, yet the maximum alone already follows the data.
    EXPECT_FALSE(axis.Automatic());
    EXPECT_TRUE(axis.FollowsDataMaximum());
    EXPECT_FALSE(axis.FollowsDataMinimum());
    axis.SetMaximum(5);
    EXPECT_FALSE(axis.Automatic());
    EXPECT_TRUE(axis.AutomaticMaximum());
    axis.SetAutomatic(true);
    EXPECT_TRUE(axis.AutomaticMinimum());
    axis.SetMinimum(-3);
    EXPECT_TRUE(axis.Automatic());
}

TEST(ChartAxis, InvertedBoundsAreRefusedWithTheirMessagesAndStoreNothing)
{
    ChartAxis axis;
    // The maximum goes first: a new axis has both bounds at 0, so a minimum of 2 would be refused.
    axis.SetMaximum(10);
    axis.SetMinimum(2);
    try {
        axis.SetMaximum(1);
        FAIL() << "no error";
    } catch (const EChartError& e) {
        EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
    }
    try {
        axis.SetMinimum(11);
        FAIL() << "no error";
    } catch (const EChartError& e) {
        EXPECT_STREQ(e.what(), "Axis Minimum Value must be <= Maximum");
    }
    EXPECT_EQ(axis.Minimum(), 2.0);
    EXPECT_EQ(axis.Maximum(), 10.0);
    // Equal bounds are allowed both ways.
    EXPECT_NO_THROW(axis.SetMaximum(2));
    EXPECT_NO_THROW(axis.SetMinimum(2));
    // NaN compares false with everything, so a plain order test would let it through.
    EXPECT_THROW(axis.SetMaximum(NAN), EChartError);
    EXPECT_THROW(axis.SetMinimum(-INFINITY), EChartError);
}

TEST(ChartAxis, EveryChangeCallsTheHandler)
{
    ChartAxis axis;
    int changes = 0;
    axis.SetChangedHandler([&changes] { ++changes; });
    axis.SetAutomatic(false);
    axis.SetAutomaticMinimum(true);
    axis.SetAutomaticMaximum(true);
    axis.SetMaximum(1);
    axis.SetMinimum(0);
    axis.SetTitle("t [s]");
    // Each setter counts once, even SetAutomatic, which changes three flags, and SetMinimum(0),
    // which stores the value already there.
    EXPECT_EQ(changes, 6);
    axis.ApplyDataRange(true, 0, 1); // part of a redraw: schedules nothing
    EXPECT_EQ(changes, 6);
}

TEST(ChartAxis, RangeRuleWritesOnlyTheBoundsThatFollowTheData)
{
    struct Case {
        bool automatic, autoMin, autoMax, hasData;
        double expectMin, expectMax;
    };
    // Stored bounds -5..5 (set manual first), data 1..3.
    const Case cases[] = {
        {true, true, true, true, 1, 3},   {true, true, true, false, 0, 0},   {false, false, false, true, -5, 5},
        {false, true, false, true, 1, 5}, {false, false, true, true, -5, 3}, {false, false, true, false, -5, 0},
    };
    for (const Case& c : cases) {
        ChartAxis axis;
        axis.SetAutomatic(false);
        axis.SetMaximum(5);
        axis.SetMinimum(-5);
        // This sets both sub-flags as well, so it has to come before they are set singly.
        axis.SetAutomatic(c.automatic);
        if (!c.automatic) {
            axis.SetAutomaticMinimum(c.autoMin);
            axis.SetAutomaticMaximum(c.autoMax);
        }
        axis.ApplyDataRange(c.hasData, 1, 3);
        EXPECT_EQ(axis.Minimum(), c.expectMin) << c.automatic << c.autoMin << c.autoMax << c.hasData;
        EXPECT_EQ(axis.Maximum(), c.expectMax) << c.automatic << c.autoMin << c.autoMax << c.hasData;
    }
}

TEST(ChartAxis, ValuesWrittenWhileAutomaticStayWhenMadeManual)
{
    ChartAxis axis;
    axis.ApplyDataRange(true, 0.05, 73.5);
    axis.SetAutomatic(false);
    // The bounds written while automatic are now the stored manual ones, so this new range must
    // leave no trace.
    axis.ApplyDataRange(true, 1, 2);
    EXPECT_EQ(axis.Minimum(), 0.05);
    EXPECT_EQ(axis.Maximum(), 73.5);
}

} // namespace
} // namespace vlnoska
