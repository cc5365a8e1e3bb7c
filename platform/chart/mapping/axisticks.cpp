/*
 * Computes the ticks by running the tick template in the Extended format.
 */
#include "platform/chart/mapping/axisticks.h"

namespace vlnoska {

AxisTicks ComputeAxisTicks(double minimum, double maximum, int maxCount)
{
    return ComputeAxisTicksWith<Extended>(minimum, maximum, maxCount);
}

} // namespace vlnoska
