/*
 * Compares the sentences that describe a chart and a spring with fixed Czech texts, for given
 * values and a decimal separator passed in as a string. Nothing is drawn or stepped here: a
 * missing value stands for a run without points or a spring not yet shown.
 */
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

#include "view/resultdescription.h"

namespace vlnoska {
namespace {

TEST(ChartDescription, RunsAndTheNewestRunsLastPoint)
{
    const struct {
        int runs;
        std::optional<TracePoint> last;
        const char* separator;
        const char* text;
    } cases[] = {
        {0, std::nullopt, ",", "Žádný běh"},
        {1, TracePoint{0.15000000000000002, 14.775468515625}, ",", "Běhů: 1, poslední: t = 0,15 s, x = 14,7755 m"},
        {1, TracePoint{0.15000000000000002, 14.775468515625}, ".", "Běhů: 1, poslední: t = 0.15 s, x = 14.7755 m"},
        // t to the hundredth: 1000 steps of 0.05 s add up to just below 50.
        {3, TracePoint{49.9999999999993, -3.2}, ",", "Běhů: 3, poslední: t = 50,00 s, x = -3,2 m"},
        {2, TracePoint{0.2, 2.9037600000000007e305}, ",", "Běhů: 2, poslední: t = 0,20 s, x = 2,90376e+305 m"},
        {2, TracePoint{12.5, 0.0}, "٫", "Běhů: 2, poslední: t = 12٫50 s, x = 0 m"}, // a separator of two bytes
        {258, std::nullopt, ",", "Běhů: 258, poslední bez bodů"},
    };
    // The time keeps two decimals while x gets six significant digits, so 14.775468515625 becomes
    // 14,7755 and a huge x turns to exponent form.
    for (const auto& c : cases)
        EXPECT_EQ(ChartDescription(c.runs, c.last, c.separator), c.text) << c.text;
}

TEST(SpringDescription, TheShownDisplacement)
{
    EXPECT_EQ(SpringDescription(std::nullopt, ","), "Žádný běh");
    EXPECT_EQ(SpringDescription(14.9625, ","), "Výchylka x = 14,9625 m");
    EXPECT_EQ(SpringDescription(-0.001234567, "."), "Výchylka x = -0.00123457 m");
    EXPECT_EQ(SpringDescription(std::numeric_limits<double>::max(), ","), "Výchylka x = 1,79769e+308 m");
}

TEST(ChartDescription, TheLargestTimeFitsItsText)
{
    const std::string text = ChartDescription(1, TracePoint{std::numeric_limits<double>::max(), 1.0}, ",");
    const std::string start = "Běhů: 1, poslední: t = 179769313";
    const std::string end = ",00 s, x = 1 m";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // Sizes are in bytes. The start already holds the first 9 of the 309 digits, so those 9 come
    // off before all 309 are added.
    EXPECT_EQ(text.size(), start.size() - 9 + 309 + end.size()); // all 309 digits
}

} // namespace
} // namespace vlnoska
