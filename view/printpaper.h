#pragma once

#include "view/printlayout.h"

// The paper a printout goes on where the program chooses it (the page; the
// desktop's printer dialog chooses its own size and margins from the
// orientation given): its size and margins in millimetres, landscape, and the
// printable area in page pixels (PagePixelsPerInch), rounded down so that
// the pages never spill over.
//
// Example: A4 landscape, 10 mm all round: (297 - 20) mm at 100 page pixels
// an inch (25.4 mm) -> 1090.5, so 1090 x 748 page pixels.
namespace vlnoska {

struct PrintPaper {
    int widthMm = 0;  // mm, as the paper lies (landscape: the long side)
    int heightMm = 0; // mm
    int marginMm = 0; // mm, all round
    bool landscape = true;

    constexpr int AreaWidth() const { return (widthMm - 2 * marginMm) * PagePixelsPerInch * 10 / 254; }   // page px
    constexpr int AreaHeight() const { return (heightMm - 2 * marginMm) * PagePixelsPerInch * 10 / 254; } // page px
};

} // namespace vlnoska
