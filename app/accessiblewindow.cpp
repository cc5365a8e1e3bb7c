/*
 * Shows a window's controls as one flat list of children. CollectContent walks the widget tree and
 * opens up layout panes; childCount, child and indexOfChild each rebuild that list, so they agree
 * with one another as long as the widgets don't change between calls.
 */
#include "app/accessiblewindow.h"

#include <QFrame>
#include <QWidget>

namespace vlnoska {

namespace {

void CollectContent(const QWidget* parent, QList<QWidget*>& content)
{
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // Menus and dialogs may be children of the window but are top-level windows themselves, so
        // they are not part of its content.
        if (widget == nullptr || widget->isWindow())
            continue;
        // A pane's children take its place in the order: A, pane(B, C), D gives A, B, C, D.
        if (IsLayoutPane(widget))
            CollectContent(widget, content);
        else
            content.append(widget);
    }
}

} // namespace

bool IsLayoutPane(const QWidget* widget)
{
    // The exact class is compared because QLabel and other controls derive from QFrame and must
    // stay in the tree.
    return widget != nullptr && widget->metaObject() == &QFrame::staticMetaObject && widget->accessibleName().isEmpty();
}

AccessibleWindow::AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
{
}

QList<QWidget*> AccessibleWindow::Content() const
{
    QList<QWidget*> content;
    CollectContent(widget(), content);
    return content;
}

int AccessibleWindow::childCount() const
{
    return static_cast<int>(Content().size());
}

QAccessibleInterface* AccessibleWindow::child(int index) const
{
    const QList<QWidget*> content = Content();
    if (index < 0 || index >= content.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(content.at(index));
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    // A child whose object is not a widget casts to null, which is never in the list, so the
    // result is -1.
    return static_cast<int>(Content().indexOf(qobject_cast<QWidget*>(child->object())));
}

} // namespace vlnoska
