/*
 * Steps one front state forward in order, saving x, v and t at regular intervals. At replays
 * forward for a step not yet reached, and otherwise recomputes it on a copy, leaving the front
 * state and the measure untouched.
 */
#include "sim/runreplay.h"

#include <limits>

namespace vlnoska {

RunReplay::RunReplay(double m, double k, double x0) : measure_(m, k, x0)
{
    InitOscillator(start_, m, k, x0);
    front_ = start_;
    // Entry 0 is the start itself, which makes index j stand for step j · CheckpointInterval.
    checkpoints_.push_back({start_.x, start_.v, start_.t});
}

std::uint64_t RunReplay::Advance(std::uint64_t limit, std::uint64_t budget)
{
    while (reached_ < limit && budget > 0) {
        StepOscillator(front_);
        ++reached_;
        --budget;
        measure_.Add(reached_, front_);
        if (reached_ % CheckpointInterval == 0)
            checkpoints_.push_back({front_.x, front_.v, front_.t});
        if (observer_)
            observer_(reached_, front_, measure_);
    }
    return reached_;
}

OscillatorState RunReplay::At(std::uint64_t n)
{
    if (n > reached_)
        Advance(n, std::numeric_limits<std::uint64_t>::max());
    if (n == reached_ || n == 0)
        return n == 0 ? start_ : front_;
    // From the checkpoint below n, so that at least one step is taken: F and
    // a are those of step n itself.
    const std::uint64_t j = (n - 1) / CheckpointInterval;
    // For n = 256, j is 0 and 256 steps follow; for n = 257, j is 1 and one step suffices.
    const Checkpoint& c = checkpoints_[static_cast<std::size_t>(j)];
    OscillatorState s = start_;
    s.x = c.x;
    s.v = c.v;
    s.t = c.t;
    for (std::uint64_t step = j * CheckpointInterval; step < n; ++step)
        StepOscillator(s);
    return s;
}

std::size_t RunReplay::MemoryBytes() const
{
    return sizeof(*this) + checkpoints_.capacity() * sizeof(Checkpoint);
}

} // namespace vlnoska
