#include "platform/core/decimaltoextended.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "extendedbits.h"
#include "platform/core/strtofloat.h"

namespace vlnoska {
namespace {

X87Bits Converted(const std::string& digits, std::int64_t scale)
{
    const std::optional<SoftExtended> value = DecimalToExtended(digits, scale);
    return value ? value->ToX87() : X87Bits{0xFFFF, 0};
}

// Exact decimals of values at and next to ties between extended numbers, and
// the ends of the range: each must round once, correctly.
TEST(DecimalToExtended, RoundsTheExactValueOnce)
{
    // 1 + 2^-64, exactly half way between 1 and 1 + 2^-63.
    const std::string tie = "10000000000000000000542101086242752217003726400434970855712890625";
    const X87Bits one{0x3FFF, 0x8000000000000000};
    const X87Bits oneUp{0x3FFF, 0x8000000000000001};
    struct Case {
        std::string digits;
        std::int64_t scale;
        X87Bits expected;
    };
    const Case table[] = {
        {tie, -64, one},                                                                // tie to even
        {tie + "1", -65, oneUp},                                                        // just above the tie
        {tie + std::string(20000, '0') + "1", -20065, oneUp},                           // far beyond the digits kept
        {"1000000000000000000054210108624275221700372640043497085571289062", -63, one}, // just below
        {"18446744073709551615", 0, X87Bits{0x403E, 0xFFFFFFFFFFFFFFFF}},               // 2^64 - 1, exact
        {"18446744073709551616", 0, X87Bits{0x403F, 0x8000000000000000}},
        {"1", -4940, X87Bits{0x0000, 0x0000000663278e62}},                    // an extended subnormal
        {"1", -4960, X87Bits{0x0000, 0}},                                     // below half the smallest
        {"1", 4933, X87Bits{0xFFFF, 0}},                                      // beyond the range
        {"118973149535723176502", 4912, X87Bits{0x7FFE, 0xFFFFFFFFFFFFFFFF}}, // rounds to the largest
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.digits.substr(0, 24) + "e" + std::to_string(c.scale));
        EXPECT_EQ(Converted(c.digits, c.scale), c.expected);
    }
}

#if defined(VLNOSKA_NATIVE_EXTENDED) && defined(__GLIBC__) && defined(__GLIBCXX__)
// The portable conversion gives the C library's value (StrToFloat's native
// path, glibc's correctly rounded conversion) for texts of every shape: short
// and long digit strings, tiny and huge exponents. Elsewhere StrToFloat is
// the portable conversion itself (MinGW's library rounds through double), so
// the comparison would check the code with itself; there extended_vectors
// and this program's other tests check the arithmetic against the x87.
TEST(PortableStrToFloat, AgreesWithTheNativeConversion)
{
    std::mt19937_64 random(12);
    const auto below = [&random](std::uint64_t n) { return random() % n; };
    for (int i = 0; i < 200000; ++i) {
        std::string text = below(2) ? "-" : "";
        const std::uint64_t length = 1 + below(below(10) == 0 ? 800 : 25);
        for (std::uint64_t d = 0; d < length; ++d)
            text.push_back(static_cast<char>('0' + (below(4) == 0 ? 9 * below(2) : below(10))));
        if (below(2))
            text.insert(below(text.size() + 1), ".");
        text += "e" + std::to_string(static_cast<std::int64_t>(below(2 * 499 + 1)) - 499);
        try {
            const Extended native = StrToFloat(text, ".");
            ASSERT_EQ(PortableStrToFloat(text, ".").ToX87(), test::X87Of(native)) << text;
        } catch (const EConvertError&) {
            ASSERT_THROW(PortableStrToFloat(text, "."), EConvertError) << text;
        }
    }
}
#endif

} // namespace
} // namespace vlnoska
