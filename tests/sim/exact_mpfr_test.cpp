#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/errors.h"
#include "sim/energy.h"
#include "sim/exactsolution.h"
#include "sim/oscillator.h"
#include "sim/runmeasure.h"
#include "sim/stepvalues.h"

// The exact solution, the energy, the difference x - x_exact, the periods and
// the energy's range of a table of runs (long ones, unstable ones, runaways,
// rest) against GNU MPFR at 256 bits on the runs' own doubles, each within the
// bound its header states. The method's period is held against the formula
// 2π·h / arccos(1 - ω²h²/2) itself, not the arc sine the program uses.
namespace vlnoska {
namespace {

// An MPFR number at 256 bits.
class Big {
public:
    Big() { mpfr_init2(v, 256); }
    explicit Big(double d) : Big() { mpfr_set_d(v, d, MPFR_RNDN); }
    ~Big() { mpfr_clear(v); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    double ToDouble() const { return mpfr_get_d(v, MPFR_RNDN); } // infinite beyond the range
    mpfr_t v;
};

// |a - b| as a double (b exact), a finite.
double Distance(double a, const Big& b)
{
    Big d(a);
    mpfr_sub(d.v, d.v, b.v, MPFR_RNDN);
    mpfr_abs(d.v, d.v, MPFR_RNDN);
    return d.ToDouble();
}

// The exact x(t) of the run's inputs.
void ExactX(Big& out, double m, double k, double x0, double t)
{
    if (k == 0) {
        mpfr_set_d(out.v, x0, MPFR_RNDN);
        return;
    }
    Big r(k);
    mpfr_div_d(r.v, r.v, m, MPFR_RNDN);
    const bool oscillates = mpfr_sgn(r.v) > 0;
    mpfr_abs(r.v, r.v, MPFR_RNDN);
    mpfr_sqrt(r.v, r.v, MPFR_RNDN);
    mpfr_mul_d(r.v, r.v, t, MPFR_RNDN);
    if (oscillates)
        mpfr_cos(out.v, r.v, MPFR_RNDN);
    else
        mpfr_cosh(out.v, r.v, MPFR_RNDN);
    mpfr_mul_d(out.v, out.v, x0, MPFR_RNDN);
}

void ExactEnergy(Big& out, double m, double k, double x, double v)
{
    Big a(m), b(k);
    mpfr_mul_d(a.v, a.v, v, MPFR_RNDN);
    mpfr_mul_d(a.v, a.v, v, MPFR_RNDN);
    mpfr_mul_d(b.v, b.v, x, MPFR_RNDN);
    mpfr_mul_d(b.v, b.v, x, MPFR_RNDN);
    mpfr_add(out.v, a.v, b.v, MPFR_RNDN);
    mpfr_div_ui(out.v, out.v, 2, MPFR_RNDN);
}

// The largest ratio of an error to its bound seen, per quantity.
struct Worst {
    double x = 0, difference = 0, energy = 0;
    void Note(double& slot, double error, double bound) { slot = std::max(slot, bound > 0 ? error / bound : 0); }
};

struct RunCase {
    double m, k, x0;     // kg, N/m, m
    std::uint64_t steps; // at most; an overflowing run ends at its fault
    std::uint64_t every; // steps checked: every this many
};

class ExactMpfr : public ::testing::TestWithParam<RunCase> { };

TEST_P(ExactMpfr, EveryValueIsWithinItsBound)
{
    const RunCase run = GetParam();
    const ExactSolution exact(run.m, run.k, run.x0);
    RunMeasure measure(run.m, run.k, run.x0);
    OscillatorState s;
    InitOscillator(s, run.m, run.k, run.x0);

    Big ref, start, ratio, lowRatio, highRatio, firstCrossing, lastCrossing, tmp;
    ExactEnergy(start, run.m, run.k, run.x0, 0);
    const bool hasStart = !mpfr_zero_p(start.v);
    std::uint64_t crossings = 0;
    double lastT = 0, lastX = 0;
    Worst worst;
    std::uint64_t n = 0;
    try {
        while (n < run.steps) {
            StepOscillator(s);
            ++n;
            measure.Add(n, s);
            // The measured period's crossings and the energy's ratio, exactly.
            if (n > 1 && lastX < 0 && s.x >= 0) {
                Big dt(s.t), share(-lastX), span(s.x);
                mpfr_sub_d(dt.v, dt.v, lastT, MPFR_RNDN);
                mpfr_sub_d(span.v, span.v, lastX, MPFR_RNDN);
                mpfr_div(share.v, share.v, span.v, MPFR_RNDN);
                mpfr_mul(dt.v, dt.v, share.v, MPFR_RNDN);
                mpfr_add_d(dt.v, dt.v, lastT, MPFR_RNDN);
                mpfr_set(crossings == 0 ? firstCrossing.v : lastCrossing.v, dt.v, MPFR_RNDN);
                if (crossings == 0)
                    mpfr_set(lastCrossing.v, dt.v, MPFR_RNDN);
                ++crossings;
            }
            lastT = s.t;
            lastX = s.x;
            if (hasStart) {
                ExactEnergy(ratio, run.m, run.k, s.x, s.v);
                mpfr_div(ratio.v, ratio.v, start.v, MPFR_RNDN);
                mpfr_sub_ui(ratio.v, ratio.v, 1, MPFR_RNDN);
                if (n == 1 || mpfr_less_p(ratio.v, lowRatio.v))
                    mpfr_set(lowRatio.v, ratio.v, MPFR_RNDN);
                if (n == 1 || mpfr_greater_p(ratio.v, highRatio.v))
                    mpfr_set(highRatio.v, ratio.v, MPFR_RNDN);
            }
            if (n % run.every != 0 && n != 1)
                continue;

            const StepValues values = ValuesOf(n, s, exact);
            SCOPED_TRACE(testing::Message() << "step " << n << ", t = " << s.t);
            ExactX(ref, run.m, run.k, run.x0, s.t);
            if (std::isinf(ref.ToDouble())) {
                EXPECT_EQ(values.xExact, ref.ToDouble());
            } else {
                const double bound = exact.DisplacementBound(s.t);
                const double error = Distance(values.xExact, ref);
                EXPECT_LE(error, bound) << "x_exact " << values.xExact;
                worst.Note(worst.x, error, bound);
                // x - x_exact, from the unrounded exact value.
                mpfr_d_sub(tmp.v, s.x, ref.v, MPFR_RNDN);
                if (std::isfinite(values.difference)) {
                    const double dBound = 0x1p-53 * std::fabs(values.difference) + exact.ExtendedBound(s.t);
                    const double dError = Distance(values.difference, tmp);
                    EXPECT_LE(dError, dBound) << "x - x_exact " << values.difference;
                    worst.Note(worst.difference, dError, dBound);
                }
            }
            ExactEnergy(ref, run.m, run.k, s.x, s.v);
            if (std::isfinite(values.E)) {
                const double bound = EnergyBound(run.m, run.k, s.x, s.v);
                const double error = Distance(values.E, ref);
                EXPECT_LE(error, bound) << "E " << values.E;
                worst.Note(worst.energy, error, bound);
            } else {
                EXPECT_TRUE(std::isinf(ref.ToDouble())) << "E overflowed early";
            }
        }
    } catch (const EOverflow&) {
        // The run's own end: everything up to its last step was checked.
    }
    ASSERT_GT(n, 0u);

    // The periods.
    if (const auto p = exact.Period()) {
        Big two(2);
        mpfr_const_pi(ref.v, MPFR_RNDN);
        mpfr_mul_ui(ref.v, ref.v, 2, MPFR_RNDN);
        Big q(run.m);
        mpfr_div_d(q.v, q.v, run.k, MPFR_RNDN);
        mpfr_sqrt(q.v, q.v, MPFR_RNDN);
        mpfr_mul(ref.v, ref.v, q.v, MPFR_RNDN);
        EXPECT_LE(Distance(*p, ref), exact.PeriodBound()) << "period " << *p;
    }
    {
        // 2π·h / arccos(1 - ω²h²/2), where 1 - ω²h²/2 lies in (-1, 1).
        Big arg(run.k);
        mpfr_div_d(arg.v, arg.v, run.m, MPFR_RNDN);
        mpfr_mul_d(arg.v, arg.v, TimeStep, MPFR_RNDN);
        mpfr_mul_d(arg.v, arg.v, TimeStep, MPFR_RNDN);
        mpfr_div_ui(arg.v, arg.v, 2, MPFR_RNDN);
        mpfr_ui_sub(arg.v, 1, arg.v, MPFR_RNDN);
        const bool oscillates = mpfr_cmp_si(arg.v, 1) < 0 && mpfr_cmp_si(arg.v, -1) > 0;
        ASSERT_EQ(exact.MethodPeriod().has_value(), oscillates);
        if (oscillates) {
            mpfr_acos(arg.v, arg.v, MPFR_RNDN);
            mpfr_const_pi(ref.v, MPFR_RNDN);
            mpfr_mul_ui(ref.v, ref.v, 2, MPFR_RNDN);
            mpfr_mul_d(ref.v, ref.v, TimeStep, MPFR_RNDN);
            mpfr_div(ref.v, ref.v, arg.v, MPFR_RNDN);
            EXPECT_LE(Distance(*exact.MethodPeriod(), ref), exact.MethodPeriodBound())
                << "method period " << *exact.MethodPeriod();
        }
    }
    ASSERT_EQ(measure.Crossings(), crossings);
    ASSERT_EQ(measure.MeasuredPeriod().has_value(), crossings >= 2);
    if (crossings >= 2) {
        mpfr_sub(ref.v, lastCrossing.v, firstCrossing.v, MPFR_RNDN);
        mpfr_div_ui(ref.v, ref.v, static_cast<unsigned long>(crossings - 1), MPFR_RNDN);
        EXPECT_LE(Distance(*measure.MeasuredPeriod(), ref), measure.MeasuredPeriodBound())
            << "measured period " << *measure.MeasuredPeriod();
    }
    // The energy's range against its start.
    const auto energy = measure.Energy();
    ASSERT_EQ(energy.has_value(), hasStart);
    if (energy) {
        if (std::isfinite(energy->low)) {
            EXPECT_LE(Distance(energy->low, lowRatio), energy->bound) << "lowest E/E(0) - 1 " << energy->low;
        }
        if (std::isfinite(energy->high))
            EXPECT_LE(Distance(energy->high, highRatio), energy->bound) << "highest E/E(0) - 1 " << energy->high;
        else
            EXPECT_TRUE(std::isinf(highRatio.ToDouble()));
    }
    std::printf("%g %g %g: %llu steps, worst error/bound: x_exact %.3g, x - x_exact %.3g, E %.3g\n", run.m, run.k,
                run.x0, static_cast<unsigned long long>(n), worst.x, worst.difference, worst.energy);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExactMpfr,
                         ::testing::Values(RunCase{1, 1, 15, 200000, 1},    // the defaults, 10^4 s
                                           RunCase{1, 1, 15, 4000000, 401}, // 2·10^5 s: the phase reaches 2·10^5 rad
                                           RunCase{0.37, 399.975, -3, 100000, 1}, // k/m = 1081
                                           RunCase{1, 1599, 15, 100000, 1},       // the last stable integer k
                                           RunCase{1, 1600, 15, 3000, 1},         // linear growth
                                           RunCase{1, 1601, 15, 100000, 1},       // exponential, to the overflow
                                           RunCase{-1, 1, 15, 5000, 1},           // runaway
                                           RunCase{1, -4, 2, 100000, 1},          // runaway to the overflow
                                           RunCase{1, 0, 15, 100, 1},             // rest
                                           RunCase{2.5, 1e-6, 3, 20000, 1},   // a slow oscillation, less than a period
                                           RunCase{1e-3, 1e3, 1e-3, 1000, 1}, // k/m = 10^6: overflows within steps
                                           RunCase{1e-150, 1e150, 1, 1000,
                                                   1},                 // ω = 10^150: one step before it overflows
                                           RunCase{3, 7, 0, 100, 1})); // x0 = 0: at rest, E(0) = 0

} // namespace
} // namespace vlnoska
