#pragma once

#include <QFont>
#include <QWidget>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/chart/model/fontface.h"
#include "view/uiwindow.h"

// Builds a window's widgets from the interface's model (a UiWindow): every
// control as a widget of its kind (a chart widget, an image control, a group
// box, a label, a line edit, a push button, a check box, a text box, the
// equation panel, a panel with the design's bevel), named after the design,
// placed as it places it, with its caption or default text, enabled and in
// the Tab order as the model says, and named for a screen reader as the model
// names it. A window of the program makes its widgets here and keeps the ones
// it works with as its fields (TForm1's Edit1 and the rest).
namespace vlnoska {

class WindowBuilder {
public:
    // The widgets by their controls' names.
    using Widgets = std::map<std::string_view, QWidget*>;

    // Every control of `window` but the window itself, in creation order,
    // each in its parent (`form` for the window's own children). Raises
    // std::logic_error for a table a window cannot be built from.
    static Widgets Build(const UiWindow& window, QWidget& form);
    // Tab and Shift+Tab through the window's tab chain (UiWindow::TabChain).
    static void SetTabOrder(const UiWindow& window, QWidget& form);
    // Each label the buddy of the field it names; each control whose name the
    // model gives named so for a screen reader. Nothing is named after the
    // group box.
    static void NameControls(const UiWindow& window, QWidget& form);
    // The face at its pixel size, weight and hinting (a sans face where the
    // family is missing).
    static QFont Font(const FontFace& face);

    // The widget of that name and class; a window without it cannot be built.
    template <class W>
    static W* Get(const Widgets& widgets, std::string_view name)
    {
        const auto found = widgets.find(name);
        W* widget = found == widgets.end() ? nullptr : qobject_cast<W*>(found->second);
        if (widget == nullptr)
            throw std::logic_error("The window design has no " + std::string(name) + " of its kind");
        return widget;
    }
};

} // namespace vlnoska
