#include "platform/canvas/imagecontrol.h"

#include <QPainter>

#include "platform/canvas/imagecanvas.h"

namespace vlnoska {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    // The parent shows through until there is a picture.
    setAutoFillBackground(false);
}

ImageControl::~ImageControl() = default;

Canvas& ImageControl::GetCanvas()
{
    if (!canvas_) {
        picture_ = std::make_unique<QImage>(size(), QImage::Format_RGB32);
        picture_->fill(Qt::white);
        canvas_ = std::make_unique<ImageCanvas>(*picture_);
        // Drawing only marks the control; the event loop repaints it later.
        canvas_->SetChangeHandler([this] { update(); });
    }
    return *canvas_;
}

bool ImageControl::HasPicture() const
{
    return picture_ != nullptr;
}

const QImage* ImageControl::Picture() const
{
    return picture_.get();
}

void ImageControl::paintEvent(QPaintEvent* /*event*/)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, *picture_);
}

} // namespace vlnoska
