/*
 * Checks StrToFloat on the texts it accepts, the texts it refuses and the separators it can use,
 * and then StoreDouble on its results. Values are compared as x87 bits, so a wrong last place or a
 * lost minus on zero shows. Refusals must throw EConvertError quoting the untouched text. Most
 * tests pass the separator explicitly; the last two use the current one, which is state kept
 * between calls.
 */
#include "platform/core/strtofloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "extendedbits.h"
#include "platform/core/errors.h"

namespace vlnoska {
namespace {

std::string Message(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

// Identical extended values, sign of zero included.
::testing::AssertionResult SameValue(Extended actual, Extended expected)
{
    // Bits are compared because == would take -0 for +0.
    const X87Bits a = test::X87Of(actual), e = test::X87Of(expected);
    if (a == e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "got " << a.signExponent << ":" << a.significand
                                         << ", expected " << e.signExponent << ":" << e.significand;
}

// The extended value of the x87 bits given.
Extended X87(std::uint16_t signExponent, std::uint64_t significand)
{
    return test::ExtendedFromX87({signExponent, significand});
}

// n / d correctly rounded, the extended value nearest to a short decimal.
Extended Quotient(std::int64_t n, std::int64_t d)
{
    // Both integers convert exactly to a 64-bit significand, so the division is the only rounding.
    // The literal 0.05 would already be rounded to a double's 53 bits, and 5 / 100 is not.
    return Extended(n) / Extended(d);
}

struct Accepted {
    const char* text;
    Extended value;
};

TEST(StrToFloat, AcceptsTheGrammar)
{
    // Digits may be missing on either side of the separator, or on both: "." is 0 and "-." is -0.
    // An exponent letter with no digits after it counts as no exponent, so "1e+" is 1. The final 1
    // of 0.1000000000000000000000000001 is far below half a place, so the result has the bits of
    // 0.1.
    const Accepted table[] = {
        {"15", 15},
        {"  15  ", 15},
        {"+15", 15},
        {"-15", -15},
        {"  -1.5  ", -1.5},
        {"5.", 5},
        {".5", 0.5},
        {".", 0},
        {"-.", -0.0},
        {"+.", 0},
        {"-0", -0.0},
        {"0000", 0},
        {"000123.4500", Quotient(12345, 100)},
        {"1e", 1},
        {"1E", 1},
        {"1e+", 1},
        {"1e-", 1},
        {".e", 0},
        {"-.5e3", -500},
        {"2E+2", 200},
        {"2e-2", Quotient(2, 100)},
        {"14.9625", Quotient(149625, 10000)},
        {"0.05", Quotient(5, 100)},
        {"1e-310", X87(0x3bf9, 0x93445b8731587ea3)},
        {"1e-400", X87(0x3ace, 0x95fe7e07c91efafa)},
        {"1e400", X87(0x452f, 0xda763fc8cb9ff9e6)},
        {"1e0500", X87(0x467b, 0xf9b2ff649b8695d7)},
        {"1e499", X87(0x4678, 0xc7c265ea160544ac)},
        {"1e00000000000000000000499", X87(0x4678, 0xc7c265ea160544ac)}, // leading zeros keep the exponent below 500
        {"1e4932", X87(0x7ffe, 0xd72cb2a95c7ef6cd)},
        {"1e-4940", X87(0x0000, 0x0000000663278e62)}, // an extended subnormal,
        {"0.1000000000000000000000000001", X87(0x3ffb, 0xcccccccccccccccd)},
        {"123456789012345678901234567890", X87(0x405f, 0xc77487fb61b9f077)},
    };
    for (const Accepted& c : table) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // Catching the error here reports the refused text and lets the remaining rows run.
        try {
            EXPECT_TRUE(SameValue(StrToFloat(c.text, "."), c.value));
        } catch (const Error& e) {
            ADD_FAILURE() << "threw " << e.what();
        }
    }
}

TEST(StrToFloat, RejectsEverythingElseWithTheWholeTextInTheMessage)
{
    // Only spaces may surround a number; tabs, line ends and the no-break space are refused.
    // "1e-5000" is refused although tiny values otherwise read as zero, so the exponent's size is
    // limited in itself, and leading zeros do not change that. The last two rows give their length
    // so that the NUL is part of the text.
    const std::string table[] = {
        "",
        " ",
        "   ",
        "+",
        "-",
        "+ 5",
        "- 5",
        "e5",
        "E",
        "+e",
        "abc",
        "1 2",
        "1..2",
        "1.2.3",
        "..",
        "1\t",
        "\t1",
        "1\n",
        "\xC2\xA0"
        "1",
        "0x10",
        "0X1p3",
        "INF",
        "inf",
        "-Infinity",
        "NAN",
        "nan",
        "1,000",
        "1'000",
        "1_000",
        "1e5.",
        "1e 5",
        "1 e5",
        "++1",
        "+-1",
        "1e++5",
        "1e+-5",
        "1e5x",
        "1f",
        "1d",
        "5%",
        "1ee5",
        "e",
        ".5.",
        "1e5000",
        "1e0005000",
        "1e-5000",
        "1e99999",
        std::string("1\0", 2),
        std::string("\0", 1),
    };
    for (const std::string& text : table) {
        SCOPED_TRACE("'" + text + "'");
        try {
            StrToFloat(text, ".");
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            // Compared as whole strings, so a NUL inside the text does not cut the check short.
            EXPECT_EQ(e.Message(), Message(text));
        }
    }
}

TEST(StrToFloat, ExtendedOverflowIsAConversionErrorAndUnderflowIsZero)
{
    // The largest extended value is about 1.19e4932, so 1.2e4932 is just too large. The last text
    // has a permitted exponent, but its 4500 zeros bring the value to 10^4999.
    const std::string tooLarge[]
        = {"1.2e4932", "1e4999", "-1e4933", "1" + std::string(4933, '0'), "1" + std::string(4500, '0') + "e499"};
    for (const std::string& text : tooLarge) {
        SCOPED_TRACE(text.substr(0, 12));
        try {
            StrToFloat(text, ".");
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), Message(text));
        }
    }
    // The 1 stands at 10^-4501, so the value is 10^-5000, far below half the smallest subnormal.
    // It becomes zero and keeps its sign. In the last check 15 * 10^-4002 * 10^4001 gives 1.5, so
    // neither the digits nor the exponent may overflow or underflow alone.
    EXPECT_TRUE(SameValue(StrToFloat("0." + std::string(4500, '0') + "1e-499", "."), 0));
    EXPECT_TRUE(SameValue(StrToFloat("-." + std::string(4500, '0') + "1e-499", "."), -0.0));
    // Many digits that still denote an ordinary number.
    EXPECT_TRUE(SameValue(StrToFloat("0." + std::string(4000, '0') + "15e4001", "."), 1.5));
}

TEST(StrToFloat, TheSeparatorIsTheOneGiven)
{
    struct Case {
        const char* separator;
        const char* text;
        bool accepted;
        Extended value;
    };
    // The separator must match whole: "1" with only the first of its two bytes is refused, and so
    // is a point when another separator is set. Refused rows carry a 0 that is not looked at.
    const Case table[] = {
        {",", "0,5", true, 0.5},
        {",", ",5", true, 0.5},
        {",", "-1,5e1", true, -15},
        {",", ",", true, 0},
        {",", "0.5", false, 0},
        {",", "1.000,5", false, 0},
        {",", "1,2,3", false, 0},
        {".", "0,5", false, 0},
        {"\xD9\xAB",
         "1\xD9\xAB"
         "5",
         true, 1.5}, // Arabic decimal separator, two bytes
        {"\xD9\xAB", "1\xD9", false, 0},
        {"\xD9\xAB", "1.5", false, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.separator) + " '" + c.text + "'");
        if (c.accepted) {
            EXPECT_TRUE(SameValue(StrToFloat(c.text, c.separator), c.value));
        } else {
            try {
                StrToFloat(c.text, c.separator);
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.what(), Message(c.text));
            }
        }
    }
}

