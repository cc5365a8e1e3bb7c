#pragma once

#include "platform/chart/model/chartkey.h"
#include "view/keychord.h"

// A key that zooms or scrolls the chart while the chart has the keyboard
// focus, and what it does (the rule is the chart core's: ChartPointer::Key).
// The key's chord names the key alone: Shift (which some layouts need for
// "+") and the keypad count as the key itself, while Ctrl, Alt and Meta make
// it one of the window's shortcuts instead.
namespace vlnoska {

struct ChartKeyBinding {
    KeyChord keys;
    ChartKey action;
};

} // namespace vlnoska
