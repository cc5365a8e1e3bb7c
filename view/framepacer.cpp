/*
 * Decides from the last recorded paint whether a pass should paint again. Painted stores that
 * paint's start, end and cost, NextPaintMs turns them into a due time, and PaintDue holds the
 * clock against it.
 */
#include "view/framepacer.h"

#include <algorithm>
#include <cmath>

namespace vlnoska {

namespace {

constexpr double MinRefreshHz = 10;   // Hz; below it a reading is no display's
constexpr double MaxRefreshHz = 1000; // Hz

bool ValidPeriod(double ms)
{
    return std::isfinite(ms) && ms > 0;
}

} // namespace

double FramePacer::FramePeriodMs(double refreshHz)
{
    if (!(refreshHz >= MinRefreshHz && refreshHz <= MaxRefreshHz)) // NaN fails too
        refreshHz = DefaultRefreshHz;
    return 1000.0 / refreshHz;
}

FramePacer::FramePacer(double framePeriodMs) : framePeriodMs_(FramePeriodMs(DefaultRefreshHz))
{
    SetFramePeriod(framePeriodMs);
}

void FramePacer::SetFramePeriod(double framePeriodMs)
{
    framePeriodMs_ = ValidPeriod(framePeriodMs) ? framePeriodMs : FramePeriodMs(DefaultRefreshHz);
}

double FramePacer::NextPaintMs() const
{
    return std::max(lastStartMs_ + framePeriodMs_, lastEndMs_ + DurationFactor * lastCostMs_);
}

bool FramePacer::PaintDue(double nowMs, bool slowStep) const
{
    if (!painted_ || slowStep)
        return true;
    // A clock that went backwards would otherwise hold painting back until it caught up with the
    // old due time.
    if (!std::isfinite(nowMs) || nowMs < lastEndMs_)
        return true;
    return nowMs >= NextPaintMs();
}

void FramePacer::Painted(double startMs, double endMs)
{
    Painted(startMs, endMs, endMs - startMs);
}

void FramePacer::Painted(double startMs, double endMs, double costMs)
{
    // An infinite cost is let through, since the clamp below cuts it to the paint's whole
    // duration.
    if (!std::isfinite(startMs) || !std::isfinite(endMs) || std::isnan(costMs)) {
        painted_ = false; // nothing known: the next pass paints
        return;
    }
    painted_ = true;
    // Taking the smaller time keeps the clamp's upper bound from going negative: Painted(120, 100)
    // is stored as start 100, end 100, cost 0.
    lastStartMs_ = std::min(startMs, endMs);
    lastEndMs_ = endMs;
    lastCostMs_ = std::clamp(costMs, 0.0, lastEndMs_ - lastStartMs_);
}

} // namespace vlnoska
