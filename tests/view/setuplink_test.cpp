#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "view/setuplink.h"
#include "view/setupnumber.h"

namespace vlnoska {
namespace {

using Kind = SetupProblem::Kind;

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(SetupLink, WritesTheFormatWithTheShortestDigitsAndAPoint)
{
    EXPECT_EQ(SetupFragment({0.5, 8, 10, false}), "v=1&m=0.5&k=8&x=10&pomalu=0");
    EXPECT_EQ(SetupFragment({1, 1, 15, true}), "v=1&m=1&k=1&x=15&pomalu=1");
    EXPECT_EQ(SetupLink("https://school.example/vlnoska/", {0.5, 8, 10, false}),
              "https://school.example/vlnoska/#v=1&m=0.5&k=8&x=10&pomalu=0");
    // A fragment the address had is replaced, a query kept.
    EXPECT_EQ(SetupLink("file:///home/u/vlnoska/index.html?a=b#v=1&m=3", {2, 3, -4, true}),
              "file:///home/u/vlnoska/index.html?a=b#v=1&m=2&k=3&x=-4&pomalu=1");

    const struct {
        double value;
        const char* text;
    } numbers[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {0.15000000000000002, "0.15000000000000002"},
        {-1.4981250000000002, "-1.4981250000000002"},
        {1e20, "1e20"},       // no "+" in the exponent
        {1.5e-7, "1.5e-07"},  // the shortest form's two exponent digits
        {4.9e-324, "5e-324"}, // the smallest subnormal
        {1e-310, "1e-310"},   // a subnormal
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
        // Its shortest digits, -1.074107562700557e41, read through the
        // conversion's extended precision, round to the next double: 17
        // digits are written instead.
        {std::bit_cast<double>(std::uint64_t{14444093411297700715u}), "-1.0741075627005569e41"},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(SetupLinkNumber(n.value), n.text) << n.text;
    EXPECT_THROW(SetupLinkNumber(std::numeric_limits<double>::infinity()), EInvalidOp);
}

// Whatever double a field's text gave, the link's number reads back to it
// bit for bit through the program's own conversion (extended precision, then
// rounded to double), also where the shortest digits alone would not.
TEST(SetupLink, EveryNumberReadsBackToItsDouble)
{
    std::mt19937_64 random(37);
    std::vector<double> values{0.0,
                               -0.0,
                               5e-324,
                               -5e-324,
                               2.2250738585072014e-308,
                               2.2250738585072009e-308,
                               std::numeric_limits<double>::max(),
                               1.0 / 3.0,
                               9007199254740993.0};
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (const double value : values) {
        const std::string text = SetupLinkNumber(value);
        const SetupNumber read = ReadSetupNumber(SetupItem::Mass, text, ".");
        ASSERT_TRUE(read.value.has_value()) << text;
        ASSERT_EQ(Bits(*read.value), Bits(value)) << text;
        ASSERT_EQ(text.find_first_not_of("0123456789.-e"), std::string::npos) << text;
    }
}

TEST(SetupLink, ReadsWhatItWrites)
{
    const SetupValues setup{0.37, 1599.9, -0.001, true};
    const SetupReading read = ReadSetupAddress(SetupLink("https://school.example/v/", setup));
    ASSERT_TRUE(read.Usable());
    EXPECT_EQ(*read.mass, 0.37);
    EXPECT_EQ(*read.stiffness, 1599.9);
    EXPECT_EQ(*read.displacement, -0.001);
    EXPECT_EQ(*read.slow, true);
}

// A link made in a Czech page (fields "0,5") and one made in an English page
// ("0.5") are the same link, and each opens in the other's fields.
TEST(SetupLink, TheSameLinkFromEveryLanguage)
{
    const SetupValues czech = ReadFieldSetup("0,5", "8", "-12,25", false, ",");
    const SetupValues english = ReadFieldSetup("0.5", "8", "-12.25", false, ".");
    EXPECT_EQ(SetupFragment(czech), "v=1&m=0.5&k=8&x=-12.25&pomalu=0");
    EXPECT_EQ(SetupFragment(czech), SetupFragment(english));

    const SetupReading read = ReadSetupFragment(SetupFragment(czech));
    ASSERT_TRUE(read.Usable());
    EXPECT_EQ(SetupFieldText(*read.mass, ","), "0,5");
    EXPECT_EQ(SetupFieldText(*read.displacement, ","), "-12,25");
    EXPECT_EQ(SetupFieldText(*read.mass, "."), "0.5");
    EXPECT_EQ(SetupFieldText(1e20, "٫"), "1e+20"); // a separator of two bytes, where a number has none
    EXPECT_EQ(SetupFieldText(0.25, "٫"), "0٫25");
}

// The fields' texts are read as Start reads them: what Start refuses, a link
// cannot be made of.
TEST(SetupLink, FieldsStartWouldRefuseMakeNoLink)
{
    EXPECT_EQ(ReadFieldSetup("1e-400", " 2 ", "+.5", true, "."), (SetupValues{0.0, 2.0, 0.5, true}));
    try {
        ReadFieldSetup("1", "0.5", "15", false, ",");
        FAIL() << "0.5 read with a decimal comma";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'0.5' is not a valid floating point value");
    }
    EXPECT_THROW(ReadFieldSetup("1", "1", "1e400", false, "."), EOverflow);
}

TEST(SetupLink, TheAddressALinkGoesTo)
{
    const struct {
        const char* location;
        const char* school;
        const char* base;
    } cases[] = {
        {"https://a.example/vlnoska/#v=1&m=2", "https://school.example/v/", "https://a.example/vlnoska/"},
        {"http://127.0.0.1:8000/", "", "http://127.0.0.1:8000/"},
        {"file:///home/u/vlnoska/index.html", "https://school.example/v/", "https://school.example/v/"},
        {"file:///home/u/vlnoska/index.html#v=1", "", "file:///home/u/vlnoska/index.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupLinkBase(c.location, c.school), c.base) << c.location;
}

struct ReadCase {
    const char* fragment;
    std::optional<double> mass;
    std::optional<double> stiffness;
    std::optional<double> displacement;
    std::optional<bool> slow;
};

TEST(SetupLink, ReadsAnyOrderEscapesAndLeftOutValues)
{
    const ReadCase cases[] = {
        {"v=1&m=0.5&k=8&x=10&pomalu=1", 0.5, 8.0, 10.0, true},
        {"#v=1&m=0.5&k=8&x=10&pomalu=0", 0.5, 8.0, 10.0, false},
        {"x=-3&pomalu=0&k=2&v=1&m=4", 4.0, 2.0, -3.0, false},
        {"v=1&m=2", 2.0, std::nullopt, std::nullopt, std::nullopt}, // the rest keep their texts
        {"&v=1&&k=3&", std::nullopt, 3.0, std::nullopt, std::nullopt},
        {"v=1&%6D=%30.5&x=1%65%2B2", 0.5, std::nullopt, 100.0, std::nullopt}, // %-escapes, "+" as itself
        {"v=1&m=5.&k=.5&x=1e", 5.0, 0.5, 1.0, std::nullopt},                  // what a field reads
        {"v=1&m=-0&k=5e-324&x=1.7976931348623157e308", -0.0, 5e-324, 1.7976931348623157e308, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        const SetupReading read = ReadSetupFragment(c.fragment);
        ASSERT_TRUE(read.Usable()) << c.fragment;
        EXPECT_EQ(read.mass, c.mass) << c.fragment;
        EXPECT_EQ(read.stiffness, c.stiffness) << c.fragment;
        EXPECT_EQ(read.displacement, c.displacement) << c.fragment;
        EXPECT_EQ(read.slow, c.slow) << c.fragment;
    }
    EXPECT_TRUE(std::signbit(*ReadSetupFragment("v=1&m=-0").mass));
    // No fragment: an ordinary page, nothing to say.
    for (const char* none : {"", "#"}) {
        const SetupReading read = ReadSetupFragment(none);
        EXPECT_FALSE(read.carriesSetup);
        EXPECT_TRUE(read.problems.empty());
    }
}

struct ProblemCase {
    std::string fragment;
    std::vector<SetupProblem> problems;
};

SetupProblem P(Kind kind, std::string text, SetupItem item = SetupItem::Mass, std::string separator = {})
{
    return SetupProblem{kind, item, std::move(text), std::move(separator)};
}

// Every problem is named, each once, and a setup with one is not used at all.
TEST(SetupLink, SaysWhatItCannotUse)
{
    const std::string longNumber(65, '1');
    const ProblemCase cases[] = {
        {"v=1&m=abc", {P(Kind::NotANumber, "abc")}},
        {"v=1&k=0,5", {P(Kind::WrongSeparator, "0,5", SetupItem::Stiffness, ".")}},
        {"v=1&x=1e400", {P(Kind::OutOfRange, "1e400", SetupItem::Displacement)}},
        {"v=1&x=-1e400", {P(Kind::OutOfRange, "-1e400", SetupItem::Displacement)}},
        {"v=1&m=1e-400", {P(Kind::OutOfRange, "1e-400")}}, // would be stored as 0
        {"v=1&m=1e5000", {P(Kind::OutOfRange, "1e5000")}}, // beyond what the conversion reads
        {"v=1&m=" + longNumber, {P(Kind::ValueTooLong, longNumber)}},
        {"v=1&m=", {P(Kind::NotANumber, "")}},
        {"v=1&pomalu=yes", {P(Kind::NotZeroOrOne, "yes", SetupItem::Slow)}},
        {"v=1&q=5", {P(Kind::UnknownName, "q")}},
        {"v=1&M=5", {P(Kind::UnknownName, "M")}},
        {"v=1&m=1&m=2", {P(Kind::GivenTwice, "m")}},
        {"v=1&v=1", {P(Kind::GivenTwice, "v")}},
        {"v=1&m", {P(Kind::Malformed, "m")}},
        {"v=1&=5", {P(Kind::Malformed, "=5")}},
        {"v=1&m=%zz", {P(Kind::Malformed, "m=%zz")}},
        {"v=1&m=5%", {P(Kind::Malformed, "m=5%")}},
        {"v=0&m=1", {P(Kind::Malformed, "v=0")}},
        {"v=one", {P(Kind::Malformed, "v=one")}},
        {"m=1&k=2", {P(Kind::NoVersion, "")}},
        {"top", {P(Kind::NoVersion, ""), P(Kind::Malformed, "top")}},
        // A later format: its names may mean other things, only its number is said.
        {"v=2&m=abc&speed=3", {P(Kind::NewerVersion, "2")}},
        {"v=1&m=abc&k=x&pomalu=2",
         {P(Kind::NotANumber, "abc"), P(Kind::NotANumber, "x", SetupItem::Stiffness),
          P(Kind::NotZeroOrOne, "2", SetupItem::Slow)}},
        {"v=1&m=" + std::string(MaxSetupFragment, '1'), {P(Kind::LinkTooLong, "")}},
    };
    for (const ProblemCase& c : cases) {
        const SetupReading read = ReadSetupFragment(c.fragment);
        EXPECT_TRUE(read.carriesSetup) << c.fragment;
        EXPECT_FALSE(read.Usable()) << c.fragment;
        EXPECT_EQ(read.problems, c.problems) << c.fragment;
        // Nothing of a setup with a problem is used.
        EXPECT_FALSE(read.mass || read.stiffness || read.displacement || read.slow) << c.fragment;
    }
    EXPECT_EQ(ReadSetupAddress("https://school.example/vlnoska/").problems, std::vector{P(Kind::NoSetup, "")});
    EXPECT_EQ(ReadSetupAddress("https://school.example/vlnoska/#").problems, std::vector{P(Kind::NoSetup, "")});
}

// Fragments made to break the page: they are problems like any other, and
// their text reaches the message only as printable ASCII, cut short.
TEST(SetupLink, HostileFragmentsAreOnlyProblems)
{
    const struct {
        std::string fragment;
        std::string message;
    } cases[] = {
        {"<script>alert(1)</script>", "“<script>alert(1)</script…” is not of the form name=value."},
        {"v=1&m=%3Cscript%3Ealert(1)%3C%2Fscript%3E", "The mass “<script>alert(1)</script…” is not a number."},
        {"v=1&k=%22%27%3E%3Cimg%20src=x%20onerror=alert(1)%3E",
         "The stiffness “\"'><img src=x onerror=al…” is not a number."},
        {"v=1&x=javascript:alert(1)", "The displacement “javascript:alert(1)” is not a number."},
        {"v=1&m=1%002", "The mass “1?2” is not a number."},           // NUL
        {"v=1&m=%FF%FEa%C3%28", "The mass “??a?(” is not a number."}, // invalid UTF-8
        {"v=1&m=%E2%80%AE1", "The mass “???1” is not a number."},     // a right-to-left override
        {"v=1&%0A%0D=1", "“??” is not part of a setup (a link gives v, m, k, x and pomalu)."},
        {"v=1&m=%25%32%35", "The mass “%25” is not a number."}, // decoded once, not twice
        {"v=1&pomalu=%3C%2Fp%3E", "“pomalu” must be 0 or 1, not “</p>”."},
    };
    for (const auto& c : cases) {
        const SetupReading read = ReadSetupFragment(c.fragment);
        ASSERT_FALSE(read.Usable()) << c.fragment;
        const std::string message = SetupProblemsMessage(read.problems, SetupFallback::Defaults);
        const std::string intro = "This setup could not be used, so Vlnoska opens with its own values. ";
        const std::string versionFirst
            = c.fragment.starts_with("v=1") ? "" : "The link does not say its format (it must begin with v=1). ";
        EXPECT_EQ(message, intro + versionFirst + c.message) << c.fragment;
    }
}

TEST(SetupProblemsMessage, OneSentenceForEachProblem)
{
    const std::vector<SetupProblem> problems{P(Kind::NotANumber, "abc"),
                                             P(Kind::WrongSeparator, "0.5", SetupItem::Stiffness, ","),
                                             P(Kind::OutOfRange, "1e400", SetupItem::Displacement)};
    EXPECT_EQ(SetupProblemsMessage(problems, SetupFallback::Defaults),
              "This setup could not be used, so Vlnoska opens with its own values. The mass “abc” is not a number. "
              "The stiffness “0.5” is not a number: its decimal separator must be “,”. The displacement “1e400” is "
              "out of range: Vlnoska computes with 0 and with numbers from about 5e-324 to 1.8e308.");
    EXPECT_EQ(SetupProblemsMessage(std::vector{P(Kind::NewerVersion, "2")}, SetupFallback::Unchanged),
              "This setup could not be used, so the fields keep what they hold. The link is in format 2, newer than "
              "this Vlnoska reads (format 1): open it in a newer Vlnoska.");
    EXPECT_EQ(ShownOutsideText(std::string(30, 'x')), std::string(24, 'x') + "…");
    EXPECT_EQ(ShownOutsideText(std::string("a\0b\x7f\tc", 6)), "a?b??c");
}

// The desktop's options give field texts in the user's own separator.
TEST(SetupNumber, ReadsAsTheFieldReads)
{
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, "0,5", ",").value, 0.5);
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, " -1,5e3 ", ",").value, -1500.0);
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, "0.5", ",").problem,
              P(Kind::WrongSeparator, "0.5", SetupItem::Mass, ","));
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, "0,5", "").problem,
              P(Kind::WrongSeparator, "0,5", SetupItem::Mass, "."));
    EXPECT_EQ(ReadSetupNumber(SetupItem::Stiffness, "1,5,5", ",").problem,
              P(Kind::NotANumber, "1,5,5", SetupItem::Stiffness));
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, "0", ",").value, 0.0);
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, "0e999", ".").value, 0.0);
    // As long as a field holds: no limit of a link's.
    EXPECT_EQ(ReadSetupNumber(SetupItem::Mass, "0." + std::string(400, '0') + "1e401", ".").value, 1.0);
}

} // namespace
} // namespace vlnoska
