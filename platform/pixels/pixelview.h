#pragma once

#include <cstddef>
#include <cstdint>

// A view of 32-bit pixels that some other object owns: a QImage's bits in the
// desktop program, a buffer of the program's own elsewhere. The rasterisers
// write through it and know nothing of who holds the memory.
//
// Rows lie `stride` bytes apart, top row first; each pixel is one 32-bit word
// 0xAARRGGBB in the machine's byte order (QImage::Format_RGB32 and
// Format_ARGB32 hold pixels so). The rasterisers only write opaque pixels
// (alpha 0xFF), so both formats read the same.
//
// Example: a 3 x 2 image with rows padded to 16 bytes has stride 16; pixel
// (2, 1) is the word at bits + 1 * 16 + 2 * 4.
namespace vlnoska {

enum class PixelFormat {
    Rgb32,  // 0xFFRRGGBB: the alpha byte is always 0xFF
    Argb32, // 0xAARRGGBB, not premultiplied
};

struct PixelView {
    std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0; // bytes per row
    int width = 0;             // pixels
    int height = 0;            // pixels
    PixelFormat format = PixelFormat::Rgb32;

    bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }
    // Row y's first pixel; y must lie in [0, height).
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(bits + y * stride); }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
};

} // namespace vlnoska
