#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/oscillator.h"
#include "sim/runmeasure.h"

// A run's every step, replayed from its inputs with the run's own
// StepOscillator: the run is deterministic, so the replay's states are the
// run's to the last bit, and nothing of a step needs to be kept beside the
// chart's t and x. Random access to any step goes through checkpoints of the
// state every CheckpointInterval steps, laid while the replay first passes
// them (which also feeds the run's RunMeasure, in order).
//
// Memory: 24 bytes a checkpoint, 0.094 bytes a step (0.94 MB for 10^7 steps).
// Time to reach a step once its checkpoint is laid: at most 256 steps from
// the checkpoint below it (sim-bench: BM_RunReplayAt); laying them costs one step
// each (BM_RunReplayAdvance).
//
// Example: RunReplay r(1, 1, 15); r.At(2).v is -1.4981250000000002 m/s, as
// the run's second step gives it.
namespace vlnoska {

class RunReplay {
public:
    static constexpr std::uint64_t CheckpointInterval = 256; // steps

    // The run's inputs: m in kg, k in N/m, x0 in m.
    RunReplay(double m, double k, double x0);

    // The state after step n (n >= 1; 0 gives the start, whose F and a mean
    // nothing), from the nearest checkpoint below it; replays
    // up to n first where the checkpoints do not reach it yet. An error of a
    // step (the run's own error at that step) propagates.
    OscillatorState At(std::uint64_t n);

    // Replays on in order, at most `budget` steps and not past step `limit`
    // (a run's step count); returns the steps replayed so far.
    std::uint64_t Advance(std::uint64_t limit, std::uint64_t budget);
    std::uint64_t Reached() const { return reached_; }

    // Called for every step the replay passes in order (by Advance, or by At
    // reaching beyond), after the step's measure: the step, its state, the
    // measure so far.
    using StepObserver = std::function<void(std::uint64_t, const OscillatorState&, const RunMeasure&)>;
    void SetStepObserver(StepObserver observer) { observer_ = std::move(observer); }

    // Calls each(step, state) for the steps first .. last in order (first >=
    // 1), stepping on from the checkpoint below first where it is laid (from
    // the start elsewhere); lays no checkpoint and measures nothing, so that a
    // long copy or save neither waits for nor disturbs the replay in order.
    template <class Each>
    void Walk(std::uint64_t first, std::uint64_t last, Each&& each) const
    {
        if (first < 1 || first > last)
            return;
        const std::uint64_t below = (first - 1) / CheckpointInterval;
        const std::uint64_t j = below < checkpoints_.size() ? below : checkpoints_.size() - 1;
        OscillatorState s = start_;
        s.x = checkpoints_[static_cast<std::size_t>(j)].x;
        s.v = checkpoints_[static_cast<std::size_t>(j)].v;
        s.t = checkpoints_[static_cast<std::size_t>(j)].t;
        for (std::uint64_t step = j * CheckpointInterval + 1; step <= last; ++step) {
            StepOscillator(s);
            if (step >= first)
                each(step, s);
        }
    }

    // The measures of steps 1 .. Reached().
    const RunMeasure& Measure() const { return measure_; }

    double Mass() const { return start_.m; }          // kg
    double Stiffness() const { return start_.k; }     // N/m
    double Displacement0() const { return start_.x; } // m

    std::size_t MemoryBytes() const;

private:
    struct Checkpoint {
        double x; // m
        double v; // m/s
        double t; // s
    };

    OscillatorState start_;               // after InitOscillator
    OscillatorState front_;               // after step reached_
    std::uint64_t reached_ = 0;           // steps replayed in order
    std::vector<Checkpoint> checkpoints_; // [j]: after step j · CheckpointInterval
    RunMeasure measure_;
    StepObserver observer_;
};

} // namespace vlnoska
