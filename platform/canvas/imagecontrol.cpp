#include "platform/canvas/imagecontrol.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/canvas/imagecanvas.h"
#include "platform/shell/qimagepixels.h"

namespace vlnoska {

namespace {

// The box of the picture with every pixel repeated scale x scale times
// (nearest neighbour: no colour appears that the picture does not have).
QImage Magnified(const QImage& picture, const QRect& box, int scale)
{
    QImage out(box.width() * scale, box.height() * scale, QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(box.top() + y)) + box.left();
        auto* first = reinterpret_cast<std::uint32_t*>(out.scanLine(y * scale));
        for (int x = 0; x < box.width(); ++x)
            std::fill_n(first + x * scale, scale, from[x]);
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(first, out.width(), reinterpret_cast<std::uint32_t*>(out.scanLine(y * scale + copy)));
    }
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
        canvas_->SetChangeHandler([this](const Rect& box) {
            if (!drawingChanges_)
                update(ShownRect(box, shownRatio_));
        });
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

void ImageControl::DrawChanges(const Rect& box, const std::function<void(ImageCanvas&)>& draw)
{
    ImageCanvas& canvas = GetCanvas();
    before_.Take(PixelViewOf(*picture_), box);
    drawingChanges_ = true;
    canvas.SetClipRect(before_.Box());
    // What was drawn reaches the screen and the clip is whole again, also
    // when the drawing raised part way.
    const auto finish = [&] {
        canvas.SetClipRect(Rect{0, 0, INT32_MAX, INT32_MAX});
        drawingChanges_ = false;
        const Rect changed = before_.ChangedBox(PixelViewOf(*picture_));
        if (changed.left < changed.right)
            update(ShownRect(changed, shownRatio_));
    };
    try {
        draw(canvas);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

int ImageControl::Magnification(qreal devicePixelRatio)
{
    // A ratio a rounding error below a whole number counts as that number.
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 1e-6)));
}

QRect ImageControl::ShownRect(const Rect& box, qreal devicePixelRatio)
{
    const qreal scale = Magnification(devicePixelRatio) / devicePixelRatio; // widget pixels per bitmap pixel
    const int left = static_cast<int>(std::floor(box.left * scale));
    const int top = static_cast<int>(std::floor(box.top * scale));
    const int right = static_cast<int>(std::ceil(box.right * scale));
    const int bottom = static_cast<int>(std::ceil(box.bottom * scale));
    return QRect(left, top, right - left, bottom - top);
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
    const int left = static_cast<int>(std::floor(exposed.left() * ratio)) / scale;
    const int top = static_cast<int>(std::floor(exposed.top() * ratio)) / scale;
    const int right = (static_cast<int>(std::ceil((exposed.right() + 1) * ratio)) + scale - 1) / scale;
    const int bottom = (static_cast<int>(std::ceil((exposed.bottom() + 1) * ratio)) + scale - 1) / scale;
    const QRect box = QRect(left, top, right - left, bottom - top).intersected(picture_->rect());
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
