#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/uicontrol.h"

// A window as the interface declares it: its controls in the design's
// creation order, the window itself first (ControlKind::Window: its name,
// caption, client size and where it opens), each naming its parent. Both
// shells build a window from one (the desktop its widgets, the page its
// markup), so that a new window is a new table of controls.
//
// Example: for the main window, ChildrenOf("Panel2") -> Image1, GroupBox1;
// TabChain() -> Edit1, Edit2, Edit4, Button1, ..., Output.
namespace vlnoska {

class UiWindow {
public:
    // `controls` must outlive the window (a table of constants).
    constexpr explicit UiWindow(std::span<const UiControl> controls) : controls_(controls) { }

    // The window itself.
    const UiControl& Form() const { return controls_.front(); }
    std::span<const UiControl> Controls() const { return controls_; }
    auto begin() const { return controls_.begin(); }
    auto end() const { return controls_.end(); }
    std::size_t size() const { return controls_.size(); }
    const UiControl& front() const { return controls_.front(); }

    // A control by its design name; null when none has it.
    const UiControl* Control(std::string_view name) const;
    // The controls whose parent is `parent`, in creation order.
    std::vector<const UiControl*> ChildrenOf(std::string_view parent) const;
    // The tab stops in the order Tab moves through them (each parent's in its
    // tab order, depth first), without those disabled for good.
    std::vector<std::string_view> TabChain() const;
    // What a screen reader calls the control: its own accessible name, else
    // its caption, else (a field) the caption of the label that names it.
    std::string AccessibleName(const UiControl& control) const;
    // The caption a control shows: the design's, or the interface's own
    // translated.
    static std::string Caption(const UiControl& control);

private:
    void AddTabStops(std::string_view parent, std::vector<std::string_view>& chain) const;

    std::span<const UiControl> controls_;
};

} // namespace vlnoska
