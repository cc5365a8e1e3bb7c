/*
 * Presents a panel as read-only static text through Qt's text interface. The string is fixed at
 * construction, and both the Value text and the offset-based queries are answered from it. Cursor
 * and selection are reported as absent, and the calls that would change them do nothing.
 */
#include "app/accessibleequations.h"

#include <QRect>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace vlnoska {

AccessibleEquations::AccessibleEquations(QWidget* panel, QString text)
    : QAccessibleWidget(panel, QAccessible::StaticText), text_(std::move(text))
{
}

QAccessible::State AccessibleEquations::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The base class copies the widget's disabled state, which a screen reader would announce as
    // unavailable.
    state.disabled = false;
    state.readOnly = true;
    state.focusable = false;
    return state;
}

QString AccessibleEquations::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return text_;
    return QAccessibleWidget::text(t);
}

void* AccessibleEquations::interface_cast(QAccessible::InterfaceType t)
{
    // The caller casts the void pointer straight back to QAccessibleTextInterface. As that is the
    // second base, its address differs from that of the whole object, so the cast must come before
    // the conversion to void.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleEquations::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleEquations::selectionCount() const
{
    return 0;
}

void AccessibleEquations::addSelection(int /*startOffset*/, int /*endOffset*/)
{
}

void AccessibleEquations::removeSelection(int /*selectionIndex*/)
{
}

void AccessibleEquations::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/)
{
}

int AccessibleEquations::cursorPosition() const
{
    return 0;
}

void AccessibleEquations::setCursorPosition(int /*position*/)
{
}

// Out-of-range offsets are clamped, not rejected. With 10 characters, (4, -1) gives the last six,
// and (8, 3) gives an empty string because the end is never let below the start.
QString AccessibleEquations::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    const int start = std::clamp(startOffset, 0, count);
    // -1 as the end means the end of the text.
    const int end = endOffset < 0 ? count : std::clamp(endOffset, start, count);
    return text_.mid(start, end - start);
}

int AccessibleEquations::characterCount() const
{
    return static_cast<int>(text_.size());
}

QRect AccessibleEquations::characterRect(int /*offset*/) const
{
    return QRect(); // the panel draws the equations as a picture: no glyph boxes
}

int AccessibleEquations::offsetAtPoint(const QPoint& /*point*/) const
{
    // -1 says that no character lies at the point, in keeping with the empty rectangles of
    // characterRect.
    return -1;
}

void AccessibleEquations::scrollToSubstring(int /*startIndex*/, int /*endIndex*/)
{
}

// Reports an empty range at the offset and no attributes, as the text carries no formatting.
QString AccessibleEquations::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

} // namespace vlnoska
