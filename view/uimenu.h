#pragma once

#include <span>
#include <string_view>

#include "view/keychord.h"
#include "view/menuentry.h"

// A menu of a control (its context menu): the control it belongs to, whose
// name it bears for a screen reader, the keys that open it from anywhere in
// the window, and its entries in order.
namespace vlnoska {

struct UiMenu {
    std::string_view id;    // "chartMenu": the menu's object name and the page's element
    std::string_view owner; // the control it opens on ("Chart1")
    std::span<const KeyChord> openKeys;
    std::span<const MenuEntry> entries;
};

} // namespace vlnoska
