#pragma once

#include <QImage>

#include "platform/pixels/pixelview.h"

namespace vlnoska {

// A QImage's pixels as a PixelView for the rasterisers. An image of another
// format than Format_RGB32 or Format_ARGB32 is converted to Format_RGB32 first.
// Asking for the bits detaches an image that shares them with a copy, so the
// copy keeps the pixels it had.
inline PixelView PixelViewOf(QImage& image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 && !image.isNull())
        image = image.convertToFormat(QImage::Format_RGB32);
    return PixelView{image.bits(), static_cast<std::ptrdiff_t>(image.bytesPerLine()), image.width(), image.height(),
                     image.format() == QImage::Format_ARGB32 ? PixelFormat::Argb32 : PixelFormat::Rgb32};
}

} // namespace vlnoska
