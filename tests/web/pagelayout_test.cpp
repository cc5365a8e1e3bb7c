#include <gtest/gtest.h>

#include <limits>

#include "web/pagelayout.h"

namespace vlnoska {
namespace {

using Kind = PageLayout::Kind;

TEST(PageLayout, EachScreenGetsItsLayout)
{
    const struct {
        int width, height; // CSS px
        bool touch;
        Kind kind;
    } cases[] = {
        {1920, 1080, false, Kind::Window}, {1366, 657, false, Kind::Window}, {1280, 720, false, Kind::Window},
        {746, 555, false, Kind::Window},   {745, 555, false, Kind::Beside},  {746, 554, false, Kind::Beside},
        {1024, 768, true, Kind::Beside},   {768, 1024, true, Kind::Beside},  {844, 390, true, Kind::Beside},
        {1920, 1080, true, Kind::Beside},  {720, 900, true, Kind::Beside},   {719, 900, true, Kind::Stacked},
        {390, 844, true, Kind::Stacked},   {320, 568, true, Kind::Stacked},  {600, 400, false, Kind::Stacked},
        {0, 0, false, Kind::Stacked},      {-5, 100, false, Kind::Stacked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageLayout::Choose(c.width, c.height, c.touch), c.kind)
            << c.width << " x " << c.height << (c.touch ? " touch" : "");
}

// The desktop window's resize rule: the column inside Panel1's bevel at the
// left, the chart all the rest, down to nothing.
TEST(PageLayout, TheWindowsChartTakesAllTheRest)
{
    const struct {
        int width, height;
        Rect chart, column;
    } cases[] = {
        {1099, 692, {345, 1, 1098, 691}, {1, 1, 345, 691}}, // the design: 753 x 690
        {1366, 657, {345, 1, 1365, 656}, {1, 1, 345, 656}}, {1920, 1080, {345, 1, 1919, 1079}, {1, 1, 345, 1079}},
        {746, 555, {345, 1, 745, 554}, {1, 1, 345, 554}}, // the least Window layout: a chart of 400
        {300, 1, {345, 1, 345, 1}, {1, 1, 345, 1}},       // nothing left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageLayout::WindowChart(c.width, c.height), c.chart) << c.width << " x " << c.height;
        EXPECT_EQ(PageLayout::WindowColumn(c.width, c.height), c.column) << c.width << " x " << c.height;
    }
    // The least Window layout, from the rule and the design's lowest button.
    EXPECT_EQ(PageLayout::WindowMinWidth, 746);
    EXPECT_EQ(PageLayout::WindowMinHeight, 555);
    EXPECT_EQ(PageLayout::WindowChart(PageLayout::WindowMinWidth, 555).Width(), PageLayout::MinChartWidth);
}

TEST(PageLayout, TheSpringsFactorIsWholeAndFitsItsBox)
{
    // The rows of a swing of 15 m either way, as the figure draws it.
    ASSERT_EQ(PageLayout::SpringRows(), 457);
    const struct {
        double ratio;
        int width, height; // the box, CSS px
        int factor;
    } cases[] = {
        {3, 140, 378, 2},
        {3, 58, 625, 3},
        {2, 128, 1012, 4}, // a phone sideways and upright, a wide box
        {2, 170, 756, 2},
        {2, 170, 1100, 4}, // a tablet sideways: not 3, 193.5 CSS px wide
        {1, 300, 1000, 2},
        {3, 600, 3000, 6},
        {1.5, 300, 1000, 3}, // twice the CSS px at most
        {1, 129, 673, 1},
        {1, 129, 400, 1}, // nothing smaller than 1: cut off
        {2, 48, 457, 2},
        {2, 47, 457, 1},
        {2, 48, 456, 1}, // exactly the figure's columns and rows fit
        {3, 25, 700, 1},
        {3, 32, 700, 2},
        {3, 31, 700, 1},
        {2.5, 200, 700, 3} /* none whole */,
        {1.25, 100, 100, 1},
        {0, 100, 100, 1},
        {-1, 100, 100, 1},
        {std::numeric_limits<double>::infinity(), 100, 100, 1},
        {std::numeric_limits<double>::quiet_NaN(), 100, 100, 1}, // a ratio that is no ratio: 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageLayout::SpringFactor(c.ratio, c.width, c.height), c.factor)
            << c.ratio << ", " << c.width << " x " << c.height;
}

// The flowing layouts' stage and the spring's box in it, as the page asks
// for them.
TEST(PageLayout, TheStageAndTheSpringsBox)
{
    EXPECT_EQ(PageLayout::StageHeight(390), 378);
    EXPECT_EQ(PageLayout::StageHeightBelow(844, 212.5), 625);
    EXPECT_EQ(PageLayout::StageHeightBelow(844, 598), 240); // 240 exactly
    EXPECT_EQ(PageLayout::StageHeightBelow(844, 597.5), 240);
    EXPECT_EQ(PageLayout::StageHeightBelow(844, 597), 241);
    EXPECT_EQ(PageLayout::StageHeightBelow(844, 700), 240); // no less than the least
    const struct {
        Kind kind;
        double ratio;
        int viewportWidth, cellWidth, stageHeight; // CSS px
        int factor;
    } cases[] = {
        // Beside: a sixth of the viewport's width, whatever the cell.
        {Kind::Beside, 3, 844, 500, 378, 2},  // 140 x 378: 457 rows at 3 are 457 CSS px
        {Kind::Beside, 2, 1024, 10, 700, 2},  // 170 x 700: 3 is 193.5 CSS px wide
        {Kind::Beside, 2, 768, 500, 1012, 2}, // 92 x 1012: the chart keeps its 400
        {Kind::Beside, 2, 720, 500, 1012, 1}, // 44 x 1012: the 48 columns at 2 do not fit
        {Kind::Beside, 2, 724, 500, 1012, 2}, // 48 wide
        // Stacked: the cell's width.
        {Kind::Stacked, 3, 390, 60, 700, 3}, // 60 x 700
        {Kind::Stacked, 3, 390, 25, 700, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageLayout::SpringFactorIn(c.kind, c.ratio, c.viewportWidth, c.cellWidth, c.stageHeight), c.factor)
            << static_cast<int>(c.kind) << " " << c.viewportWidth << " " << c.cellWidth;
}

} // namespace
} // namespace vlnoska
