#include "platform/canvas/imagecontrol.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/pixelmagnification.h"
#include "platform/shell/qimagepixels.h"

namespace vlnoska {

namespace {

// The box of the picture with every pixel repeated scale x scale times.
QImage Magnified(QImage& picture, const QRect& box, int scale)
{
    QImage out(box.width() * scale, box.height() * scale, QImage::Format_RGB32);
    PixelMagnification::Magnify(PixelViewOf(picture), Rect{box.left(), box.top(), box.right() + 1, box.bottom() + 1},
                                scale, PixelViewOf(out));
    return out;
}

} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    // The parent shows through until there is a picture.
    setAutoFillBackground(false);
}

ImageControl::~ImageControl() = default;

ImageCanvas& ImageControl::GetCanvas()
{
    if (!canvas_) {
        picture_ = std::make_unique<QImage>(size(), QImage::Format_RGB32);
        picture_->fill(Qt::white);
        canvas_ = std::make_unique<ImageCanvas>([this] { return PixelViewOf(*picture_); });
        // Drawing only marks the pixels it wrote; the event loop repaints
        // them later. The ratio is the one of the last paint: asking the
        // widget costs more than a small drawing operation, and a change of
        // screen repaints the whole widget anyway.
        shownRatio_ = devicePixelRatioF();
        canvas_->SetChangeHandler([this](const Rect& box) { update(ShownRect(box, shownRatio_)); });
        // Where the parent showed through, the white picture shows now.
        update();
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

void ImageControl::ShowPixels(const PixelBuffer& pixels, const Rect& box)
{
    GetCanvas(); // the picture: when it is new, white and shown whole
    const Rect copied = box.Intersected(
        Rect{0, 0, std::min(pixels.Width(), picture_->width()), std::min(pixels.Height(), picture_->height())});
    if (copied.Empty())
        return;
    const PixelView to = PixelViewOf(*picture_);
    for (int y = copied.top; y < copied.bottom; ++y) {
        const std::uint32_t* row = pixels.Pixels().data() + static_cast<std::ptrdiff_t>(y) * pixels.Width();
        std::copy(row + copied.left, row + copied.right, to.Row(y) + copied.left);
    }
    update(ShownRect(copied, shownRatio_));
}

int ImageControl::Magnification(qreal devicePixelRatio)
{
    return PixelMagnification::Factor(devicePixelRatio);
}

QRect ImageControl::ShownRect(const Rect& box, qreal devicePixelRatio)
{
    const Rect shown = PixelMagnification::Shown(box, devicePixelRatio);
    return QRect(shown.left, shown.top, shown.Width(), shown.Height());
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    if (!picture_)
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    shownRatio_ = ratio;
    const int scale = Magnification(ratio);
    // The bitmap's pixels under the exposed rectangle, through device pixels.
    const QRect exposed = event->rect();
    const Rect under = PixelMagnification::Under(
        Rect{exposed.left(), exposed.top(), exposed.right() + 1, exposed.bottom() + 1}, ratio);
    const QRect box = QRect(under.left, under.top, under.Width(), under.Height()).intersected(picture_->rect());
    if (box.isEmpty())
        return;
    if (ratio == 1.0) {
        painter.drawImage(box.topLeft(), *picture_, box);
        return;
    }
    // Drawn at the widget's own ratio, each pixel of the magnified copy is
    // exactly one device pixel.
    QImage shown = Magnified(*picture_, box, scale);
    shown.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(box.left() * scale / ratio, box.top() * scale / ratio), shown);
}

} // namespace vlnoska
