#pragma once

#include <QAccessibleWidget>

// A control of the main window that Qt would only know as a plain widget (the
// chart, the spring image, the group box): the role it has for a screen
// reader, its name and description from the widget (a group box without a
// name of its own is named by its title), and as its parent the nearest
// ancestor that is not a layout pane, so that it sits in the tree where
// AccessibleWindow lists it.
namespace vlnoska {

class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* control, QAccessible::Role role);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
};

} // namespace vlnoska
