#include "sim/oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/errors.h"

namespace vlnoska {
namespace {

// Bit-exact comparison: equal doubles with different bits (0 and -0) differ here.
::testing::AssertionResult SameBits(double actual, double expected)
{
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << std::to_string(actual) << " (bits 0x" << std::hex
                                         << std::bit_cast<std::uint64_t>(actual) << "), expected 0x"
                                         << std::bit_cast<std::uint64_t>(expected);
}

OscillatorState Started(double m, double k, double x)
{
    OscillatorState s;
    InitOscillator(s, m, k, x);
    return s;
}

TEST(TimeStep, IsTheDoubleNearestToFiveHundredths)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TimeStep), 0x3FA999999999999AULL);
    EXPECT_EQ(TimeStep, 0.05);
}

TEST(InitOscillator, SetsInputsAndRestartsTimeButLeavesForceAndAcceleration)
{
    OscillatorState s;
    s.F = 3;
    s.a = 4;
    s.v = 7;
    s.t = 9;
    InitOscillator(s, 2, -5, 1e-310);
    EXPECT_EQ(s.m, 2);
    EXPECT_EQ(s.k, -5);
    EXPECT_EQ(s.x, 1e-310);
    EXPECT_EQ(s.v, 0);
    EXPECT_EQ(s.t, 0);
    EXPECT_TRUE(SameBits(s.dt, TimeStep));
    EXPECT_EQ(s.F, 3);
    EXPECT_EQ(s.a, 4);
}

// The default run with the reference values; plain double arithmetic would
// differ in the last place at steps 2 and 22.
TEST(StepOscillator, DefaultRunMatchesReferenceValuesBitForBit)
{
    struct Expect {
        int step;
        double t, v, x;
        bool checkV;
    };
    const Expect table[] = {
        {1, 0.05, -0.75, 14.9625, true},
        {2, 0.1, -1.4981250000000002, 14.88759375, true},
        {3, 0.15000000000000002, -2.2425046875000003, 14.775468515625, true},
        {22, 1.1000000000000003, 0, 6.468082835869496, false},
        {1000, 49.9999999999993, 0, 14.591331889924447, false},
    };
    OscillatorState s = Started(1, 1, 15);
    int step = 0;
    for (const Expect& e : table) {
        while (step < e.step) {
            StepOscillator(s);
            ++step;
        }
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_TRUE(SameBits(s.t, e.t));
        EXPECT_TRUE(SameBits(s.x, e.x));
        if (e.checkV) {
            EXPECT_TRUE(SameBits(s.v, e.v));
        }
        EXPECT_TRUE(SameBits(s.dt, TimeStep));
    }
    EXPECT_NE(-1.4981250000000002, -1.498125); // the reference really is the extended result
    EXPECT_NE(6.468082835869496, 6.468082835869497);

    // Time drifts below n * 0.05: the first t above 50 comes at step 1001.
    EXPECT_LT(s.t, 50.0);
    StepOscillator(s);
    EXPECT_TRUE(SameBits(s.t, 50.049999999999294));
}

TEST(StepOscillator, DefaultRunStaysWithinReferenceBounds)
{
    OscillatorState s = Started(1, 1, 15);
    double lo = s.x;
    double hi = s.x;
    for (int i = 0; i < 1400; ++i) {
        StepOscillator(s);
        lo = std::min(lo, s.x);
        hi = std::max(hi, s.x);
    }
    EXPECT_TRUE(SameBits(lo, -15.004678821333922));
    EXPECT_TRUE(SameBits(hi, 15.00468899150781));
}

