/*
 * Checks that AppendShortestDecimal writes the fewest digits that still identify the double, puts
 * in the given separator, and adds to the string without replacing it.
 */
#include "platform/core/shortestdecimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vlnoska {
namespace {

TEST(ShortestDecimal, FewestDigitsThatReadBackWithTheGivenSeparator)
{
    struct Case {
        double value;
        const char* separator;
        const char* text;
    };
    const Case table[] = {
        {0.05, ".", "0.05"},
        {0.15000000000000002, ".", "0.15000000000000002"},
        {-1.4981250000000002, ",", "-1,4981250000000002"},
        {14.9625, ",", "14,9625"},
        {15, ",", "15"},
        {1e-05, ",", "1e-05"},
        {1.5e300, ",", "1,5e+300"},
        {4.9406564584124654e-324, ".", "5e-324"},
        {-0.0, ",", "-0"},
        {2.5, "\xd9\xab",
         "2\xd9\xab"
         "5"}, // a separator of more than one byte
    };
    for (const Case& c : table) {
        // The bar stands for text already there, and must survive in front of the number.
        std::string text = "|";
        AppendShortestDecimal(text, c.value, c.separator);
        EXPECT_EQ(text, std::string("|") + c.text);
    }
    // The plain form reads back to the very same double.
    std::string text;
    // With no separator given the text must use a point, since strtod reads one in the default C
    // locale.
    AppendShortestDecimal(text, 0.15000000000000002);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), 0.15000000000000002);
}

} // namespace
} // namespace vlnoska
