#pragma once

#include <QAccessibleWidget>
#include <QString>

// The equation panel for a screen reader: read-only static text holding the
// five equations, one per line, as the panel draws them. The panel is disabled
// only so that it takes no input; it is drawn in its normal colours, so it is
// not reported as unavailable either.
namespace vlnoska {

class AccessibleEquations : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleEquations(QWidget* panel, QString text);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface: the text, without selection or cursor.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString text_;
};

} // namespace vlnoska
