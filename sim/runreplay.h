#pragma once

#include <cstddef>
#include <cstdint>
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
};

} // namespace vlnoska