TEST(StepOscillator, ZeroStiffnessOrZeroDisplacementStaysPut)
{
    struct Case {
        double k, x;
    };
    for (const Case c : {Case{0, 15}, Case{1, 0}, Case{-3, 0}}) {
        SCOPED_TRACE("k=" + std::to_string(c.k) + " x=" + std::to_string(c.x));
        OscillatorState s = Started(2, c.k, c.x);
        for (int i = 0; i < 200; ++i) {
            StepOscillator(s);
            ASSERT_EQ(s.F, 0);
            ASSERT_EQ(s.a, 0);
            ASSERT_EQ(s.v, 0);
            ASSERT_EQ(s.x, c.x);
        }
    }
}

// Faults in a single step: which error, which fields got their new value, and
// that the failing update and those after it stored nothing.
TEST(StepOscillator, FaultStoresTheUpdatesBeforeItAndNothingElse)
{
    constexpr double Max = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        OscillatorState start; // F, a, m, k, v, x, t, dt
        int failingUpdate;     // 1..4
        enum { ZeroDivide, Invalid, Overflow } error;
        double newF, newA, newV; // expected for the updates before the failing one
    };
    const Case table[] = {
        {"m=0", {7, 8, 0, 1, 0, 15, 0, TimeStep}, 2, Case::ZeroDivide, -15, 0, 0},
        {"m=-0", {7, 8, -0.0, 2, 0, 1, 0, TimeStep}, 2, Case::ZeroDivide, -2, 0, 0},
        {"0/0, k=0", {7, 8, 0, 0, 0, 15, 0, TimeStep}, 2, Case::Invalid, -0.0, 0, 0},
        {"0/0, x=0", {7, 8, 0, 1, 0, 0, 0, TimeStep}, 2, Case::Invalid, -0.0, 0, 0},
        {"subnormal mass", {7, 8, 1e-310, 1, 0, 15, 0, TimeStep}, 2, Case::Overflow, -15, 0, 0},
        {"force", {7, 8, 1, 1e300, 0, 1e10, 0, TimeStep}, 1, Case::Overflow, 0, 0, 0},
        {"velocity", {7, 8, 1, 1, Max, -1e308, 0.5, TimeStep}, 3, Case::Overflow, 1e308, 1e308, 0},
        {"displacement", {7, 8, 1, 0, 1e300, Max, 0.5, TimeStep}, 4, Case::Overflow, -0.0, -0.0, 1e300},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        OscillatorState s = c.start;
        switch (c.error) {
        case Case::ZeroDivide:
            EXPECT_THROW(StepOscillator(s), EZeroDivide);
            break;
        case Case::Invalid:
            EXPECT_THROW(StepOscillator(s), EInvalidOp);
            break;
        case Case::Overflow:
            EXPECT_THROW(StepOscillator(s), EOverflow);
            break;
        }
        EXPECT_TRUE(SameBits(s.F, c.failingUpdate > 1 ? c.newF : c.start.F));
        EXPECT_TRUE(SameBits(s.a, c.failingUpdate > 2 ? c.newA : c.start.a));
        EXPECT_TRUE(SameBits(s.v, c.failingUpdate > 3 ? c.newV : c.start.v));
        EXPECT_TRUE(SameBits(s.x, c.start.x));
        EXPECT_TRUE(SameBits(s.t, c.start.t));
        EXPECT_TRUE(SameBits(s.m, c.start.m));
        EXPECT_TRUE(SameBits(s.k, c.start.k));
    }
}

