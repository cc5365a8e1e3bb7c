#include "sim/oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <typeinfo>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/core/errors.h"
#include "platform/core/extended.h"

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

#ifdef VLNOSKA_NATIVE_EXTENDED
// The step with SoftExtended (what a processor without the x87 runs, and what
// sim-bench times beside the native step) gives the x87's bits: bounded,
// diverging and faulting runs.
TEST(StepOscillator, SoftExtendedStepGivesTheNativeBits)
{
    struct Case {
        double m, k, x; // kg, N/m, m
        int steps;
    };
    for (const Case c : {Case{1, 1, 15, 5000}, Case{0.37, 1599.9, -0.001, 5000}, Case{1, 1601, 15, 3000},
                         Case{-1, 1, 15, 20000}, Case{1e-310, 1e-300, 4.9e-324, 2000}, Case{0, 1, 15, 1}}) {
        SCOPED_TRACE("m=" + std::to_string(c.m) + " k=" + std::to_string(c.k) + " x=" + std::to_string(c.x));
        OscillatorState native = Started(c.m, c.k, c.x);
        OscillatorState soft = native;
        for (int i = 0; i < c.steps; ++i) {
            bool nativeFailed = false;
            bool softFailed = false;
            try {
                StepOscillator(native);
            } catch (const Error&) {
                nativeFailed = true;
            }
            try {
                StepWith<SoftExtended>(soft);
            } catch (const Error&) {
                softFailed = true;
            }
            ASSERT_EQ(nativeFailed, softFailed) << "step " << i + 1;
            for (double OscillatorState::*field : {&OscillatorState::F, &OscillatorState::a, &OscillatorState::v,
                                                   &OscillatorState::x, &OscillatorState::t})
                ASSERT_TRUE(SameBits(soft.*field, native.*field)) << "step " << i + 1;
            if (nativeFailed)
                break;
        }
    }
}
#endif

// The error's type, for a table of cases.
template <class E>
bool Is(const Error& error)
{
    return dynamic_cast<const E*>(&error) != nullptr;
}

TEST(StepOscillator, ErrorsCarryTheirMessages)
{
    struct Case {
        double m, k, x; // kg, N/m, m
        bool (*is)(const Error&);
        const char* message;
    };
    const Case cases[] = {
        {0, 1, 15, Is<EZeroDivide>, "Floating point division by zero"},
        {0, 0, 15, Is<EInvalidOp>, "Invalid floating point operation"},
        {1e-310, 1, 15, Is<EOverflow>, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        OscillatorState s = Started(c.m, c.k, c.x);
        try {
            StepOscillator(s);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(c.is(e)) << typeid(e).name();
            EXPECT_STREQ(e.what(), c.message);
        }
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

// The floating-point unit's control state, read from the registers themselves
// (glibc's fegetexcept and its fenv_t fields are not portable, and MinGW's
// fegetenv leaves the MXCSR field unwritten): the x87 control word and the
// MXCSR on x86, the FPCR on ARM; the sticky exception flags are left out.
// WebAssembly has no such state.
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
struct FloatingPointControl {
    unsigned x87 = 0;
    unsigned simd = 0;
    friend bool operator==(const FloatingPointControl&, const FloatingPointControl&) = default;
    friend void PrintTo(const FloatingPointControl& control, std::ostream* out)
    {
        *out << std::hex << "x87 0x" << control.x87 << ", SSE/FPCR 0x" << control.simd << std::dec;
    }
};
#endif

#if defined(__x86_64__) || defined(__i386__)
FloatingPointControl ReadFloatingPointControl()
{
    std::uint16_t controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    constexpr unsigned MxcsrFlags = 0x3F; // sticky exception flags, not control
    return {controlWord, _mm_getcsr() & ~MxcsrFlags};
}

// A fault is trapped where its mask bit is clear: bits 0-5 of the x87
// control word, bits 7-12 of the MXCSR.
bool TrapsEnabled(const FloatingPointControl& control)
{
    return (control.x87 & 0x3F) != 0x3F || (control.simd & 0x1F80) != 0x1F80;
}
#elif defined(__aarch64__)
FloatingPointControl ReadFloatingPointControl()
{
    std::uint64_t fpcr = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    return {0, static_cast<unsigned>(fpcr)};
}

// A fault is trapped where its enable bit is set: IOE, DZE, OFE, UFE, IXE
// (bits 8-12) and IDE (bit 15) of the FPCR.
bool TrapsEnabled(const FloatingPointControl& control)
{
    return (control.simd & 0x9F00) != 0;
}
#endif

// The environment after a fault is the one before it: a later run computes
// exactly like a first one. No fault is ever trapped by hardware.
TEST(StepOscillator, FaultsLeaveTheFloatingPointEnvironmentAlone)
{
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
    const FloatingPointControl before = ReadFloatingPointControl();
    EXPECT_FALSE(TrapsEnabled(before)) << "hardware floating-point traps are enabled";
#endif
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(before.x87 & 0x0300, 0x0300u) << "x87 precision control is not 64-bit";
#endif

    for (double m : {0.0, 1e-310}) {
        OscillatorState faulty = Started(m, 1, 15);
        EXPECT_THROW(StepOscillator(faulty), Error);
        OscillatorState zero = Started(0, 0, 0);
        EXPECT_THROW(StepOscillator(zero), EInvalidOp);
    }

#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
    EXPECT_EQ(ReadFloatingPointControl(), before);
#endif
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);

    OscillatorState s = Started(1, 1, 15);
    StepOscillator(s);
    StepOscillator(s);
    EXPECT_TRUE(SameBits(s.v, -1.4981250000000002));
}

} // namespace
} // namespace vlnoska
