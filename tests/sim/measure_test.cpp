#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "sim/energy.h"
#include "sim/exactsolution.h"
#include "sim/oscillator.h"
#include "sim/runmeasure.h"
#include "sim/runreplay.h"
#include "sim/stepvalues.h"

// What a run measures: its replay, the exact solution, the energy, the
// periods and the table's rows. These run on every processor the Qt-free part
// runs on, so the literals below hold every build to the same bits: the
// correctly rounded true values (from 4000-bit arithmetic) wherever the
// bound is below half a last place, the x87's bits elsewhere. The bounds
// themselves are checked against GNU MPFR in exact_mpfr_tests.
namespace vlnoska {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

::testing::AssertionResult SameBits(double actual, double expected)
{
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << " (bits 0x" << std::hex
                                         << std::bit_cast<std::uint64_t>(actual) << "), expected " << expected;
}

TEST(ExactSolution, GivesTheCorrectlyRoundedValueOnEveryProcessor)
{
    struct Case {
        double m, k, x0, t, x;
    };
    const Case table[] = {
        {1, 1, 15, 0.05, 14.981253905924493},
        {1, 1, 15, 49.9999999999993, 14.47449042737893},
        {1, 1, 15, 500000.0500001, -14.87578582006122}, // a long run's phase, 5·10^5 rad
        // Where ω·t is large, its rounding to 64 bits moves x by more than a
        // double's last place (within the bound, which grows with ω·t): the
        // x87's bits, which every processor must give too.
        {1, 1601, 15, 100.0, 6.2743296935328718},                // true: 6.274329693532869
        {1e-300, 1e300, 1, 3.0, 0.16309039045659121},            // ω·t = 3·10^300: deep in the table of 2/π
        {0.37, 1599.9, -0.001, 1234.5, -0.00047910732997372916}, // true: -0.0004791073299737236
        {-1, 1, 15, 2.5, 91.98434219495529},                     // cosh
        {1, -1, -2, 700.0, -1.0142320547350045e+304},
        {1, -1, 15, 720.0, Inf}, // beyond the double range
        {1, 0, 15, 5.0, 15.0},   // at rest
        {2.5, 1e-6, 3, 77.7, 2.9963783549187326},
        {1, 1, 15, 0, 15.0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.k << " " << c.x0 << " at " << c.t);
        EXPECT_TRUE(SameBits(ExactSolution(c.m, c.k, c.x0).Displacement(c.t), c.x));
    }
    EXPECT_EQ(ExactSolution(0, 1, 15).GetKind(), ExactSolution::Kind::None);
    EXPECT_TRUE(std::isnan(ExactSolution(0, 1, 15).Displacement(1)));
}

TEST(ExactSolution, PeriodsExactAndOfTheMethod)
{
    struct Case {
        double m, k;
        std::optional<double> period, method;
    };
    const Case table[] = {
        {1, 1, 6.283185307179586, 6.282530692772069},
        {1, 1599, 0.1571287430864046, 0.10161746063172643},
        {0.5, 799, 0.1571778995847404, 0.10230310893868301},
        {2.5, 1e-6, 9934.588265796101, 9934.58826538216},
        // ω·h/2 > 1 (dt is a little above 0.05 s): the method has no period.
        {1, 1600, 0.15707963267948966, std::nullopt},
        {1, 1601, 0.15703056829201145, std::nullopt},
        {-1, 1, std::nullopt, std::nullopt},
        {1, 0, std::nullopt, std::nullopt},
        {0, 1, std::nullopt, std::nullopt},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.k);
        const ExactSolution exact(c.m, c.k, 1);
        ASSERT_EQ(exact.Period().has_value(), c.period.has_value());
        if (c.period) {
            EXPECT_TRUE(SameBits(*exact.Period(), *c.period));
        }
        ASSERT_EQ(exact.MethodPeriod().has_value(), c.method.has_value());
        if (c.method) {
            EXPECT_TRUE(SameBits(*exact.MethodPeriod(), *c.method));
        }
    }
}

