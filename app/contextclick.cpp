#include "app/contextclick.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vlnoska {

ContextClick::ContextClick(QWidget* widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

bool ContextClick::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a right button pressed alone starts a click.
        pressed_ = mouse->button() == Qt::RightButton && mouse->buttons() == Qt::RightButton;
        pressPos_ = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove:
        if (pressed_ && static_cast<QMouseEvent*>(event)->position().toPoint() != pressPos_)
            pressed_ = false;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && pressed_ && mouse->position().toPoint() == pressPos_) {
            pressed_ = false;
            // After the widget has had its release: the menu opens on a view
            // that has finished with the press.
            const QPoint globalPos = mouse->globalPosition().toPoint();
            QMetaObject::invokeMethod(
                this, [this, globalPos] { emit Clicked(globalPos); }, Qt::QueuedConnection);
        } else if (mouse->button() == Qt::RightButton) {
            pressed_ = false;
        }
        break;
    }
    default:
        break;
    }
    return false; // the widget gets every event as before
}

} // namespace vlnoska