TEST(StrToFloat, CurrentSeparatorIsUsedAndCanBeRestored)
{
    // Assumes that no earlier test changed the separator.
    EXPECT_EQ(DecimalSeparator(), ".");
    SetDecimalSeparator(",");
    EXPECT_EQ(DecimalSeparator(), ",");
    EXPECT_TRUE(SameValue(StrToFloat("0,5"), 0.5));
    EXPECT_THROW(StrToFloat("0.5"), EConvertError);
    // An empty separator brings back the point. StoredAsDouble relies on this, since it reads
    // texts with a point through the current separator.
    SetDecimalSeparator("");
    EXPECT_EQ(DecimalSeparator(), ".");
    EXPECT_TRUE(SameValue(StrToFloat("0.5"), 0.5));
    EXPECT_THROW(StrToFloat("0,5"), EConvertError);
}

// The value stored into a double field: rounding and overflow at the store.
TEST(StrToFloat, StoredAsDouble)
{
    EXPECT_EQ(StoreDouble(StrToFloat("15")), 15.0);
    EXPECT_EQ(StoreDouble(StrToFloat("14.9625")), 14.9625);
    EXPECT_EQ(StoreDouble(StrToFloat("0.05")), 0.05);
    // 1e-310 is an ordinary extended number but lies below the smallest normal double, about
    // 2.2e-308, so the store has to round it to a subnormal.
    const double subnormal = StoreDouble(StrToFloat("1e-310"));
    EXPECT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
    EXPECT_EQ(subnormal, 1e-310);
    // 1e-400 is not zero as an extended value; the store makes it zero. The bits are compared to
    // see the sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(StoreDouble(StrToFloat("1e-400"))), 0u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(StoreDouble(StrToFloat("-1e-400"))), 0x8000000000000000u);
    // Each of these reads without error, so the overflow must come from the store. 1.8e308 is
    // barely above the largest double, which the last check stores unchanged.
    for (const char* text : {"1e400", "-1e400", "1e0500", "1.8e308"}) {
        SCOPED_TRACE(text);
        try {
            StoreDouble(StrToFloat(text));
            ADD_FAILURE() << "stored";
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
    EXPECT_EQ(StoreDouble(StrToFloat("1.7976931348623157e308")), 1.7976931348623157e308);
}

} // namespace
} // namespace vlnoska
