#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>

#include "platform/canvas/imagecanvas.h"
#include "platform/pixels/pixelbuffer.h"

// The image control (Image1): a widget that shows an off-screen bitmap at its
// top-left corner. The bitmap is made on the first use of the canvas, with the
// widget's size at that moment, white, and keeps that size for the widget's
// life. Until then the widget paints nothing and its parent shows through.
// Drawing never reaches the screen at once: every drawing operation only
// schedules a repaint of the pixels it wrote, which the event loop performs
// later. On a screen of more than one device pixel per pixel the bitmap is
// magnified by a whole number of device pixels without smoothing, so the
// picture stays exactly the bitmap's. ShowPixels shows the box of a picture
// drawn elsewhere (the window core's spring) and repaints only that box.
namespace vlnoska {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    // The canvas of the bitmap, creating the bitmap on first use.
    ImageCanvas& GetCanvas();
    bool HasPicture() const;
    // The bitmap, or nullptr before the first use of the canvas.
    const QImage* Picture() const;

    // Copies the box of `pixels` (the picture of a drawing done elsewhere, as
    // large as the bitmap) into the bitmap, creating it on first use, and
    // schedules a repaint of that box only.
    void ShowPixels(const PixelBuffer& pixels, const Rect& box);

    // Device pixels per bitmap pixel at the device pixel ratio: the whole part
    // of the ratio, at least 1.
    static int Magnification(qreal devicePixelRatio);
    // The part of the widget (in its own coordinates) that shows the bitmap's
    // box [left, right) x [top, bottom) at the device pixel ratio.
    static QRect ShownRect(const Rect& box, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QImage> picture_;
    std::unique_ptr<ImageCanvas> canvas_;
    qreal shownRatio_ = 1.0; // device pixels per widget pixel at the last paint
};

} // namespace vlnoska
