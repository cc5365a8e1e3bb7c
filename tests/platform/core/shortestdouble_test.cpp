#include "platform/core/shortestdouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vlnoska {
namespace {

// Texts std::to_chars gives (libstdc++ 12), for the portable path on every
// build: fixed unless scientific is shorter, ties to fixed, two exponent
// digits at least, and the power-of-two doubles whose nearest shortest
// number lies above them.
TEST(ShortestDouble, WritesWhatToCharsWrites)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {15, "15"},
        {0.05, "0.05"},
        {14.9625, "14.9625"},
        {-1.4981250000000002, "-1.4981250000000002"},
        {0.15000000000000002, "0.15000000000000002"},
        {50.049999999999294, "50.049999999999294"},
        {1e-310, "1e-310"},
        {4.9e-324, "5e-324"},
        {1e20, "1e+20"},
        {1.5e20, "1.5e+20"},
        {123456, "123456"},
        {1e15 + 0.25, "1000000000000000.2"},
        {-74243349265436721152.0, "-74243349265436721152"},
        {1e5, "1e+05"},
        {1e-5, "1e-05"},
        {0.0001, "1e-04"},
        {0.00012, "0.00012"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {9007199254740993.0, "9007199254740992"},
        {std::bit_cast<double>(std::uint64_t{0x4340000000000000}), "9007199254740992"},      // 2^53
        {std::bit_cast<double>(std::uint64_t{0x44b0000000000000}), "7.555786372591432e+22"}, // 2^76
        {std::bit_cast<double>(std::uint64_t{0x0010000000000000}), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PortableShortestDouble(c.value), c.text) << std::bit_cast<std::uint64_t>(c.value);
        EXPECT_EQ(ShortestDouble(c.value), c.text) << std::bit_cast<std::uint64_t>(c.value);
    }
}

// Against the C++ library's own shortest form, where it has one (Windows'
// build writes with std::to_chars, so its portable path is not compared).
#if defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11 && !defined(_WIN32)
std::string LibraryText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Against the C++ library's std::to_chars over random bit patterns and every
// power of two (where a shortest number may lie above the double).
TEST(ShortestDouble, PortablePathMatchesTheLibrary)
{
    std::mt19937_64 rng(2026);
    for (int i = 0; i < 100000; ++i) {
        const double value = std::bit_cast<double>(rng());
        if (value != value)
            continue; // NaN's sign and payload are not compared
        ASSERT_EQ(PortableShortestDouble(value), LibraryText(value)) << std::bit_cast<std::uint64_t>(value);
    }
    for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
        const double value = std::bit_cast<double>(exponent << 52);
        ASSERT_EQ(PortableShortestDouble(value), LibraryText(value)) << exponent;
    }
}

// The numbers a run writes: random doubles from 2^-30 to 2^70 (random bits
// give few of them), and the times and positions of a run of 10^5 steps.
TEST(ShortestDouble, PortablePathMatchesTheLibraryOnARunsNumbers)
{
    std::mt19937_64 rng(28);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t exponent = 1023 - 30 + rng() % 101;
        const double value = std::bit_cast<double>((exponent << 52) | (rng() >> 12) | (rng() & 1) << 63);
        ASSERT_EQ(PortableShortestDouble(value), LibraryText(value)) << std::bit_cast<std::uint64_t>(value);
    }
    double t = 0, x = 15, v = 0; // s, m, m/s
    for (int i = 0; i < 100000; ++i) {
        v -= x * 0.05;
        x += v * 0.05;
        t += 0.05;
        ASSERT_EQ(PortableShortestDouble(t), LibraryText(t)) << i;
        ASSERT_EQ(PortableShortestDouble(x), LibraryText(x)) << i;
    }
}
#endif

} // namespace
} // namespace vlnoska