// The lowest and highest x over an interval: its ends and the cosine's
// extremes inside, found from the quarter turns of both ends.
TEST(ExactSolution, ExtremesOverAnIntervalIncludeTheCosinesTurningPoints)
{
    const ExactSolution unit(1, 1, 2);   // x = 2 cos t
    const ExactSolution below(1, 1, -2); // x = -2 cos t
    struct Case {
        const ExactSolution* exact;
        double t0, t1;
        double low, high;
    };
    const double pi = 3.141592653589793;
    const Case table[] = {
        {&unit, 0.5, 1.0, 2 * std::cos(1.0), 2 * std::cos(0.5)}, // falling, no extreme
        {&unit, 3.0, 3.5, -2, 2 * std::cos(3.5)},                // through π: the minimum
        {&unit, 6.0, 6.5, 2 * std::cos(6.0), 2},                 // through 2π: the maximum
        {&unit, 1.0, 1.0 + pi, -2, 2 * std::cos(1.0)},           // one π wide: only π inside
        {&unit, 3.0, 3.0 + pi + 0.2, -2, 2},                     // π and 2π inside
        {&unit, 0.1, 10.0, -2, 2},                               // more than 2π
        {&below, 3.0, 3.5, 2 * -std::cos(3.5), 2},               // the sign of x0 swaps them
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.t0 << " .. " << c.t1);
        const ExactSolution::Span span = c.exact->Extremes(c.t0, c.t1);
        const double a = c.exact->Displacement(c.t0);
        const double b = c.exact->Displacement(c.t1);
        EXPECT_NEAR(span.low, c.low, 1e-15);
        EXPECT_NEAR(span.high, c.high, 1e-15);
        EXPECT_LE(span.low, std::min(a, b));
        EXPECT_GE(span.high, std::max(a, b));
    }
    // cosh rises: the ends.
    const ExactSolution runaway(-1, 1, -3);
    const ExactSolution::Span rising = runaway.Extremes(1, 2);
    EXPECT_EQ(rising.low, runaway.Displacement(2));
    EXPECT_EQ(rising.high, runaway.Displacement(1));
}

TEST(Energy, IsHalfMassTimesVelocitySquaredPlusHalfStiffnessTimesDisplacementSquared)
{
    EXPECT_EQ(Energy(1, 1, 15, 0), 112.5);
    EXPECT_EQ(Energy(2, 8, 1, 3), 13.0);  // 9 + 4
    EXPECT_EQ(Energy(-1, 1, 0, 2), -2.0); // a negative mass's kinetic energy
    // 1e200² is far beyond double, not beyond extended: the sum overflows
    // only in its rounding to double.
    EXPECT_EQ(Energy(1, 1, 1e200, 0), Inf);
    EXPECT_EQ(Energy(1, -1, 1e200, 1e200), 0.0);
    EXPECT_TRUE(SameBits(Energy(1, 1, 14.9625, -0.75), 112.219453125));
}

// Random access to any step gives the state of stepping there, F and a of
// that very step included (a step on a checkpoint takes its F and a from the
// step, not from the checkpoint).
TEST(RunReplay, EveryStepEqualsTheRunsOwnBitForBit)
{
    constexpr std::uint64_t Steps = 3000;
    std::vector<OscillatorState> run;
    OscillatorState s;
    InitOscillator(s, 0.37, 1599.9 / 4, -3);
    for (std::uint64_t n = 1; n <= Steps; ++n) {
        StepOscillator(s);
        run.push_back(s);
    }
    RunReplay replay(0.37, 1599.9 / 4, -3);
    std::mt19937 random(5);
    std::vector<std::uint64_t> order;
    for (std::uint64_t n = 1; n <= Steps; n += 97)
        order.push_back(n);
    order.push_back(Steps);
    for (std::uint64_t j = 1; j * RunReplay::CheckpointInterval <= Steps; ++j)
        for (const std::uint64_t n : {j * 256 - 1, j * 256, j * 256 + 1})
            order.push_back(n);
    std::shuffle(order.begin(), order.end(), random);
    for (const std::uint64_t n : order) {
        SCOPED_TRACE(n);
        const OscillatorState got = replay.At(n);
        const OscillatorState& want = run[static_cast<std::size_t>(n - 1)];
        for (const auto field :
             {&OscillatorState::F, &OscillatorState::a, &OscillatorState::v, &OscillatorState::x, &OscillatorState::t})
            EXPECT_TRUE(SameBits(got.*field, want.*field));
    }
    EXPECT_EQ(replay.Reached(), Steps);
    EXPECT_EQ(replay.Measure().Steps(), Steps);
}

