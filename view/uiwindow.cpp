/*
 * Answers questions about a window's flat table of controls by scanning it, matching parents and
 * labels by name. The tab chain grows by recursion from the form through ChildrenOf. The pointers
 * and names handed out refer to the table's own entries, so they last only as long as it does.
 */
#include "view/uiwindow.h"

#include <algorithm>

namespace vlnoska {

const UiControl* UiWindow::Control(std::string_view name) const
{
    for (const UiControl& control : controls_)
        if (control.name == name)
            return &control;
    return nullptr;
}

std::vector<const UiControl*> UiWindow::ChildrenOf(std::string_view parent) const
{
    std::vector<const UiControl*> children;
    // A control with an empty parent is nobody's child, so asking for the children of "" gives
    // none.
    for (const UiControl& control : controls_)
        if (control.parent == parent && !control.parent.empty())
            children.push_back(&control);
    return children;
}

void UiWindow::AddTabStops(std::string_view parent, std::vector<std::string_view>& chain) const
{
    std::vector<const UiControl*> children = ChildrenOf(parent);
    // Stable, so that siblings with the same tabOrder keep their creation order.
    std::stable_sort(children.begin(), children.end(),
                     [](const UiControl* a, const UiControl* b) { return a->tabOrder < b->tabOrder; });
    for (const UiControl* child : children) {
        // Skipping a container here skips everything inside it too.
        if (child->tabOrder < 0 || !child->enabled)
            continue;
        // A container is no stop of its own: Tab goes on into it.
        if (!ChildrenOf(child->name).empty())
            AddTabStops(child->name, chain);
        else
            chain.push_back(child->name);
    }
}

std::string UiWindow::Caption(const UiControl& control)
{
    return control.caption.empty() ? control.text.Shown() : std::string(control.caption);
}

std::vector<std::string_view> UiWindow::TabChain() const
{
    std::vector<std::string_view> chain;
    // Form() takes the first control, which an empty table does not have.
    if (!controls_.empty())
        AddTabStops(Form().name, chain);
    return chain;
}

std::string UiWindow::AccessibleName(const UiControl& control) const
{
    if (!control.accessibleName.Empty())
        return control.accessibleName.Shown();
    if (control.kind != ControlKind::Edit && control.kind != ControlKind::ComboBox)
        return Caption(control); // an edit's text is its value, not its name
    // When several labels name the control, the first in the table wins.
    for (const UiControl& label : controls_)
        if (label.labelFor == control.name)
            return Caption(label);
    return std::string();
}

} // namespace vlnoska
