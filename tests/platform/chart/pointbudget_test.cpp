#include "platform/chart/store/pointbudget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/errors.h"

namespace vlnoska {
namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;

// What the fake system answers, and how often it was asked; the memory it
// has available falls by what the points took (fakeTaken), as the real one does.
SystemMemory fakeMemory;
std::uint64_t fakeTaken = 0;
int fakeQueries = 0;

SystemMemory FakeQuery()
{
    ++fakeQueries;
    SystemMemory answer = fakeMemory;
    answer.availableBytes -= std::min(fakeTaken, answer.availableBytes);
    return answer;
}

class Budget : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakeMemory = SystemMemory();
        fakeTaken = 0;
        fakeQueries = 0;
    }
};

// Charges in steps of `step` bytes until refused; returns the bytes held then.
std::uint64_t FillUntilRefused(PointBudget& budget, std::size_t step)
{
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t before = budget.HeldBytes();
        try {
            budget.Charge(step);
            fakeTaken += step;
        } catch (const EOutOfMemory& error) {
            EXPECT_EQ(error.Message(), "Out of memory");
            EXPECT_EQ(budget.HeldBytes(), before) << "a refused charge must charge nothing";
            return before;
        }
    }
    ADD_FAILURE() << "never refused";
    return 0;
}

TEST_F(Budget, WhereOnlyTheInstalledMemoryIsKnownAQuarterOfIt)
{
    fakeMemory.physicalBytes = 8 * GiB;
    PointBudget budget(FakeQuery);
    EXPECT_EQ(budget.LimitBytes(), 2 * GiB);
    const std::uint64_t held = FillUntilRefused(budget, 64 * MiB);
    EXPECT_EQ(held, 2 * GiB);
    budget.Release(64 * MiB);
    budget.Charge(64 * MiB); // room again once released
    EXPECT_EQ(budget.HeldBytes(), 2 * GiB);
}

TEST_F(Budget, WhereNothingIsKnownAFixedLimit)
{
    PointBudget budget(FakeQuery);
    EXPECT_EQ(budget.LimitBytes(), PointBudget::UnknownMemoryLimitBytes);
    EXPECT_EQ(FillUntilRefused(budget, 32 * MiB), PointBudget::UnknownMemoryLimitBytes);
}

TEST_F(Budget, AvailableMemoryKeepsItsMarginBeforeTheShareIsReached)
{
    // 64 GiB installed (a 16 GiB share) but only 600 MiB available: the
    // points may take what keeps 512 MiB available.
    fakeMemory = {64 * GiB, 600 * MiB, true};
    PointBudget budget(FakeQuery);
    const std::uint64_t held = FillUntilRefused(budget, 1 * MiB);
    EXPECT_EQ(held, 600 * MiB - PointBudget::SafetyMarginBytes);
}

TEST_F(Budget, AsksTheSystemAgainAsThePointsGrowAndBeforeRefusing)
{
    fakeMemory = {64 * GiB, 2 * GiB, true};
    PointBudget budget(FakeQuery);
    budget.Charge(1024);
    const int first = fakeQueries;
    for (int i = 0; i < 1000; ++i)
        budget.Charge(1024); // 1 MiB in all: below the reread step
    EXPECT_EQ(fakeQueries, first);
    budget.Charge(PointBudget::RereadBytes);
    EXPECT_EQ(fakeQueries, first + 1);

    // Another program takes memory: the next reading sees it.
    fakeMemory.availableBytes = PointBudget::SafetyMarginBytes + 1 * MiB;
    EXPECT_THROW(budget.Charge(PointBudget::RereadBytes), EOutOfMemory);
    // It gives the memory back: a charge that the last reading would refuse
    // is checked against a new one first.
    fakeMemory.availableBytes = 2 * GiB;
    const int before = fakeQueries;
    EXPECT_NO_THROW(budget.Charge(2 * MiB));
    EXPECT_EQ(fakeQueries, before + 1);
}

TEST_F(Budget, AReleaseAsksNothingAndGrowthCountsFromWhereThePointsFell)
{
    fakeMemory = {64 * GiB, 2 * GiB, true};
    PointBudget budget(FakeQuery);
    budget.Charge(64 * MiB);
    budget.Charge(1 * MiB); // read with 64 MiB held
    const int first = fakeQueries;
    budget.Release(65 * MiB); // a Clear of a long trace
    budget.Charge(1 * MiB);   // the next trace's first block
    EXPECT_EQ(fakeQueries, first);
    budget.Charge(PointBudget::RereadBytes - 2 * MiB); // grown RereadBytes - 1 MiB since the release
    EXPECT_EQ(fakeQueries, first);
    budget.Charge(1 * MiB); // RereadBytes since the release
    EXPECT_EQ(fakeQueries, first + 1);
}

TEST_F(Budget, ASetLimitReplacesTheShareUntilCleared)
{
    fakeMemory.physicalBytes = 8 * GiB;
    PointBudget budget(FakeQuery);
    budget.SetLimitBytes(1000);
    EXPECT_EQ(budget.LimitBytes(), 1000u);
    budget.Charge(1000);
    EXPECT_THROW(budget.Charge(1), EOutOfMemory);
    budget.SetLimitBytes(0);
    EXPECT_EQ(budget.LimitBytes(), 2 * GiB);
}

// The program's budget with a small limit for one test.
class SmallGlobalBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5000; ++i)
            other_.PushBack(i);
        PointBudget::Global().SetLimitBytes(PointBudget::Global().HeldBytes() + Room);
    }
    void TearDown() override { PointBudget::Global().SetLimitBytes(0); }
    static constexpr std::uint64_t Room = 256 * 1024; // bytes
    // Held throughout: a store released twice would show as fewer bytes held
    // than before it.
    ChunkedValues other_;
};

TEST_F(SmallGlobalBudget, AStoreRefusesToGrowAndKeepsItsValues)
{
    const std::uint64_t before = PointBudget::Global().HeldBytes();
    {
        M4Index index;
        ChunkedValues xs;
        std::size_t n = 0;
        try {
            for (;; ++n) {
                xs.PushBack(static_cast<double>(n));
                try {
                    index.Append(-static_cast<double>(n));
                } catch (...) {
                    xs.PopBack();
                    throw;
                }
            }
        } catch (const EOutOfMemory&) {
        }
        EXPECT_GT(n, ChunkedValues::ChunkSize); // the limit was reached past the first chunk
        ASSERT_EQ(xs.Size(), n);
        ASSERT_EQ(index.Size(), n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(index.Value(i), -static_cast<double>(i));
        EXPECT_EQ(index.Range(0, n - 1).min, -static_cast<double>(n - 1));
        EXPECT_LE(PointBudget::Global().HeldBytes(), before + Room);
        EXPECT_GE(PointBudget::Global().HeldBytes() + ChunkedValues::ChunkSize * sizeof(double), before + Room);
        // More room: the stores grow on from where they stopped.
        PointBudget::Global().SetLimitBytes(0);
        xs.PushBack(static_cast<double>(n));
        index.Append(-static_cast<double>(n));
        EXPECT_EQ(index.Range(0, n).min, -static_cast<double>(n));
        ChunkedValues moved(std::move(xs));
        EXPECT_EQ(moved.Back(), static_cast<double>(n));
        xs = std::move(moved);
        EXPECT_EQ(xs.Size(), n + 1);
    }
    // Freed stores give back every byte they charged.
    EXPECT_EQ(PointBudget::Global().HeldBytes(), before);
}

} // namespace
} // namespace vlnoska
