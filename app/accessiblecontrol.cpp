/*
 * Gives a control the role passed to its constructor and works out its parent and name from the
 * widget at each query, leaving the rest to QAccessibleWidget.
 */
#include "app/accessiblecontrol.h"

#include <QGroupBox>
#include <QWidget>

#include "app/accessiblewindow.h"

namespace vlnoska {

AccessibleControl::AccessibleControl(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role)
{
}

QAccessibleInterface* AccessibleControl::parent() const
{
    QWidget* ancestor = widget()->parentWidget();
    // IsLayoutPane is false for null, so the climb also ends when the ancestors run out.
    while (IsLayoutPane(ancestor))
        ancestor = ancestor->parentWidget();
    if (ancestor == nullptr)
        return QAccessibleWidget::parent();
    return QAccessible::queryAccessibleInterface(ancestor);
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    // A name set on the widget wins over the title. A box titled "A && B" without one reads as "A
    // & B".
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        if (auto* box = qobject_cast<QGroupBox*>(widget())) {
            // Captions come escaped: "&&" is one '&'.
            QString title = box->title();
            return title.replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
    return QAccessibleWidget::text(t);
}

} // namespace vlnoska