TEST(RunReplay, AdvancesWithinItsBudgetAndLimitAndStopsAtTheRunsFault)
{
    RunReplay replay(1, 1, 15);
    EXPECT_EQ(replay.Advance(1000, 300), 300u);
    EXPECT_EQ(replay.Advance(1000, 300), 600u);
    EXPECT_EQ(replay.Advance(700, 300), 700u);
    EXPECT_EQ(replay.Advance(700, 300), 700u);
    // 24 bytes for every 256 steps.
    RunReplay longRun(1, 1, 15);
    longRun.Advance(1'000'000, 1'000'000);
    EXPECT_LT(longRun.MemoryBytes(), sizeof(RunReplay) + 24 * (1'000'000 / 256 + 1) * 2);
    // A run that overflows: its replay meets the same error at the same step.
    RunReplay growing(1, 1601, 15);
    OscillatorState s;
    InitOscillator(s, 1, 1601, 15);
    std::uint64_t completed = 0;
    try {
        for (;;) {
            StepOscillator(s);
            ++completed;
        }
    } catch (const EOverflow&) {
    }
    EXPECT_NO_THROW(growing.At(completed));
    EXPECT_THROW(growing.At(completed + 1), EOverflow);
}

TEST(RunMeasure, InterpolatesUpwardCrossingsAndKeepsTheEnergysRange)
{
    RunMeasure measure(1, 1, -1); // E(0) = 0.5 J
    auto add = [&measure](std::uint64_t n, double t, double x, double v) {
        OscillatorState s;
        s.t = t;
        s.x = x;
        s.v = v;
        measure.Add(n, s);
    };
    add(1, 1, -1, 0);   // ε = 0
    add(2, 2, 3, 0);    // up through 0 at t = 1.25; ε = 4.5 / 0.5 - 1 = 8
    add(3, 3, -2, 1);   // down: no crossing; ε = 2.5 / 0.5 - 1 = 4
    add(4, 4, 0, 1);    // up, reaching 0 at t = 4; ε = 0
    add(5, 5, 0.5, 0);  // ε = -0.75
    add(6, 6, -0.5, 0); // ε = -0.75 again: the first step is kept
    add(7, 7, 1, 0);    // up at 6 + 1/3
    EXPECT_EQ(measure.Crossings(), 3u);
    ASSERT_TRUE(measure.MeasuredPeriod());
    EXPECT_DOUBLE_EQ(*measure.MeasuredPeriod(), (6 + 1.0 / 3 - 1.25) / 2);
    const auto energy = measure.Energy();
    ASSERT_TRUE(energy);
    EXPECT_EQ(energy->low, -0.75);
    EXPECT_EQ(energy->lowStep, 5u);
    EXPECT_EQ(energy->high, 8.0);
    EXPECT_EQ(energy->highStep, 2u);
    // One crossing is no period; E(0) = 0 has no ratio.
    RunMeasure once(1, 1, -1);
    OscillatorState s;
    s.x = -1;
    once.Add(1, s);
    s.x = 1;
    s.t = 1;
    once.Add(2, s);
    EXPECT_FALSE(once.MeasuredPeriod());
    EXPECT_FALSE(RunMeasure(1, 1, 0).Energy());
    EXPECT_FALSE(RunMeasure(1, 0, 5).Energy());
}

TEST(StepValues, RowsAsTheTableAndVlnoskaSimWriteThem)
{
    OscillatorState s;
    InitOscillator(s, 1, 1, 15);
    StepOscillator(s);
    const ExactSolution exact(1, 1, 15);
    const StepValues values = ValuesOf(1, s, exact);
    std::string text;
    AppendStepValuesHeader(text, ",");
    AppendStepValues(text, values, ",", ".");
    EXPECT_EQ(text,
              "step,t,x,v,F,a,E,x_exact,x-x_exact\n"
              "1,0.05,14.9625,-0.75,-15,-15,112.219453125,14.981253905924493,-0.01875390592449334\n");
    text.clear();
    AppendStepValues(text, values, "\t", ",");
    EXPECT_EQ(text, "1\t0,05\t14,9625\t-0,75\t-15\t-15\t112,219453125\t14,981253905924493\t-0,01875390592449334\n");
    text.clear();
    for (const double v : {Inf, -Inf, std::numeric_limits<double>::quiet_NaN(), 1e-310, 1.5e20}) {
        AppendValue(text, v, ",");
        text += ' ';
    }
    EXPECT_EQ(text, "inf -inf nan 1e-310 1,5e+20 ");
}

} // namespace
} // namespace vlnoska
