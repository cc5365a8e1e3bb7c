#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/extended.h"
#include "sim/oscillator.h"

// What a run's own points measure, gathered step by step: its period from the
// upward zero crossings of x, and the range of its energy against the start,
// E(t)/E(0) - 1. Fed the state after every step in order (step 1 first).
//
// A crossing lies between two points with x < 0 and then x >= 0, at the t
// where the line through them meets x = 0:
//   t* = t_a + (t_b - t_a)·(-x_a)/(x_b - x_a),
// and the period is (last t* - first t*) / (crossings - 1). Computed with a
// 64-bit significand, rounded to double once: against the same formula in
// exact arithmetic on the same points, |P̃ - P| <= 2^-53·P̃ + 2^-60·(t_last
// + dt)/(crossings - 1).
//
// The energy's ratio ε = E/E(0) - 1 is formed from the unrounded energies
// (see energy.h), so that |ε̃ - ε| <= 2^-53·|ε̃| + 2^-60·(1 + (S + |E|)/|E(0)|);
// the range keeps the largest such bound of its steps.
//
// Example: the default run (1 kg, 1 N/m, 15 m) over 1000 steps has 7
// crossings, a measured period of 6.2824... s, and ε between about -0.025
// and +0.025.
namespace vlnoska {

class RunMeasure {
public:
    // The run's inputs: m in kg, k in N/m, x0 in m.
    RunMeasure(double m, double k, double x0);

    // The state after step `step` (1, 2, ... in order).
    void Add(std::uint64_t step, const OscillatorState& state);

    std::uint64_t Steps() const { return steps_; }
    std::uint64_t Crossings() const { return crossings_; }

    // The mean period between the first and the last upward crossing, s;
    // none before the second crossing.
    std::optional<double> MeasuredPeriod() const;
    double MeasuredPeriodBound() const; // s

    // The lowest and highest E/E(0) - 1 over the steps so far, with the steps
    // they first occur at; none without a step or when E(0) = 0 (x0 = 0 or
    // k = 0).
    struct EnergyRange {
        double low = 0;
        double high = 0;
        std::uint64_t lowStep = 0;
        std::uint64_t highStep = 0;
        double bound = 0; // the largest bound on a step's ratio
    };
    std::optional<EnergyRange> Energy() const;
    // E(0) in J.
    double StartEnergy() const;
    // E/E(0) - 1 of the last step added; NaN without one or when E(0) = 0.
    double LastEnergyRatio() const { return lastRatio_; }

private:
    double m_;
    double k_;
    Extended startEnergy_; // J
    bool hasStart_;        // E(0) != 0

    std::uint64_t steps_ = 0;
    double lastT_ = 0; // s, the point before
    double lastX_ = 0; // m
    std::uint64_t crossings_ = 0;
    Extended firstCrossing_ = Extended(0); // s
    Extended lastCrossing_ = Extended(0);  // s
    double crossingT_ = 0;                 // s, the t of the point after the last crossing

    EnergyRange energy_;
    double lastRatio_;
};

} // namespace vlnoska
