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
    const QSize minimumClient(TForm1::MinimumClientWidth, TForm1::MinimumClientHeight);
    if (screen != nullptr) {
        const QSize designClient(TForm1::DesignClientWidth, TForm1::DesignClientHeight);
        const QRect frame = PlaceFrame(QRect(designPlace, designClient.grownBy(DesignFrame)),
                                       screen->availableGeometry(), minimumClient.grownBy(DesignFrame));
        // Before the window is shown its position is that of its frame.
        form.move(frame.topLeft());
        form.resize(frame.size().shrunkBy(DesignFrame));
    }
    form.show();
    // On the native window only: the window manager keeps the user from
    // shrinking the window further, while the widget itself takes any size
    // it is given.
    if (QWindow* window = form.windowHandle())
        window->setMinimumSize(minimumClient);
}

} // namespace vlnoska
