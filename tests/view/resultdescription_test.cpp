/*
 * Holds the one-line texts that describe the chart's newest point and the spring's displacement to
 * exact wording in English and Czech. A ScopedLanguage must be alive when a text is made, while
 * the decimal separator is passed in separately, so English words can come with a decimal comma.
 * Times have two decimals; displacements have six significant digits and turn to exponent form
 * when large.
 */
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

#include "tests/support/scopedlanguage.h"
#include "view/resultdescription.h"

namespace vlnoska {
namespace {

TEST(ChartDescription, RunsAndTheNewestRunsLastPointInEachLanguage)
{
    const struct {
        const char* language;
        // The counts reach the three Czech plural forms: 1 běh, 2 to 4 běhy, 5 and 258 běhů.
        int runs;
        // Empty both with no run and with a newest run that has no points; the count tells them
        // apart, 0 giving "No run" and 1 giving "1 run, without points".
        std::optional<TracePoint> last;
        const char* separator;
        const char* text;
    } cases[] = {
        {"en", 0, std::nullopt, ".", "No run"},
        {"cs", 0, std::nullopt, ",", "Žádný běh"},
        {"en", 1, TracePoint{0.15000000000000002, 14.775468515625}, ".", "1 run: t = 0.15 s, x = 14.7755 m"},
        {"en", 1, TracePoint{0.15000000000000002, 14.775468515625}, ",", "1 run: t = 0,15 s, x = 14,7755 m"},
        {"cs", 1, TracePoint{0.15000000000000002, 14.775468515625}, ",", "1 běh: t = 0,15 s, x = 14,7755 m"},
        // t to the hundredth: 1000 steps of 0.05 s add up to just below 50.
        {"en", 3, TracePoint{49.9999999999993, -3.2}, ".", "3 runs, the newest: t = 50.00 s, x = -3.2 m"},
        {"cs", 3, TracePoint{49.9999999999993, -3.2}, ",", "3 běhy, poslední: t = 50,00 s, x = -3,2 m"},
        {"cs", 5, TracePoint{0.2, 2.9037600000000007e305}, ",", "5 běhů, poslední: t = 0,20 s, x = 2,90376e+305 m"},
        {"cs", 2, TracePoint{12.5, 0.0}, "٫", "2 běhy, poslední: t = 12٫50 s, x = 0 m"}, // a separator of two bytes
        {"en", 1, std::nullopt, ".", "1 run, without points"},
        {"en", 258, std::nullopt, ".", "258 runs, the newest without points"},
        {"cs", 1, std::nullopt, ",", "1 běh, bez bodů"},
        {"cs", 4, std::nullopt, ",", "4 běhy, poslední bez bodů"},
        {"cs", 258, std::nullopt, ",", "258 běhů, poslední bez bodů"},
    };
    for (const auto& c : cases) {
        const ScopedLanguage language(c.language);
        EXPECT_EQ(ChartDescription(c.runs, c.last, c.separator), c.text) << c.language;
    }
}

TEST(SpringDescription, TheShownDisplacementInEachLanguage)
{
    {
        const ScopedLanguage language("en");
        EXPECT_EQ(SpringDescription(std::nullopt, "."), "No run");
        // Six significant digits start at the first nonzero one, so -0.001234567 rounds to
        // -0.00123457.
        EXPECT_EQ(SpringDescription(-0.001234567, "."), "Displacement x = -0.00123457 m");
    }
    const ScopedLanguage language("cs");
    EXPECT_EQ(SpringDescription(std::nullopt, ","), "Žádný běh");
    EXPECT_EQ(SpringDescription(14.9625, ","), "Výchylka x = 14,9625 m");
    EXPECT_EQ(SpringDescription(std::numeric_limits<double>::max(), ","), "Výchylka x = 1,79769e+308 m");
}

TEST(ChartDescription, TheLargestTimeFitsItsText)
{
    const ScopedLanguage language("cs");
    const std::string text = ChartDescription(1, TracePoint{std::numeric_limits<double>::max(), 1.0}, ",");
    const std::string start = "1 běh: t = 179769313";
    const std::string end = ",00 s, x = 1 m";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // The start already holds nine of the time's digits, so they are taken off before the full 309
    // are added. Sizes are in bytes, and the two-byte ě counts alike on both sides.
    EXPECT_EQ(text.size(), start.size() - 9 + 309 + end.size()); // all 309 digits
}

} // namespace
} // namespace vlnoska
