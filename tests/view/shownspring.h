#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/canvas/imagecontrol.h"
#include "view/springimage.h"

// A shown window with the spring's image control at (8, 16), 129 x 673, the
// window core's spring picture it shows, and a record of the control's paint
// events: what reaches the screen.
namespace vlnoska::test {

class PaintRecorder : public QObject {
public:
    std::vector<QRegion> regions; // of the paint events, in order

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

class ShownSpring {
public:
    ShownSpring()
    {
        window.resize(200, 700);
        image->setGeometry(8, 16, 129, 673);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        image->installEventFilter(&paints);
    }
    ~ShownSpring() { image->removeEventFilter(&paints); }
    ShownSpring(const ShownSpring&) = delete;
    ShownSpring& operator=(const ShownSpring&) = delete;

    PaintRecorder paints; // declared first: it outlives the window
    QWidget window;
    ImageControl* image = new ImageControl(&window);
    SpringImage picture{129, 673};
    bool exposed = false;

    // A frame drawn by the core and shown as the window shows it.
    void DrawFrame(double x)
    {
        picture.DrawFrame(x);
        image->ShowPixels(picture.Pixels(), picture.TakeDamage());
    }
};

} // namespace vlnoska::test
