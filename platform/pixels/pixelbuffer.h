#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixels/pixelview.h"

// 32-bit pixels owned by the program itself (Format Rgb32, rows packed): what
// a shell without QImage draws into, and what the pixel tests compare.
namespace vlnoska {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // width x height pixels (negative sizes count as 0), all of `fill`.
    PixelBuffer(int width, int height, std::uint32_t fill = 0xFF000000u);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    void Fill(std::uint32_t pixel);
    std::uint32_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, std::uint32_t pixel) { pixels_[Index(x, y)] = pixel; }
    // The pixels, row after row.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

    // A view for the rasterisers; valid until the buffer changes its size or dies.
    PixelView View();

    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;  // pixels
    int height_ = 0; // pixels
    std::vector<std::uint32_t> pixels_;
};

} // namespace vlnoska
