#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/chart/model/chartkey.h"

// The keys that zoom and scroll the chart while it has the keyboard focus, for
// both shells: + (or =, the same key unshifted on many layouts, and the
// keypad's +) zooms in and - (or the keypad's -) zooms out about the middle
// of the range shown; the arrow keys scroll a tenth of it; Home or 0 ends
// the zoom. A key held with Ctrl or Alt is not one of them (the window's
// shortcuts have those). Each key's rule is the chart core's (ChartKey,
// ChartPointer::Key).
//
// Example: ChartKeyOf("Left") -> ChartKey::ScrollLeft; ChartKeyOf("PgUp") -> none.
namespace vlnoska {

struct ChartKeyBinding {
    // The key as Qt's portable text names it without modifiers ("+", "Left",
    // "Home"); the page compares the browser's KeyboardEvent.key with it.
    std::string_view key;
    ChartKey action;
};

// Every binding, in the order the README lists them.
std::span<const ChartKeyBinding> ChartKeyBindings();

// What the key does to the chart; none when it is no chart key.
std::optional<ChartKey> ChartKeyOf(std::string_view key);

} // namespace vlnoska
