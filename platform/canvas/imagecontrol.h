#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/canvas/canvas.h"

// The image control (Image1): a widget that shows an off-screen bitmap at its
// top-left corner, unscaled. The bitmap is made on the first use of the canvas,
// with the widget's size at that moment, white, and keeps that size for the
// widget's life. Until then the widget paints nothing and its parent shows
// through. Drawing never reaches the screen at once: every drawing operation
// only schedules a repaint, which the event loop performs later.
namespace vlnoska {

class ImageCanvas;

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    // The canvas of the bitmap, creating the bitmap on first use.
    Canvas& GetCanvas();
    bool HasPicture() const;
    // The bitmap, or nullptr before the first use of the canvas.
    const QImage* Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QImage> picture_;
    std::unique_ptr<ImageCanvas> canvas_;
};

} // namespace vlnoska
