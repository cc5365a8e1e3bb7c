#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// Which pixel rows of each column are already painted, as sorted disjoint
// runs. Drawing the traces newest first and painting only rows not yet
// covered gives the same picture as drawing them oldest first with overdraw,
// while each pixel of the plot is written at most once.
namespace vlnoska {

class ColumnCoverage {
public:
    // Columns left .. left + width - 1.
    ColumnCoverage(int left, int width) : left_(left), columns_(static_cast<std::size_t>(std::max(width, 0))) {}

    using Run = std::pair<int, int>; // rows, inclusive

    // Puts into `uncovered` (emptied first) every run of rows within
    // [top, bottom] of column c that is not yet covered, top to bottom, then
    // marks all of [top, bottom] covered. Columns outside the range are ignored.
    void Cover(int c, int top, int bottom, std::vector<Run>& uncovered);

private:
    int left_;
    std::vector<std::vector<Run>> columns_;
};

} // namespace vlnoska
