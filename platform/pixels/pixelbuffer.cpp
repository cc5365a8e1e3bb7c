/*
 * Allocates and fills the program's own pixel block and lends it out as a view.
 */
#include "platform/pixels/pixelbuffer.h"

#include <algorithm>

namespace vlnoska {

// pixels_ is sized from the clamped members, so they must stay declared before it.
PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
{
}

void PixelBuffer::Fill(std::uint32_t pixel)
{
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

PixelView PixelBuffer::View()
{
    // Rows are packed: width 3 gives stride 12.
    return PixelView{reinterpret_cast<std::uint8_t*>(pixels_.data()),
                     static_cast<std::ptrdiff_t>(width_) * static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)), width_,
                     height_, PixelFormat::Rgb32};
}

} // namespace vlnoska
