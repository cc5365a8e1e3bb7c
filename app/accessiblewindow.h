#pragma once

#include <QAccessibleWidget>
#include <QList>

class QWidget;

// What a screen reader sees of the main window: one frame named after the
// window's title whose children are the controls themselves. The plain panels
// that only lay the controls out (Panel1, Panel2) are left out of the tree:
// their children appear as the window's own (AccessibleControl names the
// window as their parent to match).
namespace vlnoska {

// True for a widget that only lays out other controls: a plain QFrame with no
// accessible name of its own.
bool IsLayoutPane(const QWidget* widget);

class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The controls the window shows, in creation order, panes replaced by
    // what they hold.
    QList<QWidget*> Content() const;
};

} // namespace vlnoska
