#include "app/windowplacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "app/tform1.h"

namespace vlnoska {

namespace {

// The frame around the client area before the window manager has told its
// own: the design's, whose outer size 1115 x 731 holds the client area of
// 1099 x 692, px.
constexpr QMargins DesignFrame(8, 31, 8, 8);

// One axis: the start and length of a span of `designLength` designed at
// `designStart`, inside [areaStart, areaStart + areaLength), at least
// `minimumLength` long.
void PlaceSpan(int designStart, int designLength, int areaStart, int areaLength, int minimumLength, int& start,
               int& length)
{
    length = std::min(designLength, std::max(areaLength, minimumLength));
    const int last = areaStart + areaLength - length; // the rightmost start that fits
    start = std::max(areaStart, std::min(designStart, last));
}

} // namespace

QRect PlaceFrame(const QRect& designFrame, const QRect& available, const QSize& minimumFrame)
{
    int left = 0, width = 0, top = 0, height = 0;
    PlaceSpan(designFrame.left(), designFrame.width(), available.left(), available.width(), minimumFrame.width(), left,
              width);
    PlaceSpan(designFrame.top(), designFrame.height(), available.top(), available.height(), minimumFrame.height(), top,
              height);
    return QRect(left, top, width, height);
}

void OpenOnScreen(TForm1& form)
{
    const QPoint designPlace(TForm1::DesignLeft, TForm1::DesignTop);
    QScreen* screen = QGuiApplication::screenAt(designPlace);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QSize designClient(TForm1::DesignClientWidth, TForm1::DesignClientHeight);
    // Places the frame on the screen for the frame's margins: the design's,
    // then the window system's own once the window is shown (a title bar of
    // another height, at another density).
    const auto place = [&form, screen, designPlace, designClient](const QMargins& margins) {
        const QRect available = screen->availableGeometry();
        form.FitToScreen(available.size().shrunkBy(margins));
        return PlaceFrame(QRect(designPlace, designClient.grownBy(margins)), available,
                          form.MinimumClientSize().grownBy(margins));
    };
    if (screen != nullptr) {
        const QRect frame = place(DesignFrame);
        // Before the window is shown its position is that of its frame.
        form.move(frame.topLeft());
        form.resize(frame.size().shrunkBy(DesignFrame));
    }
    form.show();
    QWindow* window = form.windowHandle();
    if (screen != nullptr && window != nullptr) {
        // Placed anew where the window system's frame is larger than the
        // design's and reaches out of the available area.
        const QMargins margins = window->frameMargins();
        if (!screen->availableGeometry().contains(form.frameGeometry()) && margins != DesignFrame) {
            const QRect frame = place(margins);
            form.move(frame.topLeft());
            form.resize(frame.size().shrunkBy(margins));
        }
    }
    // On the native window only: the window manager keeps the user from
    // shrinking the window further, while the widget itself takes any size
    // it is given. On another screen the window fits that one.
    if (window != nullptr) {
        window->setMinimumSize(form.MinimumClientSize());
        QObject::connect(window, &QWindow::screenChanged, &form, [&form, window](QScreen* now) {
            if (now == nullptr)
                return;
            const QMargins margins = window->frameMargins().isNull() ? DesignFrame : window->frameMargins();
            form.FitToScreen(now->availableGeometry().size().shrunkBy(margins));
            window->setMinimumSize(form.MinimumClientSize());
        });
    }
}

} // namespace vlnoska
