/*
 * Adapts the number of passes between clock readings to the speed measured since the last reading.
 * Looked takes the old count and time before Restart overwrites them, then derives the next
 * stride.
 */
#include "view/clockstride.h"

#include <algorithm>
#include <cmath>

namespace vlnoska {

void ClockStride::Looked(double nowMs)
{
    const int passes = passes_;
    const double elapsed = nowMs - lastMs_; // ms
    const bool known = read_;
    Restart(nowMs);
    if (!(intervalMs_ > 0) || !std::isfinite(nowMs) || elapsed < 0) {
        stride_ = 1; // no clock to trust: a look at every pass
        return;
    }
    if (!known)
        return;
    const double most = 2.0 * stride_;
    const double next = elapsed > 0 ? std::min(most, passes * intervalMs_ / elapsed) : most;
    // Clamping before the cast keeps the value within int's range and the stride at least 1.
    stride_ = static_cast<int>(std::round(std::clamp(next, 1.0, static_cast<double>(MaxStride))));
}

void ClockStride::Restart(double nowMs)
{
    passes_ = 0;
    lastMs_ = nowMs;
    read_ = std::isfinite(nowMs);
}

void ClockStride::Reset()
{
    stride_ = 1;
    passes_ = 0;
    read_ = false;
}

} // namespace vlnoska
