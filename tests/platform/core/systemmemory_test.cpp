/*
 * Checks how ParseMemInfo turns meminfo text into a SystemMemory and, on Linux and Windows, what
 * QuerySystemMemory reports for the running machine. The parser is driven by a table that pairs
 * each text with an exact expected value. An expected std::nullopt stands for a text without a
 * usable total, while a missing or unreadable available figure only clears availableKnown. The
 * live query is held only to relations between its fields, since its numbers differ from one
 * machine to the next.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/systemmemory.h"

namespace vlnoska {
namespace {

constexpr std::uint64_t KiB = 1024;
// Amounts too large for 64 bits are expected to stop at this value instead of wrapping round to a
// small one.
constexpr std::uint64_t MaxBytes = std::numeric_limits<std::uint64_t>::max();

// A /proc/meminfo as a Linux 6.1 kernel writes it, its first lines.
const std::string Normal = "MemTotal:        8052268 kB\n"
                           "MemFree:          312644 kB\n"
                           "MemAvailable:    5106800 kB\n"
                           "Buffers:          204016 kB\n"
                           "Cached:          4636708 kB\n"
                           "SwapTotal:       1048572 kB\n";

TEST(ParseMemInfo, ReadsTotalAndAvailableOrSaysItCannot)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<SystemMemory> expected;
    };
    // A kB counts as 1024 bytes, so 2^54 - 1 kB gives 2^64 - 1024 bytes, which is MaxBytes - 1023
    // and still exact.
    const Case cases[] = {
        {"a kernel's file", Normal, SystemMemory{8052268 * KiB, 5106800 * KiB, true}},
        {"a kernel before 3.14: no MemAvailable", "MemTotal: 2048 kB\nMemFree: 1024 kB\n",
         SystemMemory{2048 * KiB, 0, false}},
        {"MemAvailable before MemTotal, tabs, no last newline", "MemAvailable:\t10 kB\r\nMemTotal:\t20 kB",
         SystemMemory{20 * KiB, 10 * KiB, true}},
        {"the first of two MemTotal lines", "MemTotal: 1 kB\nMemTotal: 2 kB\n", SystemMemory{KiB, 0, false}},
        {"no MemTotal", "MemFree: 100 kB\nMemAvailable: 50 kB\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"garbage", "\x01\xff garbage\n:::: kB\n\n", std::nullopt},
        {"a key that only starts like MemTotal", "MemTotalX: 5 kB\n", std::nullopt},
        {"no digits", "MemTotal: kB\n", std::nullopt},
        {"a sign", "MemTotal: -5 kB\n", std::nullopt},
        {"another unit", "MemTotal: 5 MB\n", std::nullopt},
        {"text after the unit", "MemTotal: 5 kB junk\n", std::nullopt},
        {"no unit", "MemTotal: 5\n", std::nullopt},
        {"an unreadable MemAvailable: unknown, not zero", "MemTotal: 8 kB\nMemAvailable: lots\n",
         SystemMemory{8 * KiB, 0, false}},
        // 2^54 kB is 2^64 bytes, one past the largest; far more digits cap too.
        {"the largest that fits", "MemTotal: 18014398509481983 kB\n", SystemMemory{MaxBytes - 1023, 0, false}},
        {"2^64 bytes", "MemTotal: 18014398509481984 kB\n", SystemMemory{MaxBytes, 0, false}},
        {"beyond 64 bits of kB", "MemTotal: 99999999999999999999999999 kB\nMemAvailable: 18446744073709551616 kB\n",
         SystemMemory{MaxBytes, MaxBytes, true}},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the name tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(ParseMemInfo(c.text), c.expected) << c.name;
}

#if defined(__linux__) || defined(_WIN32)
// This machine's own answer: a system that tells its memory tells both.
TEST(QuerySystemMemory, TellsThisMachinesInstalledAndAvailableMemory)
{
    const SystemMemory memory = QuerySystemMemory();
    EXPECT_GT(memory.physicalBytes, 0u);
    EXPECT_TRUE(memory.availableKnown);
    EXPECT_LE(memory.availableBytes, memory.physicalBytes);
}
#endif

} // namespace
} // namespace vlnoska
