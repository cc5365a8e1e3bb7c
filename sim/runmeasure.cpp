/*
 * Condenses a run into a period and an energy range without keeping its points. The constructor
 * fixes E(0), Add folds in each state, and the getters derive results from the running values.
 * Steps must arrive in order, because a crossing is found between two successive calls.
 */
#include "sim/runmeasure.h"

#include <cmath>
#include <limits>

#include "sim/energy.h"

namespace vlnoska {

RunMeasure::RunMeasure(double m, double k, double x0)
    : m_(m),
      k_(k),
      startEnergy_(EnergyExtended(m, k, x0, 0)),
      hasStart_(!(startEnergy_ == Extended(0))),
      lastRatio_(std::numeric_limits<double>::quiet_NaN())
{
}

void RunMeasure::Add(std::uint64_t step, const OscillatorState& s)
{
    // Strict on the left, inclusive on the right: x = -1, 0, 1 counts one crossing, and the
    // divisor below stays positive. From (2 s, -1 m) to (2.4 s, 3 m) it lies at 2 + 0.4·1/4 = 2.1
    // s.
    if (steps_ > 0 && lastX_ < 0 && s.x >= 0) {
        const Extended ta = Extended(lastT_);
        const Extended xa = Extended(lastX_);
        const Extended crossing = ta + (Extended(s.t) - ta) * ((-xa) / (Extended(s.x) - xa)); // s
        if (crossings_ == 0)
            firstCrossing_ = crossing;
        lastCrossing_ = crossing;
        crossingT_ = s.t;
        ++crossings_;
    }
    lastT_ = s.t;
    lastX_ = s.x;
    ++steps_;

    // Crossings are already counted here; only the division by E(0) is skipped, so lastRatio_
    // stays NaN.
    if (!hasStart_)
        return;
    const Extended e = EnergyExtended(m_, k_, s.x, s.v);
    const double ratio = RoundToDouble(e / startEnergy_ - Extended(1));
    lastRatio_ = ratio;
    const double size = 0.5 * (std::fabs(m_) * s.v * s.v + std::fabs(k_) * s.x * s.x); // J, for the bound
    const double bound
        = 0x1p-53 * std::fabs(ratio) + 0x1p-60 * (1 + (size + std::fabs(RoundToDouble(e))) / std::fabs(StartEnergy()));
    if (steps_ == 1) {
        energy_ = {ratio, ratio, step, step, bound};
        return;
    }
    if (ratio < energy_.low) {
        energy_.low = ratio;
        energy_.lowStep = step;
    }
    if (ratio > energy_.high) {
        energy_.high = ratio;
        energy_.highStep = step;
    }
    // A NaN fails every comparison, so it is tested for explicitly; once stored, it stays.
    if (bound > energy_.bound || std::isnan(bound))
        energy_.bound = bound;
}

std::optional<double> RunMeasure::MeasuredPeriod() const
{
    if (crossings_ < 2)
        return std::nullopt;
    // Crossings bound one period fewer than their count: four from 2 s to 20 s give 18/3 = 6 s.
    return RoundToDouble((lastCrossing_ - firstCrossing_) / Extended(static_cast<double>(crossings_ - 1)));
}

double RunMeasure::MeasuredPeriodBound() const
{
    const std::optional<double> p = MeasuredPeriod();
    if (!p)
        return std::numeric_limits<double>::infinity();
    return 0x1p-53 * *p + 0x1p-60 * (crossingT_ + TimeStep) / static_cast<double>(crossings_ - 1);
}

std::optional<RunMeasure::EnergyRange> RunMeasure::Energy() const
{
    if (!hasStart_ || steps_ == 0)
        return std::nullopt;
    return energy_;
}

double RunMeasure::StartEnergy() const
{
    return RoundToDouble(startEnergy_);
}

} // namespace vlnoska
