/*
 * Allocates the per-column bitmap and starts it with no row covered.
 */
#include "platform/chart/raster/columncoverage.h"

#include <algorithm>

namespace vlnoska {

// Negative sizes become 0; 65 rows need (65 + 63) / 64 = 2 words. Solid{0, -1} is empty, so a
// column's first run replaces it.
ColumnCoverage::ColumnCoverage(int left, int top, int width, int height)
    : left_(left),
      top_(top),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      wordsPerColumn_((height_ + 63) / 64),
      bits_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(wordsPerColumn_), 0),
      solid_(static_cast<std::size_t>(width_), Solid{0, -1})
{
}

} // namespace vlnoska
