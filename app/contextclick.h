#pragma once

#include <QObject>
#include <QPoint>

// Watches a widget's mouse events, without taking any of them, for a right
// click that does not drag: a right press released where it was pressed, the
// pointer never having moved in between. The chart scrolls with a right drag,
// so a click that moved even a pixel has scrolled and opens no menu.
namespace vlnoska {

class ContextClick : public QObject {
    Q_OBJECT
public:
    // Watches `widget` from now on; the filter belongs to the widget.
    explicit ContextClick(QWidget* widget);

signals:
    // A right click without a drag, at this point on the screen.
    void Clicked(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed_ = false; // a right press whose pointer has not moved yet
    QPoint pressPos_;      // widget pixels
};

} // namespace vlnoska