TEST(StepOscillator, ErrorsCarryTheirMessages)
{
    OscillatorState s = Started(0, 1, 15);
    try {
        StepOscillator(s);
        FAIL() << "no error";
    } catch (const EZeroDivide& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    s = Started(0, 0, 15);
    try {
        StepOscillator(s);
        FAIL() << "no error";
    } catch (const EInvalidOp& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    s = Started(1e-310, 1, 15);
    try {
        StepOscillator(s);
        FAIL() << "no error";
    } catch (const EOverflow& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST(StepOscillator, JustBelowStabilityLimitStaysBounded)
{
    OscillatorState s = Started(1, 1599, 15);
    double peak = 0;
    for (int i = 0; i < 3000; ++i) {
        StepOscillator(s);
        peak = std::max(peak, std::fabs(s.x));
    }
    EXPECT_GT(peak, 599.0);
    EXPECT_LE(peak, 600.0); // 15 * 40, the bound x0 / sqrt(1 - w^2 h^2 / 4)
}

TEST(StepOscillator, AtStabilityLimitGrowsLinearlyAndAlternates)
{
    OscillatorState s = Started(1, 1600, 15);
    StepOscillator(s);
    EXPECT_EQ(s.x, -45);
    StepOscillator(s);
    EXPECT_EQ(s.x, 75);
    for (int n = 3; n <= 200; ++n) {
        StepOscillator(s);
        const double expected = (n % 2 ? -15.0 : 15.0) * (2 * n + 1);
        ASSERT_NEAR(s.x, expected, std::fabs(expected) * 1e-9) << "step " << n;
        ASSERT_NE(s.x, expected) << "step " << n << ": dt is not exactly 0.05";
    }
}

TEST(StepOscillator, AboveStabilityLimitGrowsExponentially)
{
    OscillatorState s = Started(1, 1601, 15);
    for (int i = 0; i < 3000; ++i)
        StepOscillator(s);
    EXPECT_NEAR(s.x / 4.2e67, 1.0, 0.01);
}

// k/m < 0 runs away monotonically until a store overflows; the faulting step
// leaves x and t as they were, and every field stays finite.
TEST(StepOscillator, NegativeMassRunsAwayMonotonicallyUntilOverflow)
{
    OscillatorState s = Started(-1, 1, 15);
    int steps = 0;
    double previousX = s.x;
    OscillatorState before;
    try {
        for (;;) {
            before = s;
            StepOscillator(s);
            ++steps;
            ASSERT_GT(s.x, previousX) << "step " << steps;
            previousX = s.x;
        }
    } catch (const EOverflow&) {
    }
    EXPECT_GT(steps, 1000);
    EXPECT_EQ(s.x, before.x);
    EXPECT_EQ(s.t, before.t);
    for (double field : {s.F, s.a, s.v, s.x, s.t})
        EXPECT_TRUE(std::isfinite(field));
}

// The environment after a fault is the one before it: a later run computes
// exactly like a first one. No fault is ever trapped by hardware.
TEST(StepOscillator, FaultsLeaveTheFloatingPointEnvironmentAlone)
{
    std::fenv_t before;
    ASSERT_EQ(std::fegetenv(&before), 0);
#ifdef __GLIBC__ // WebAssembly has no floating-point traps, and no fegetexcept
    EXPECT_EQ(fegetexcept(), 0) << "hardware floating-point traps are enabled";
#endif
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(before.__control_word & 0x0300, 0x0300) << "x87 precision control is not 64-bit";
#endif

    for (double m : {0.0, 1e-310}) {
        OscillatorState faulty = Started(m, 1, 15);
        EXPECT_THROW(StepOscillator(faulty), Error);
        OscillatorState zero = Started(0, 0, 0);
        EXPECT_THROW(StepOscillator(zero), EInvalidOp);
    }

    std::fenv_t after;
    ASSERT_EQ(std::fegetenv(&after), 0);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(after.__control_word, before.__control_word);
    constexpr unsigned MxcsrFlags = 0x3F; // sticky exception flags, not control
    EXPECT_EQ(after.__mxcsr & ~MxcsrFlags, before.__mxcsr & ~MxcsrFlags);
#elif defined(__aarch64__)
    EXPECT_EQ(after.__fpcr, before.__fpcr); // control, not the sticky flags of __fpsr
#endif
#ifdef __GLIBC__
    EXPECT_EQ(fegetexcept(), 0);
#endif
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);

    OscillatorState s = Started(1, 1, 15);
    StepOscillator(s);
    StepOscillator(s);
    EXPECT_TRUE(SameBits(s.v, -1.4981250000000002));
}

} // namespace
} // namespace vlnoska
