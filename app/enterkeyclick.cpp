#include "app/enterkeyclick.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace vlnoska {

namespace {

bool IsEnter(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    // The keypad's Enter carries the keypad modifier; with Ctrl, Alt or Shift
    // it is another command.
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

EnterKeyClick::EnterKeyClick(QObject* parent) : QObject(parent)
{
}

bool EnterKeyClick::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* button = qobject_cast<QPushButton*>(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (button == nullptr || !IsEnter(key))
        return QObject::eventFilter(watched, event);
    // On the press, as the platform does; click() does nothing on a disabled
    // button. It returns when the button's handler does (Start: after the run).
    if (!key.isAutoRepeat())
        button->click();
    return true;
}

} // namespace vlnoska
