#include "view/runcolor.h"

namespace vlnoska {

TColor RunColor(int index)
{
    static constexpr TColor colors[4] = {clRed, clGreen, clBlue, clBlack};
    // The remainder of a negative index would be negative: never called so,
    // but keep it inside the table.
    const int slot = ((index % 4) + 4) % 4;
    return colors[slot];
}

} // namespace vlnoska
