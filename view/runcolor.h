#pragma once

#include "platform/core/color.h"

namespace vlnoska {

// The colour of the trace with the given run index (0 or more): red, green,
// blue, black, then red again.
TColor RunColor(int index);

} // namespace vlnoska
